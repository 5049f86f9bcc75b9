// Putting read RTF into the editor: at the caret, with the caret after it,
// lists numbered, and a list never starting in the middle of a paragraph.
#include <algorithm>
#include <iterator>

#include "editor/formats/AnsiCodePage.h"
#include "editor/formats/InsertionPoint.h"
#include "editor/formats/NativeLoad.h"
#include "editor/formats/rtf/Rtf.h"
#include "editor/formats/rtf/RtfReader.h"

namespace kest {
namespace {

bool IsInList(const TElementList& content, size_t index) {
  for (size_t i = index; i-- > 0;) {
    const TREElement* e = content[i].get();
    if (dynamic_cast<const TBulletEnd*>(e)) return false;
    if (dynamic_cast<const TBulletStart*>(e)) return true;
  }
  return false;
}

// The indent of the list item before index: its bullet's, else the list's.
int ItemIndent(const TElementList& content, size_t index) {
  for (size_t i = index; i-- > 0;) {
    const TREElement* e = content[i].get();
    if (dynamic_cast<const TBulletElement*>(e) || dynamic_cast<const TBulletStart*>(e)) return e->LeftIndent();
  }
  return 0;
}

bool EndsParagraph(const TREElement* e) {
  return e == nullptr || IsLineBreak(e) || dynamic_cast<const TBulletEnd*>(e) != nullptr;
}

}  // namespace

TStreamResult InsertRTFBytes(TKestRichEditorBase& editor, std::string_view bytes) {
  TRtfReadOptions options;
  options.DefaultFont = editor.GetDefaultFont();
  options.Background = editor.Color;
  TRtfReadResult read = ReadRTF(bytes, options);
  if (!read.Status.Ok() || read.Elements.empty()) return read.Status;
  if (!editor.DoModified()) return read.Status;
  editor.BeginUpdate();
  editor.CoverUndo(editor.UndoRangeAroundSelection());
  TElementList& content = editor.Context().Content;
  size_t index = SplitForInsertionAtCaret(editor);
  const bool inList = IsInList(content, index);
  TElementList incoming;
  for (auto& e : read.Elements) {
    const bool marker = dynamic_cast<TBulletStart*>(e.get()) || dynamic_cast<TBulletEnd*>(e.get());
    if (inList && marker) {
      // Inside a list item the incoming lists become more items of it.
      if (dynamic_cast<TBulletEnd*>(e.get()) && !incoming.empty()) incoming.push_back(std::make_unique<TLineBreakElement>());
      continue;
    }
    if (inList && dynamic_cast<TBulletElement*>(e.get())) {
      const TREElement* before = !incoming.empty() ? incoming.back().get()
                                 : index > 0         ? content[index - 1].get()
                                                     : nullptr;
      // An empty item at the caret takes the first incoming item's text.
      if (dynamic_cast<const TBulletElement*>(before) != nullptr) continue;
      if (!IsLineBreak(before)) incoming.push_back(std::make_unique<TLineBreakElement>());
    }
    incoming.push_back(std::move(e));
  }
  if (inList && !incoming.empty() && IsLineBreak(incoming.back().get())) incoming.pop_back();
  // Items joining a list line up with its items, whatever indent they came with.
  if (inList) {
    const int indent = ItemIndent(content, index);
    for (auto& e : incoming) e->SetLeftIndent(indent);
  }
  // A list starts a paragraph of its own.
  if (!incoming.empty() && dynamic_cast<TBulletStart*>(incoming.front().get()) &&
      !EndsParagraph(index > 0 ? content[index - 1].get() : nullptr) && index > 0) {
    auto lineBreak = std::make_unique<TLineBreakElement>();
    lineBreak->ChangeStyle([&](TElementStyle& style) {
      style.Font = content[index - 1]->Style().Font;
      style.Alignment = content[index - 1]->Style().Alignment;
      style.Indent = content[index - 1]->Style().Indent;
    });
    incoming.insert(incoming.begin(), std::move(lineBreak));
  }
  std::vector<TREElement*> starts;
  TREElement* last = incoming.empty() ? nullptr : incoming.back().get();
  for (auto& e : incoming)
    if (dynamic_cast<TBulletStart*>(e.get())) starts.push_back(e.get());
  // One insertion, so a large paste into a large document moves the tail once.
  content.insert(content.begin() + static_cast<ptrdiff_t>(index), std::make_move_iterator(incoming.begin()),
                 std::make_move_iterator(incoming.end()));
  editor.SetModified(true);
  editor.SetLastAddedElement(last);
  if (last != nullptr) editor.Caret().MoveTo(last, last->IndexAtEnd());
  for (TREElement* start : starts) {
    const int at = editor.IndexOfElement(start);
    if (TREElement* first = editor.ElementAt(at + 1); first != nullptr) editor.NumberBulletList(first);
  }
  if (inList && last != nullptr) editor.NumberBulletList(last);
  editor.EnsureCaret();
  editor.CaretToSelection();
  editor.EndUpdate();
  editor.DoChange();
  editor.DoRefresh();
  return read.Status;
}

TStreamResult InsertAsRTF(TKestRichEditorBase& editor, const std::u16string& rtf) {
  return InsertRTFBytes(editor, RTFStringToBytes(rtf));
}

TStreamResult LoadFromRTFFile(TKestRichEditorBase& editor, const std::string& fileName) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(fileName, bytes)) return TStreamResult::Failure(0, "Cannot open file \"" + fileName + "\"");
  editor.Clear();
  editor.ResetUndoRedo();
  const TStreamResult result =
      InsertRTFBytes(editor, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return result;
}

}  // namespace kest
