// The editor actions: target dispatch, free notification of Control, and
// each command's execute and update rules.
#include "editor/control/EditorActions.h"

#include "editor/engine/KestRichEditorBase.h"

namespace kest {

namespace {

// A read-only document keeps its alignment, as it does against the keys.
void Align(TKestRichEditorBase* editor, TAlignment alignment) {
  // The null test also covers a target that is not an editor, since GetControl returns null for
  // it. The three alignment commands rely on this and pass its result on unchecked.
  if (editor == nullptr || editor->ReadOnly) return;
  editor->SetSelectionAttribute(alignment);
  editor->DoChange();
}

}  // namespace

// Withdraws the request made in SetControl, so that the editor does not later notify an action
// that no longer exists.
TKestRichEditorAction::~TKestRichEditorAction() { RemoveFreeNotification(FControlComponent); }

// Moves the free notification from the old editor to the new one. FControl and FControlComponent
// always change together and name the same object; null leaves the action without a fixed editor.
void TKestRichEditorAction::SetControl(TKestRichEditorBase* value) {
  if (value == FControl) return;
  // Must come before FControlComponent is overwritten, as that field is the only record of which
  // component was asked to notify.
  RemoveFreeNotification(FControlComponent);
  FControl = value;
  FControlComponent = value;
  if (FControlComponent != nullptr) FreeNotification(FControlComponent);
}

void TKestRichEditorAction::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Compares plain component pointers, so the component being removed needs no cast back to an
  // editor. Once both fields are cleared, HandlesTarget accepts any editor again.
  if (operation == TOperation::opRemove && component != nullptr && component == FControlComponent) {
    FControl = nullptr;
    FControlComponent = nullptr;
  }
}

// With a Control set this is an identity test, so a different editor is refused; without one the
// run-time type decides.
bool TKestRichEditorAction::HandlesTarget(TComponent* target) const {
  if (target == nullptr) return false;
  if (FControl != nullptr) return target == FControlComponent;
  return dynamic_cast<TKestRichEditorBase*>(target) != nullptr;
}

// Does not look at Control. That restriction lives in HandlesTarget, so calling UpdateTarget or
// ExecuteTarget directly goes around it.
TKestRichEditorBase* TKestRichEditorAction::GetControl(TComponent* target) const {
  return dynamic_cast<TKestRichEditorBase*>(target);
}

void TKestRichEditorAction::UpdateTarget(TComponent*) {}

void TKestRichEditorAction::ExecuteTarget(TComponent*) {}

bool TKestRichEditorAction::Update(TComponent* target) {
  if (!HandlesTarget(target)) return false;
  UpdateTarget(target);
  return true;
}

// True means the target was handled, not that something changed. Enabled is not consulted, which
// is why the commands that modify the document test ReadOnly themselves.
bool TKestRichEditorAction::Execute(TComponent* target) {
  if (!HandlesTarget(target)) return false;
  ExecuteTarget(target);
  return true;
}

void TKestRichEditorClear::UpdateTarget(TComponent* target) {
  TKestRichEditorAction::UpdateTarget(target);
  // A target that is not an editor leaves Enabled as it was, whereas undo, redo, delete, select
  // all and the alignments turn it off in that case.
  if (const TKestRichEditorBase* editor = GetControl(target)) Enabled = !editor->ReadOnly;
}

void TKestRichEditorClear::ExecuteTarget(TComponent* target) {
  TKestRichEditorAction::ExecuteTarget(target);
  // The key map refuses to change a read-only document; so does the action
  // when it is run without an update first. A user's Clear is one undo step.
  if (TKestRichEditorBase* editor = GetControl(target); editor != nullptr && !editor->ReadOnly) {
    // The undo step has to be taken while the content is still there. An empty document adds none,
    // though Clear still runs.
    if (!editor->IsEmpty()) editor->PushUndo();
    editor->Clear();
  }
}

void TKestRichEditorUndo::UpdateTarget(TComponent* target) {
  TKestRichEditorAction::UpdateTarget(target);
  const TKestRichEditorBase* editor = GetControl(target);
  Enabled = editor != nullptr && !editor->ReadOnly && editor->CanUndo();
}

void TKestRichEditorUndo::ExecuteTarget(TComponent* target) {
  TKestRichEditorAction::ExecuteTarget(target);
  if (TKestRichEditorBase* editor = GetControl(target); editor != nullptr && !editor->ReadOnly) {
    editor->Undo();
    // Comes after Undo, so anything DoChange reaches sees the restored document.
    editor->DoChange();
  }
}

void TKestRichEditorRedo::UpdateTarget(TComponent* target) {
  TKestRichEditorAction::UpdateTarget(target);
  const TKestRichEditorBase* editor = GetControl(target);
  Enabled = editor != nullptr && !editor->ReadOnly && editor->CanRedo();
}

void TKestRichEditorRedo::ExecuteTarget(TComponent* target) {
  TKestRichEditorAction::ExecuteTarget(target);
  if (TKestRichEditorBase* editor = GetControl(target); editor != nullptr && !editor->ReadOnly) {
    editor->Redo();
    editor->DoChange();
  }
}

void TKestRichEditorDelete::UpdateTarget(TComponent* target) {
  TKestRichEditorAction::UpdateTarget(target);
  const TKestRichEditorBase* editor = GetControl(target);
  Enabled = editor != nullptr && !editor->ReadOnly && editor->HasSelection();
}

void TKestRichEditorDelete::ExecuteTarget(TComponent* target) {
  TKestRichEditorAction::ExecuteTarget(target);
  if (TKestRichEditorBase* editor = GetControl(target);
      editor != nullptr && !editor->ReadOnly && editor->HasSelection()) {
    // The group lasts until the end of this block, so the deletion and the caret move fall inside
    // one step. It needs its name: an unnamed temporary would be destroyed at once and group
    // nothing.
    const TKestRichEditorBase::TUndoGroup step(*editor);
    editor->DeleteSelection();
    editor->CaretToSelection();
    editor->DoRefresh();
  }
}

void TKestRichEditorSelectAll::UpdateTarget(TComponent* target) {
  TKestRichEditorAction::UpdateTarget(target);
  const TKestRichEditorBase* editor = GetControl(target);
  // ReadOnly plays no part, since selecting does not alter the text; a read-only document can
  // still be selected whole.
  Enabled = editor != nullptr && !editor->IsEmpty();
}

void TKestRichEditorSelectAll::ExecuteTarget(TComponent* target) {
  TKestRichEditorAction::ExecuteTarget(target);
  if (TKestRichEditorBase* editor = GetControl(target)) editor->SelectAll();
}

void TKestRichEditorAlignLeft::UpdateTarget(TComponent* target) {
  TKestRichEditorAction::UpdateTarget(target);
  const TKestRichEditorBase* editor = GetControl(target);
  Enabled = editor != nullptr && !editor->ReadOnly;
  // Checked is refreshed for a read-only editor too, so the button shows the current alignment
  // while disabled. Without an editor it keeps its last value.
  if (editor != nullptr) Checked = editor->IsSelectionLeft();
}

void TKestRichEditorAlignLeft::ExecuteTarget(TComponent* target) {
  TKestRichEditorAction::ExecuteTarget(target);
  // Needs no test of its own, because Align ignores a null or read-only editor.
  Align(GetControl(target), taLeftJustify);
}

void TKestRichEditorAlignCenter::UpdateTarget(TComponent* target) {
  TKestRichEditorAction::UpdateTarget(target);
  const TKestRichEditorBase* editor = GetControl(target);
  Enabled = editor != nullptr && !editor->ReadOnly;
  // Each alignment action asks only about its own alignment, so updating one does not uncheck the
  // others; each has to be updated in turn.
  if (editor != nullptr) Checked = editor->IsSelectionCenter();
}

void TKestRichEditorAlignCenter::ExecuteTarget(TComponent* target) {
  TKestRichEditorAction::ExecuteTarget(target);
  Align(GetControl(target), taCenter);
}

void TKestRichEditorAlignRight::UpdateTarget(TComponent* target) {
  TKestRichEditorAction::UpdateTarget(target);
  const TKestRichEditorBase* editor = GetControl(target);
  Enabled = editor != nullptr && !editor->ReadOnly;
  if (editor != nullptr) Checked = editor->IsSelectionRight();
}

void TKestRichEditorAlignRight::ExecuteTarget(TComponent* target) {
  TKestRichEditorAction::ExecuteTarget(target);
  // Shares the path of the other two alignments, so a rule added to Align holds for all three.
  Align(GetControl(target), taRightJustify);
}

}  // namespace kest
