// Undo and redo over whole-document snapshots.
#include "KestRichEditorBase.h"

namespace kest {

void TKestRichEditorBase::CopyContext(const TContext& source, TContext& target) const {
  for (const auto& element : source.Content) {
    std::unique_ptr<TREElement> copy = element->Clone();
    copy->Assign(*element);
    TREElement* added = copy.get();
    target.Content.push_back(std::move(copy));
    if (element.get() == FCaret.Element) target.Caret.MoveTo(added, FCaret.CharIndex());
    if (element.get() == FSelection.FromElement()) target.Selection.SetFrom(added, FSelection.FromChar());
    if (element.get() == FSelection.ToElement()) target.Selection.SetTo(added, FSelection.ToChar());
  }
}

void TKestRichEditorBase::PushUndo() {
  // A new step drops the redo tail.
  while (FUndoRedoIndex < UndoRedoCount() - 1) FUndoRedo.pop_back();
  auto snapshot = std::make_unique<TContext>();
  CopyContext(FContext, *snapshot);
  FUndoRedo.push_back(std::move(snapshot));
  FUndoRedoIndex = UndoRedoCount() - 1;
}

void TKestRichEditorBase::Undo() {
  if (FUndoRedoIndex < 0 || FUndoRedo.empty() || FUndoRedoIndex >= UndoRedoCount()) return;
  // Save the present state first so that Redo can return to it (text-only
  // changes compare equal and are not saved).
  if (!FUndoRedo[static_cast<size_t>(FUndoRedoIndex)]->Equal(FContext)) {
    PushUndo();
    --FUndoRedoIndex;
  }
  RestoreUndo();
  if (FUndoRedoIndex > 0) --FUndoRedoIndex;
}

void TKestRichEditorBase::Redo() {
  if (FUndoRedoIndex < UndoRedoCount() - 1) {
    ++FUndoRedoIndex;
    RestoreUndo();
  }
}

bool TKestRichEditorBase::CanUndo() const noexcept {
  return FUndoRedoIndex > 0 || (FUndoRedoIndex == 0 && UndoRedoCount() == 1);
}

bool TKestRichEditorBase::CanRedo() const noexcept { return FUndoRedoIndex < UndoRedoCount() - 1; }

void TKestRichEditorBase::ResetUndoRedo() { FUndoRedo.clear(); }

void TKestRichEditorBase::RestoreUndo() {
  if (FUndoRedoIndex < 0 || FUndoRedoIndex >= UndoRedoCount()) {
    Clear();
    FCaret.MoveTo(nullptr, 0);
    EnsureCaret();
    return;
  }
  const TContext& snapshot = *FUndoRedo[static_cast<size_t>(FUndoRedoIndex)];
  ForgetAllElements();
  FContext.Clear();
  for (const auto& element : snapshot.Content) {
    std::unique_ptr<TREElement> copy = element->Clone();
    copy->Assign(*element);
    TREElement* added = copy.get();
    FContext.Content.push_back(std::move(copy));
    if (element.get() == snapshot.Caret.Element) {
      FContext.Caret.MoveTo(added, snapshot.Caret.CharIndex());
      FCaret.MoveTo(added, snapshot.Caret.CharIndex());
    }
    if (element.get() == snapshot.Selection.FromElement()) {
      FContext.Selection.SetFrom(added, snapshot.Selection.FromChar());
      FSelection.SetFrom(added, snapshot.Selection.FromChar());
    }
    if (element.get() == snapshot.Selection.ToElement()) {
      FContext.Selection.SetTo(added, snapshot.Selection.ToChar());
      FSelection.SetTo(added, snapshot.Selection.ToChar());
    }
  }
  FCaret.MoveTo(FContext.Caret.Element, FContext.Caret.CharIndex());
  if (FCaret.Element == nullptr) EnsureCaret();
  DoRefresh();
}

}  // namespace kest
