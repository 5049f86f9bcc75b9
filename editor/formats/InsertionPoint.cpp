/*
 * Finds the list index for new elements at the caret, widening the undo region before it splits a
 * run, so that the open step still holds the old text.
 */
#include "editor/formats/InsertionPoint.h"

namespace kest {

size_t SplitForInsertionAtCaret(TKestRichEditorBase& editor) {
  TElementList& content = editor.Context().Content;
  TREElement* caret = editor.Caret().Element;
  const int at = editor.Context().IndexOf(caret);
  if (at < 0) return content.size();
  editor.CoverUndo(at - 1, at + 1);
  const auto index = static_cast<size_t>(at);
  const int c = editor.Caret().CharIndex();
  if (!IsText(caret)) return c >= 1 ? index + 1 : index;
  const int length = static_cast<int>(caret->Text.size());
  if (c <= 0) return length == 0 ? index + 1 : index;
  if (c >= length) return index + 1;
  std::unique_ptr<TREElement> head = caret->Copy();
  head->Text = caret->Text.substr(0, static_cast<size_t>(c));
  caret->Text.erase(0, static_cast<size_t>(c));
  // With the caret at 2 in "abcd", element 3, the copy "ab" becomes element 3, the original keeps
  // "cd" as element 4, and 4 is returned.
  content.insert(content.begin() + at, std::move(head));
  editor.Caret().MoveTo(caret, 0);
  return index + 1;
}

}  // namespace kest
