// Inserting a built element list at the caret.
#include "editor/formats/html/HtmlInsert.h"

#include "editor/formats/InsertionPoint.h"

namespace kest {
namespace {

// Whether the caret stands inside a list item (between a start and an end
// marker).
bool CaretInList(const TKestRichEditorBase& editor) {
  const TElementList& content = editor.Context().Content;
  const int at = editor.Context().IndexOf(editor.Caret().Element);
  for (int i = at; i >= 0; --i) {
    const std::u16string_view cn = content[static_cast<size_t>(i)]->CN();
    if (cn == u"TBulletEnd" && i != at) return false;
    if (cn == u"TBulletStart") return true;
  }
  return false;
}

}  // namespace

void InsertElementList(TKestRichEditorBase& editor, TElementList elements) {
  if (elements.empty()) return;
  editor.CoverUndo(editor.UndoRangeAroundSelection());
  TElementList& content = editor.Context().Content;
  // Into a list item: the incoming list markers go (the caret's list takes
  // the items).
  if (CaretInList(editor)) {
    std::erase_if(elements, [](const std::unique_ptr<TREElement>& e) {
      return e->CN() == u"TBulletStart" || e->CN() == u"TBulletEnd";
    });
    if (elements.empty()) return;
  }
  const size_t index = editor.IsEmpty() ? 0 : SplitForInsertionAtCaret(editor);
  TREElement* last = elements.back().get();
  content.insert(content.begin() + static_cast<ptrdiff_t>(index), std::make_move_iterator(elements.begin()),
                 std::make_move_iterator(elements.end()));
  editor.Caret().MoveTo(last, last->IndexAtEnd());
  editor.SetLastAddedElement(last);
  editor.SetModified(true);
  // Number every list the insertion touched.
  const size_t end = std::min(content.size(), index + elements.size() + 1);
  for (size_t i = index > 0 ? index - 1 : 0; i < end; ++i)
    if (dynamic_cast<const TBulletElement*>(content[i].get()) != nullptr) {
      editor.NumberBulletList(content[i].get());
      while (i + 1 < end && content[i + 1]->CN() != u"TBulletEnd") ++i;
    }
  editor.CaretToSelection();
  editor.UpdateSize();
  editor.DoRefresh();
}

}  // namespace kest
