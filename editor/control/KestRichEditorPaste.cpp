// Pasting from the clipboard: the richest allowed format present, in the
// order native stream, RTF, picture, HTML, text, files.
#include <filesystem>

#include "editor/formats/NativeLoad.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/PlainText.h"
#include "editor/formats/TextEncoding.h"
#include "editor/formats/html/HtmlReader.h"
#include "editor/formats/rtf/Rtf.h"
#include "editor/control/KestRichEditor.h"

namespace kest {
namespace {

bool IsBlank(std::u16string_view text) {
  for (char16_t c : text)
    if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n' && c != u'\f' && c != u'\v') return false;
  return true;
}

bool StartsAsRTF(std::u16string_view text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == u' ' || text[at] == u'\t' || text[at] == u'\r' || text[at] == u'\n')) ++at;
  return text.substr(at, 5) == u"{\\rtf";
}

bool IsPictureFileName(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return ext == ".PNG" || ext == ".GIF" || ext == ".BMP" || ext == ".ICO" || ext == ".JPG" || ext == ".JPEG";
}

// A text file's lines, each followed by CR LF (its encoding detected).
std::optional<std::u16string> ReadTextFile(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(fileName, bytes)) return std::nullopt;
  size_t mark = 0;
  const TTextEncoding encoding = DetectEncoding(bytes, mark);
  const std::u16string text = DecodeText(std::vector<uint8_t>(bytes.begin() + static_cast<ptrdiff_t>(mark), bytes.end()), encoding);
  std::u16string joined;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of(u"\r\n", at);
    if (end == std::u16string::npos) end = text.size();
    joined += text.substr(at, end - at);
    joined += u"\r\n";
    if (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n') ++end;
    at = end + 1;
  }
  return joined;
}

}  // namespace

void TKestRichEditor::DoPasteText(std::u16string& text, bool& allow) {
  if (OnPasteText) OnPasteText(text, allow);
}

void TKestRichEditor::DoPasteBitmap(const TGDIPPicture& bitmap, bool& allow) {
  if (OnPasteBitmap) OnPasteBitmap(bitmap, allow);
}

void TKestRichEditor::DoPasteFormattedText(TByteStream& stream) {
  if (OnPasteFormattedText) OnPasteFormattedText(stream);
}

std::u16string TKestRichEditor::PasteFromClipboard() {
  // Whatever a paste deletes and inserts is undone in one step.
  const TUndoGroup step(*this);
  std::u16string result;
  if (!FClipboard.Open()) return result;
  const TTransferFormats present = FClipboard.Formats();
  const auto offered = [&](TTransferFormat format, TClipboardFormat allowed) {
    return present.Contains(format) && ClipboardFormats.Contains(allowed);
  };
  if (offered(TTransferFormat::tfNative, TClipboardFormat::cfRTE)) {
    PasteFormattedSelectionFromClipboard();
    TidyElements();
    UpdateAndScrollToCaret();
  } else if (!(offered(TTransferFormat::tfRTF, TClipboardFormat::cfRTF) && PasteRTF()) &&
             !(offered(TTransferFormat::tfImage, TClipboardFormat::cfBMP) && PastePicture()) &&
             !((offered(TTransferFormat::tfHTMLEnvelope, TClipboardFormat::cfHTML) ||
                offered(TTransferFormat::tfHTML, TClipboardFormat::cfHTML)) &&
               PasteHTML())) {
    if (offered(TTransferFormat::tfText, TClipboardFormat::cfText)) result = PasteText();
    else if (offered(TTransferFormat::tfFiles, TClipboardFormat::cfFile)) PasteFiles();
  }
  FClipboard.Close();
  return result;
}

void TKestRichEditor::PasteFormattedSelectionFromClipboard() {
  if (!FClipboard.Formats().Contains(TTransferFormat::tfNative)) return;
  if (!FClipboard.Open()) return;
  TTransferData data = FClipboard.Read(TTransferFormats{TTransferFormat::tfNative});
  FClipboard.Close();
  if (!data.Native) return;
  TByteStream stream(std::move(*data.Native));
  // The state record is read before anything changes, so that damaged data
  // leaves the selection in place.
  TMemoState state;
  if (!ReadMemoState(stream, &state).Ok()) return;
  // One undo step for the paste: deleting a selection records it, and
  // without one it is recorded here.
  if (HasTextSelection()) DeleteSelection();
  else PushUndoCovering(UndoRangeAroundSelection());
  Producer = state.Producer;
  DoPasteFormattedText(stream);
  InsertElementsFromStream(*this, stream, true, state.Producer == pFMX ? 0.75 : 1);
  SetModified(true);
  DoChange();
}

bool TKestRichEditor::PasteRTF() {
  const TTransferData data = FClipboard.Read(TTransferFormats{TTransferFormat::tfRTF});
  if (!data.RTF) {
    TidyElements();
    return false;
  }
  std::u16string text = DecodeTransferUTF8(*data.RTF);
  // RTF is 7-bit by design; 8-bit bytes that are no UTF-8 are read in the
  // ANSI code page rather than dropped.
  if (text.empty() && !data.RTF->empty())
    text = DecodeText(std::vector<uint8_t>(data.RTF->begin(), data.RTF->end()), TTextEncoding::teAnsi);
  text = JoinRTFLines(text);
  // Data that is no RTF would delete the selection and insert nothing.
  if (!StartsAsRTF(text)) {
    TidyElements();
    return false;
  }
  PushUndoCovering(UndoRangeAroundSelection());
  if (HasTextSelection()) DeleteSelection();
  InsertAsRTF(*this, text);
  UpdateAndScrollToCaret();
  DoChange();
  TidyElements();
  return true;
}

bool TKestRichEditor::PastePicture() {
  TTransferData data = FClipboard.Read(TTransferFormats{TTransferFormat::tfImage});
  TGDIPPicture picture = data.Image.value_or(TGDIPPicture());
  bool allow = true;
  DoPasteBitmap(picture, allow);
  if (!allow || picture.Empty()) return true;
  auto element = std::make_unique<TPictureElement>();
  element->Picture = std::move(picture);
  PushUndoCovering(UndoRangeAroundSelection());
  element->FitToPage(Width(), Height());
  InsertAtCaret(std::move(element));
  DoChange();
  return true;
}

bool TKestRichEditor::PasteHTML() {
  const TTransferData data =
      FClipboard.Read(TTransferFormats{TTransferFormat::tfHTMLEnvelope, TTransferFormat::tfHTML});
  std::optional<std::u16string> html;
  if (data.HTMLEnvelope) {
    html = HTMLFromDocument(DecodeTransferUTF8(*data.HTMLEnvelope));
  } else if (data.HTML) {
    // Plain HTML from an X11 program is often a fragment without an HTML
    // element; it is read as it is.
    std::u16string text = DecodeTransferUTF8(*data.HTML);
    html = HTMLFromDocument(text);
    if (!html && !IsBlank(text)) html = std::move(text);
  }
  if (html) {
    PushUndoCovering(UndoRangeAroundSelection());
    if (HasTextSelection()) DeleteSelection();
    ReadHTML(*this, *html);
  }
  TidyElements();
  DoChange();
  return html.has_value();
}

std::u16string TKestRichEditor::PasteText() {
  const TTransferData data = FClipboard.Read(TTransferFormats{TTransferFormat::tfText});
  std::u16string text = data.Text.value_or(std::u16string());
  bool allow = true;
  DoPasteText(text, allow);
  if (allow && !text.empty()) {
    // A selection of nothing but blanks stays: the text goes in at the caret.
    if (HasSelection() && IsBlank(SelectedText(*this))) CaretToSelection();
    (void)ReplaceSelection(text, {.DetectLinks = true, .Tidy = true});
    FLastElement = nullptr;
  }
  return text;
}

void TKestRichEditor::PasteTextAt(int x, int y, std::u16string text) {
  if (ReadOnly || text.empty()) return;
  bool allow = true;
  DoPasteText(text, allow);
  if (!allow || text.empty()) return;
  bool isSelected = false;
  XYToCaret(x, y, false, isSelected);
  CaretToSelection();
  (void)ReplaceSelection(text, {.DetectLinks = true, .Tidy = true});
  DoSelectionChanged();
}

void TKestRichEditor::PasteFiles() {
  const TTransferData data = FClipboard.Read(TTransferFormats{TTransferFormat::tfFiles});
  if (!data.Files) return;
  bool recorded = false;
  // One undo step for the whole list, taken before the first insertion.
  const auto record = [&] {
    if (!recorded) PushUndoCovering(UndoRangeAroundSelection());
    recorded = true;
  };
  for (const std::string& name : *data.Files) {
    std::error_code error;
    // Directories, devices and pipes are no files to insert (a device could
    // be read forever).
    if (!std::filesystem::is_regular_file(name, error)) continue;
    if (IsPictureFileName(name)) {
      auto element = std::make_unique<TPictureElement>();
      // Bytes of no known picture format would show as a broken picture.
      if (!element->Picture.LoadFromFile(name) || element->Picture.Empty() ||
          element->Picture.Format() == TPictureFormat::pfUnknown)
        continue;
      record();
      // The next file goes after the picture.
      if (TREElement* inserted = InsertAtCaret(std::move(element))) {
        FCaret.MoveTo(inserted, 1);
        CaretToSelection();
      }
    } else if (std::optional<std::u16string> text = ReadTextFile(name)) {
      record();
      InsertMultiLineText(*text);
      DoChange();
    }
  }
}

}  // namespace kest
