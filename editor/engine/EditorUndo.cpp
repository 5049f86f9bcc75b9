// Undo and redo over document snapshots: a stack of states to undo to and
// one of states to redo to.
#include "KestRichEditorBase.h"

#include <algorithm>

namespace kest {

void TKestRichEditorBase::CopyContext(const TContext& source, TContext& target) const {
  target.Content.reserve(target.Content.size() + source.Content.size());
  for (const auto& element : source.Content) {
    std::unique_ptr<TREElement> copy = element->Copy();
    TREElement* added = copy.get();
    target.Content.push_back(std::move(copy));
    if (element.get() == FCaret.Element) target.Caret.MoveTo(added, FCaret.CharIndex());
    if (element.get() == FSelection.FromElement()) target.Selection.SetFrom(added, FSelection.FromChar());
    if (element.get() == FSelection.ToElement()) target.Selection.SetTo(added, FSelection.ToChar());
  }
}

namespace {

using TSteps = std::vector<std::unique_ptr<TContext>>;

// Saves the present state on `to` and makes the document the last state of
// `from`; the next change starts a step of its own.
void StepOver(TKestRichEditorBase& editor, TSteps& from, TSteps& to) {
  if (from.empty()) return;
  auto present = std::make_unique<TContext>();
  editor.CopyContext(editor.Context(), *present);
  to.push_back(std::move(present));
  std::unique_ptr<TContext> last = std::move(from.back());
  from.pop_back();
  editor.RestoreContext(std::move(*last));
  editor.SetUndoStepPending(true);
}

// Drops the oldest steps beyond limit (0: no limit).
void KeepWithin(TSteps& steps, int limit) {
  if (limit > 0 && steps.size() > static_cast<size_t>(limit))
    steps.erase(steps.begin(), steps.begin() + static_cast<ptrdiff_t>(steps.size() - static_cast<size_t>(limit)));
}

}  // namespace

void TKestRichEditorBase::PushUndo() {
  if (!UndoStepWanted()) return;
  auto state = std::make_unique<TContext>();
  CopyContext(FContext, *state);
  PushUndoState(std::move(state));
}

void TKestRichEditorBase::PushUndoState(std::unique_ptr<TContext> state) {
  if (!UndoStepWanted()) return;
  if (FUndoGroupDepth > 0) FUndoGroupRecorded = true;
  FRedoSteps.clear();
  FUndoSteps.push_back(std::move(state));
  KeepWithin(FUndoSteps, FUndoLimit);
}

void TKestRichEditorBase::Undo() { StepOver(*this, FUndoSteps, FRedoSteps); }

void TKestRichEditorBase::Redo() { StepOver(*this, FRedoSteps, FUndoSteps); }

void TKestRichEditorBase::ResetUndoRedo() {
  FUndoSteps.clear();
  FRedoSteps.clear();
  FDoUndo = true;
}

void TKestRichEditorBase::SetUndoLimit(int limit) {
  FUndoLimit = std::max(0, limit);
  KeepWithin(FUndoSteps, FUndoLimit);
}

void TKestRichEditorBase::RestoreContext(TContext&& state) {
  ForgetAllElements();
  FContext.Clear();
  FContext.Content = std::move(state.Content);
  FContext.Caret.MoveTo(state.Caret.Element, state.Caret.CharIndex());
  FContext.Selection.Assign(state.Selection);
  FCaret.MoveTo(state.Caret.Element, state.Caret.CharIndex());
  FSelection.Assign(state.Selection);
  state.Clear();
  if (FCaret.Element == nullptr) EnsureCaret();
  UpdateSize();
  DoRefresh();
}

}  // namespace kest
