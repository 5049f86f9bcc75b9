// Change notification after each event the editor handled.
#include "editor/api/RichTextEditView.h"

#include "kest/RichTextEdit.h"

namespace kest {

TRichTextEditView::TRichTextEditView(RichTextEdit& owner) : TKestRichEditorWidget(&owner), FOwner(owner) {}

template <typename Handler>
bool TRichTextEditView::Dispatch(Handler&& handler) {
  ++FDepth;
  bool result = false;
  try {
    result = handler();
  } catch (...) {
    --FDepth;
    throw;
  }
  // Signals go out once the outermost event is done: a drag or a context
  // menu runs nested event loops inside an edit.
  if (--FDepth == 0) FOwner.EmitChanges();
  return result;
}

bool TRichTextEditView::event(QEvent* e) {
  return Dispatch([&] { return TKestRichEditorWidget::event(e); });
}

bool TRichTextEditView::viewportEvent(QEvent* e) {
  return Dispatch([&] { return TKestRichEditorWidget::viewportEvent(e); });
}

}  // namespace kest
