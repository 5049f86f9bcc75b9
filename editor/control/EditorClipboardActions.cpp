// The cut, copy and paste actions: their rules against an editor and the
// clipboard operations they run. The clipboard belongs to the editor
// control; an engine without one is never enabled for paste and runs
// nothing.
#include "editor/control/EditorActions.h"
#include "editor/control/KestRichEditor.h"
#include "editor/engine/ElementKinds.h"
#include "editor/formats/PlainText.h"

namespace kest {

namespace {

// The element selected as a whole (a picture or graphic) counts as a
// selection for cut and copy.
bool HasSomethingSelected(const TKestRichEditorBase& editor) {
  return editor.HasSelection() || IsGraphic(editor.Selected());
}

}  // namespace

void TKestRichEditorCut::UpdateTarget(TComponent* target) {
  TKestRichEditorAction::UpdateTarget(target);
  if (const TKestRichEditorBase* editor = GetControl(target))
    Enabled = HasSomethingSelected(*editor) && !editor->ReadOnly;
}

void TKestRichEditorCut::ExecuteTarget(TComponent* target) {
  TKestRichEditorAction::ExecuteTarget(target);
  // Run without an update first, the action still leaves a read-only
  // document alone, as the keys do.
  auto* editor = dynamic_cast<TKestRichEditor*>(GetControl(target));
  if (editor != nullptr && !editor->ReadOnly) editor->CutToClipboard();
}

void TKestRichEditorCopy::UpdateTarget(TComponent* target) {
  TKestRichEditorAction::UpdateTarget(target);
  if (const TKestRichEditorBase* editor = GetControl(target)) Enabled = HasSomethingSelected(*editor);
}

void TKestRichEditorCopy::ExecuteTarget(TComponent* target) {
  TKestRichEditorAction::ExecuteTarget(target);
  // Always the text copy, also for a selected picture.
  if (auto* editor = dynamic_cast<TKestRichEditor*>(GetControl(target)))
    editor->CopyTextAndFormats(SelectedText(*editor));
}

void TKestRichEditorPaste::UpdateTarget(TComponent* target) {
  TKestRichEditorAction::UpdateTarget(target);
  TKestRichEditorBase* engine = GetControl(target);
  if (engine == nullptr) return;
  auto* editor = dynamic_cast<TKestRichEditor*>(engine);
  Enabled = editor != nullptr && editor->ClipboardHasContent() && !editor->ReadOnly;
}

void TKestRichEditorPaste::ExecuteTarget(TComponent* target) {
  TKestRichEditorAction::ExecuteTarget(target);
  auto* editor = dynamic_cast<TKestRichEditor*>(GetControl(target));
  if (editor != nullptr && !editor->ReadOnly) editor->PasteFromClipboard();
}

}  // namespace kest
