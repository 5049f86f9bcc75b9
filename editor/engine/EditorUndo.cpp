// Undo and redo over document snapshots: a stack of states to undo to and
// one of states to redo to.
#include "KestRichEditorBase.h"

#include <algorithm>

namespace kest {

void TKestRichEditorBase::CopyContext(const TContext& source, TContext& target) const {
  target.Content.reserve(target.Content.size() + source.Content.size());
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

namespace {

std::unique_ptr<TContext> TakeLast(std::vector<std::unique_ptr<TContext>>& steps) {
  std::unique_ptr<TContext> last = std::move(steps.back());
  steps.pop_back();
  return last;
}

}  // namespace

void TKestRichEditorBase::PushUndo() {
  if (FUndoGroupDepth > 0) {
    if (FUndoGroupRecorded) return;
    FUndoGroupRecorded = true;
  }
  FRedoSteps.clear();
  auto state = std::make_unique<TContext>();
  CopyContext(FContext, *state);
  FUndoSteps.push_back(std::move(state));
  if (FUndoLimit > 0 && UndoCount() > FUndoLimit)
    FUndoSteps.erase(FUndoSteps.begin(), FUndoSteps.begin() + (UndoCount() - FUndoLimit));
}

void TKestRichEditorBase::Undo() {
  if (FUndoSteps.empty()) return;
  auto present = std::make_unique<TContext>();
  CopyContext(FContext, *present);
  FRedoSteps.push_back(std::move(present));
  RestoreContext(std::move(*TakeLast(FUndoSteps)));
  FDoUndo = true;
}

void TKestRichEditorBase::Redo() {
  if (FRedoSteps.empty()) return;
  auto present = std::make_unique<TContext>();
  CopyContext(FContext, *present);
  FUndoSteps.push_back(std::move(present));
  RestoreContext(std::move(*TakeLast(FRedoSteps)));
  FDoUndo = true;
}

void TKestRichEditorBase::ResetUndoRedo() {
  FUndoSteps.clear();
  FRedoSteps.clear();
  FDoUndo = true;
}

void TKestRichEditorBase::SetUndoLimit(int limit) {
  FUndoLimit = std::max(0, limit);
  if (FUndoLimit > 0 && UndoCount() > FUndoLimit)
    FUndoSteps.erase(FUndoSteps.begin(), FUndoSteps.begin() + (UndoCount() - FUndoLimit));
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
