// The floating toolbar's base: visibility and the editor it serves.
#include "editor/control/EditorToolBars.h"

#include "editor/control/KestRichEditor.h"

namespace kest {

// Binds the toolbar to an editor it does not own: the old editor's free notification is dropped
// before the new one is requested, and Notification clears both pointers when the bound editor is
// freed, so neither dangles.
void TKestRichEditorPopup::SetRichEditor(TKestRichEditor* editor) {
  if (editor == FRichEditor) return;
  RemoveFreeNotification(FRichEditorComponent);
  FRichEditor = editor;
  FRichEditorComponent = editor;
  if (FRichEditorComponent != nullptr) FreeNotification(FRichEditorComponent);
}

// Records visibility only and ignores the point; positioning is left to an override.
void TKestRichEditorPopup::Show(TPoint) { FVisible = true; }

void TKestRichEditorPopup::Hide() { FVisible = false; }

void TKestRichEditorPopup::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Compares base pointers, so the component being removed needs no downcast.
  if (operation == TOperation::opRemove && component != nullptr && component == FRichEditorComponent) {
    FRichEditor = nullptr;
    FRichEditorComponent = nullptr;
  }
}

}  // namespace kest
