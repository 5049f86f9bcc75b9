// Inserting a built element list at the caret.
#include "HtmlInsert.h"

namespace kest {
namespace {

// The list index new elements go to: after the caret, splitting the text
// run the caret stands inside.
size_t InsertionIndex(TKestRichEditorBase& editor) {
  TElementList& content = editor.Context().Content;
  TREElement* caret = editor.Caret().Element;
  const int at = editor.Context().IndexOf(caret);
  if (at < 0) return content.size();
  const int c = editor.Caret().CharIndex();
  const auto index = static_cast<size_t>(at);
  if (!IsText(caret)) return c >= 1 ? index + 1 : index;
  const int length = static_cast<int>(caret->Text.size());
  if (c <= 0) return length == 0 ? index + 1 : index;
  if (c >= length) return index + 1;
  std::unique_ptr<TREElement> head = caret->Clone();
  head->Assign(*caret);
  head->Text = caret->Text.substr(0, static_cast<size_t>(c));
  caret->Text.erase(0, static_cast<size_t>(c));
  content.insert(content.begin() + at, std::move(head));
  editor.Caret().MoveTo(caret, 0);
  return index + 1;
}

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
  TElementList& content = editor.Context().Content;
  // Into a list item: the incoming list markers go (the caret's list takes
  // the items).
  if (CaretInList(editor)) {
    std::erase_if(elements, [](const std::unique_ptr<TREElement>& e) {
      return e->CN() == u"TBulletStart" || e->CN() == u"TBulletEnd";
    });
    if (elements.empty()) return;
  }
  const size_t index = editor.IsEmpty() ? 0 : InsertionIndex(editor);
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
