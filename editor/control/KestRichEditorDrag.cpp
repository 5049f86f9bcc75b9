// The control's side of drag and drop: dragging the selection out, and the
// drop events.
#include "editor/formats/PlainText.h"
#include "editor/control/KestRichEditor.h"

namespace kest {

void TKestRichEditor::StartSelectionDrag() {
  FDropSource = std::make_unique<TKestRichEditorDropSource>(*this);
  std::u16string text = SelectedText(*this);
  // A picture selected alone still offers the text formats.
  if (text.empty() && HasSelection()) text.assign(1, u'*');
  // Writing the formats cuts and merges runs but edits nothing: the
  // document is no more modified than before.
  const bool wasModified = Modified();
  const TTransferData data = SelectionTransferData(*this, text);
  SetModified(wasModified);
  FInternalDD = true;
  TDropEffect effect = deNone;
  TDragDropResult result = TDragDropResult::drCancel;
  if (FServices != nullptr) result = FServices->StartDragDrop(*FDropSource, data, deMove | deCopy, effect);
  FDropSource->Stopped();
  if (FDropSource->NoAccept()) result = TDragDropResult::drCancel;
  if (result != TDragDropResult::drCancel) FDragCaret.Element = nullptr;
  FInternalDD = false;
  FClickOnSel = false;
  FMouseDown = false;
  FDropSource.reset();
  DoRefresh();
}

bool TKestRichEditor::DoDropFile(const std::u16string& fileName) {
  bool allow = true;
  if (OnDropFile) OnDropFile(fileName, allow);
  return allow;
}

bool TKestRichEditor::DoDropImage(const TGDIPPicture& image) {
  bool allow = true;
  if (OnDropImage) OnDropImage(image, allow);
  return allow;
}

}  // namespace kest
