// Plain-text export of the element list and of the selection, and text
// files read and written as lines.
#include "editor/formats/PlainText.h"

#include <algorithm>
#include <string_view>

#include "editor/platform/Utf.h"
#include "editor/engine/ElementKinds.h"
#include "editor/formats/FileWriting.h"
#include "editor/formats/NativeLoad.h"

namespace kest {
namespace {

std::vector<std::u16string> SplitLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::u16string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines.push_back(std::move(line));
      line.clear();
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}


// A line break ends a line, and so does a list's end marker right after the
// last item's text and followed by content that is not a break of its own:
// on screen that content starts a new line, so the text must not fuse it
// with the list's last item. After a break the end marker starts the line
// that content stands on, and ends none.
bool EndsLine(const TContext& context, size_t index) {
  const TREElement* e = context.Content[index].get();
  if (IsLineBreak(e)) return true;
  return IsListEnd(e) && index + 1 < context.Content.size() && !IsLineBreak(context.Content[index + 1].get()) &&
         (index == 0 || !IsLineBreak(context.Content[index - 1].get()));
}

// A tab element stands for a tab character in plain text.
constexpr std::u16string_view kTabText = u"\t";

// Room for the whole document's text, guessed from the element count (a
// second walk over the elements to add up their text costs more than the
// few times the string grows past the guess).
size_t PlainTextRoom(const TContext& context) { return context.Content.size() * 24; }

}  // namespace

std::u16string PlainText(const TKestRichEditorBase& editor) {
  const TContext& context = editor.Context();
  std::u16string out;
  out.reserve(PlainTextRoom(context));
  const size_t count = context.Content.size();
  for (size_t i = 0; i < count; ++i) {
    // The elements are separate blocks on the heap: ask for the ones a few
    // steps ahead while this one is copied.
    if (i + 8 < count) __builtin_prefetch(context.Content[i + 8].get());
    const TREElement* e = context.Content[i].get();
    if (EndsLine(context, i)) out += u"\r\n";
    else if (IsTab(e)) out += kTabText;
    else out += e->Text;
  }
  return out;
}

std::u16string ContentAsPlainText(const TKestRichEditorBase& editor) {
  const TContext& context = editor.Context();
  std::u16string out;
  out.reserve(PlainTextRoom(context));
  for (size_t i = 0; i < context.Content.size(); ++i) {
    if (EndsLine(context, i)) out += u"\r\n";
    else if (IsTab(context.Content[i].get())) out += kTabText;
    else if (IsText(context.Content[i].get())) out += context.Content[i]->Text;
  }
  return FromUtf8(ToUtf8(out));
}

std::u16string SelectedText(const TKestRichEditorBase& editor) {
  const TContext& context = editor.Context();
  const TSelection& selection = editor.Selection();
  int from = context.IndexOf(selection.FromElement());
  int fromChar = selection.FromChar();
  int to = context.IndexOf(selection.ToElement());
  int toChar = selection.ToChar();
  if (from < 0) return {};
  if (to >= 0 && (from > to || (from == to && fromChar > toChar))) {
    std::swap(from, to);
    std::swap(fromChar, toChar);
  }
  std::u16string out;
  for (int i = from; i < context.Count(); ++i) {
    const TREElement* e = context.Content[static_cast<size_t>(i)].get();
    if (IsLineBreak(e)) {
      out += u"\r\n";
      if (i == to) break;
      continue;
    }
    if (i != to && EndsLine(context, static_cast<size_t>(i))) {
      out += u"\r\n";
      continue;
    }
    if (!IsText(e)) {
      // A tab gives its character when the selection covers its position.
      if (IsTab(e) && (i == from ? fromChar : 0) < (i == to ? toChar : e->IndexAtEnd())) out += kTabText;
      if (i == to) break;
      continue;
    }
    const int length = static_cast<int>(e->Text.size());
    const int begin = i == from ? std::clamp(fromChar, 0, length) : 0;
    const int end = i == to ? std::clamp(toChar, begin, length) : length;
    out += e->Text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin));
    if (i == to) break;
  }
  return out;
}

std::u16string Text(TKestRichEditorBase& editor) {
  TSelection saved;
  saved.Assign(editor.Selection());
  editor.Selection().SetFrom(editor.FirstElement(), 0);
  editor.Selection().SetTo(editor.LastElement(), editor.LastElement() ? editor.LastElement()->IndexAtEnd() : 0);
  std::u16string text = SelectedText(editor);
  editor.Selection().Assign(saved);
  return text;
}

std::vector<uint8_t> TextBytes(const TKestRichEditorBase& editor, std::optional<TTextEncoding> encoding) {
  const std::u16string text = ContentAsPlainText(editor);
  if (!encoding) return EncodeText(text, TTextEncoding::teAnsi);
  // Characters the encoding cannot hold are replaced as it encodes them.
  const std::u16string representable = DecodeText(EncodeText(text, *encoding), *encoding);
  std::vector<uint8_t> bytes = Preamble(*encoding);
  for (const auto& line : SplitLines(representable)) {
    const auto encoded = EncodeText(line + u"\r\n", *encoding);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  return bytes;
}

bool SaveToText(const TKestRichEditorBase& editor, const std::string& fileName, std::optional<TTextEncoding> encoding) {
  return WriteFileAtomically(fileName, TextBytes(editor, encoding));
}

TStreamResult LoadFromTextBytes(TKestRichEditorBase& editor, const std::vector<uint8_t>& bytes,
                                std::optional<TTextEncoding> encoding) {
  size_t mark = 0;
  const TTextEncoding detected = DetectEncoding(bytes, mark);
  if (encoding) {
    const auto own = Preamble(*encoding);
    mark = !own.empty() && bytes.size() >= own.size() && std::equal(own.begin(), own.end(), bytes.begin())
               ? own.size()
               : 0;
  }
  const std::u16string text =
      DecodeText(std::vector<uint8_t>(bytes.begin() + static_cast<ptrdiff_t>(mark), bytes.end()),
                 encoding.value_or(detected));
  std::u16string joined;
  for (const auto& line : SplitLines(text)) joined += line + u"\r\n";
  editor.Clear();
  editor.ResetUndoRedo();
  editor.BeginUpdate();
  editor.AddMultiLineText(joined);
  // Addresses in the text become links (while the editor recognises them).
  editor.DetectURLs();
  editor.EndUpdate();
  editor.DoRefresh();
  return TStreamResult::Success(bytes.size());
}

TStreamResult LoadFromTextFile(TKestRichEditorBase& editor, const std::string& fileName,
                               std::optional<TTextEncoding> encoding) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(fileName, bytes)) return TStreamResult::Failure(0, "Cannot open file \"" + fileName + "\"");
  return LoadFromTextBytes(editor, bytes, encoding);
}

TTextFileForm TextFileForm(const std::vector<uint8_t>& bytes) {
  TTextFileForm form;
  size_t mark = 0;
  form.Encoding = DetectEncoding(bytes, mark);
  form.Mark = mark > 0;
  const std::u16string text =
      DecodeText(std::vector<uint8_t>(bytes.begin() + static_cast<ptrdiff_t>(mark), bytes.end()), form.Encoding);
  if (const size_t end = text.find_first_of(u"\r\n"); end != std::u16string::npos) {
    if (text[end] == u'\n') form.LineEnd = TLineEnd::leLF;
    else form.LineEnd = end + 1 < text.size() && text[end + 1] == u'\n' ? TLineEnd::leCRLF : TLineEnd::leCR;
  }
  // An empty file takes a final line end once it has text, as a new one does.
  form.FinalLineEnd = text.empty() || text.back() == u'\r' || text.back() == u'\n';
  return form;
}

std::vector<uint8_t> TextFileBytes(const TKestRichEditorBase& editor, const TTextFileForm& form) {
  const std::u16string text = ContentAsPlainText(editor);
  const std::u16string_view lineEnd = form.LineEnd == TLineEnd::leLF     ? u"\n"
                                      : form.LineEnd == TLineEnd::leCRLF ? u"\r\n"
                                                                          : u"\r";
  std::u16string lines;
  lines.reserve(text.size() + lineEnd.size());
  // The line breaks are the CR LF pairs ContentAsPlainText writes.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      lines += lineEnd;
      ++i;
    } else {
      lines += text[i];
    }
  }
  if (form.FinalLineEnd && !lines.empty()) lines += lineEnd;
  std::vector<uint8_t> bytes = form.Mark ? Preamble(form.Encoding) : std::vector<uint8_t>{};
  const std::vector<uint8_t> encoded = EncodeText(lines, form.Encoding);
  bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  return bytes;
}

}  // namespace kest
