// Undo and redo: each step holds only the part of the document a change
// replaced (TUndoStep), taken before the change; undoing swaps that part
// with the present one, which becomes the redo step.
#include <algorithm>
#include <iterator>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"

namespace kest {

// Appends copies to what target already holds. Caret and selection are matched against the
// editor's own, not against those in source, so they carry over only when source holds the
// elements they stand on.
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

// Drops the oldest steps beyond limit (0: no limit).
void KeepWithin(TUndoSteps& steps, int limit) {
  // The oldest steps stand at the front: with limit 3 and five steps, the first two go.
  if (limit > 0 && steps.size() > static_cast<size_t>(limit))
    steps.erase(steps.begin(), steps.begin() + static_cast<ptrdiff_t>(steps.size() - static_cast<size_t>(limit)));
}

// Copies of elements [from, to) of content.
TElementList CopyElements(const TElementList& content, int from, int to) {
  // The range is not checked against the content, so callers clamp it first; an empty or reversed
  // range gives an empty list.
  TElementList copies;
  copies.reserve(static_cast<size_t>(std::max(0, to - from)));
  for (int i = from; i < to; ++i) copies.push_back(content[static_cast<size_t>(i)]->Copy());
  return copies;
}

}  // namespace

// Widens the elements first to last by a paragraph on either side and returns a half-open range.
// In A, break, B, break, C, break, D (indexes 0 to 6), element 4 gives [2, 7): B with its break up
// to the end of D.
std::pair<int, int> TKestRichEditorBase::UndoRangeAround(int first, int last) const {
  const int count = ElementCount();
  if (first > last) std::swap(first, last);
  // Also the way out for -1, which UndoRangeAroundSelection passes when it found no element: the
  // whole document is covered.
  if (first < 0 || last >= count) return {0, count};
  // Back to the start of the paragraph before: past the break that ends it,
  // up to the break before that.
  int from = first - 1;
  for (int breaks = 0; from >= 0; --from) {
    if (IsLineBreak(ElementAt(from)) && ++breaks == 2) break;
  }
  // The walk stopped on the second break or at -1, neither of which belongs to the range.
  ++from;
  // On to the end of the paragraph after, its break included.
  int to = last;
  for (int breaks = 0; to < count; ++to) {
    if (IsLineBreak(ElementAt(to)) && ++breaks == 2) break;
  }
  to = std::min(to + 1, count);
  // A list's markers belong with the item beside them.
  while (from > 0 && (IsListStart(ElementAt(from - 1)) || IsListEnd(ElementAt(from - 1)))) --from;
  while (to < count && (IsListStart(ElementAt(to)) || IsListEnd(ElementAt(to)))) ++to;
  return {from, to};
}

std::pair<int, int> TKestRichEditorBase::UndoRangeAroundSelection() const {
  int first = -1;
  int last = -1;
  auto take = [&](const TREElement* element) {
    // Null elements and those no longer in the document do not count.
    const int index = element != nullptr ? IndexOfElement(element) : -1;
    if (index < 0) return;
    first = first < 0 ? index : std::min(first, index);
    last = std::max(last, index);
  };
  take(FCaret.Element);
  take(FSelection.FromElement());
  take(FSelection.ToElement());
  take(FSelected);
  return UndoRangeAround(first, last);
}

std::unique_ptr<TUndoStep> TKestRichEditorBase::TakeUndoStep(int from, int to) const {
  const int count = ElementCount();
  from = std::clamp(from, 0, count);
  to = std::clamp(to, from, count);
  auto step = std::make_unique<TUndoStep>();
  step->From = from;
  // The region's end is kept as the number of elements behind it, so it stays right while the
  // region grows or shrinks: [2, 5) of 10 elements has Tail 5, and after three insertions in it
  // the region ends at 8 of 13.
  step->Tail = count - to;
  step->Elements = CopyElements(FContext.Content, from, to);
  // Marks are indexes, not pointers, because undoing brings back copies and the elements pointed
  // to may be gone. -1 stands for no element.
  auto mark = [this](const TREElement* element, int index) {
    return TUndoMark{element != nullptr ? IndexOfElement(element) : -1, index};
  };
  step->Caret = mark(FCaret.Element, FCaret.CharIndex());
  step->SelectionFrom = mark(FSelection.FromElement(), FSelection.FromChar());
  step->SelectionTo = mark(FSelection.ToElement(), FSelection.ToChar());
  step->Font = Font;
  return step;
}

// A new step makes the redo steps useless, as they fit only the document that undo left.
void TKestRichEditorBase::PushUndoStep(std::unique_ptr<TUndoStep> step) {
  if (FUndoGroupDepth > 0) FUndoGroupRecorded = true;
  FRedoSteps.clear();
  FUndoSteps.push_back(std::move(step));
  KeepWithin(FUndoSteps, FUndoLimit);
}

void TKestRichEditorBase::PushUndo() { PushUndoCovering(0, ElementCount()); }

void TKestRichEditorBase::PushUndoCovering(int from, int to) {
  // When no step of its own is wanted, the step in hand is widened instead, so that it still
  // covers the coming change.
  if (!UndoStepWanted()) {
    CoverUndo(from, to);
    return;
  }
  PushUndoStep(TakeUndoStep(from, to));
}

// A scratch edit's open step comes before the newest undo step; null means there is nothing to
// widen.
TUndoStep* TKestRichEditorBase::OpenUndoStep() noexcept {
  if (FOpenStep != nullptr) return FOpenStep;
  return FUndoSteps.empty() ? nullptr : FUndoSteps.back().get();
}

// Has to be called before the elements change, since it copies them as they stand. While a step is
// being applied it does nothing.
void TKestRichEditorBase::CoverUndo(int from, int to) {
  if (FApplyingStep) return;
  if (FOpenStep == nullptr) FRedoSteps.clear();
  TUndoStep* step = OpenUndoStep();
  if (step == nullptr) return;
  // Elements outside the region are as the step found them, so copies
  // taken now widen it.
  const int count = ElementCount();
  from = std::clamp(from, 0, count);
  to = std::clamp(to, from, count);
  // A step over [4, 6) asked to cover from 2 gets copies of elements 2 and 3 put in front, and
  // From becomes 2.
  if (from < step->From) {
    TElementList before = CopyElements(FContext.Content, from, step->From);
    step->Elements.insert(step->Elements.begin(), std::make_move_iterator(before.begin()),
                          std::make_move_iterator(before.end()));
    step->From = from;
  }
  const int end = step->End(count);
  if (to > end) {
    TElementList after = CopyElements(FContext.Content, end, to);
    step->Elements.insert(step->Elements.end(), std::make_move_iterator(after.begin()),
                          std::make_move_iterator(after.end()));
    step->Tail = count - to;
  }
}

// The first keystroke after FDoUndo was set takes a new step; those after it only widen that step,
// so a stretch of typing is undone in one go.
void TKestRichEditorBase::RecordTypingUndo() {
  if (FDoUndo) {
    PushUndoCovering(UndoRangeAroundSelection());
    FDoUndo = false;
  } else {
    CoverUndo(UndoRangeAroundSelection());
  }
}

// Checks, after a change, that the step in hand covers it: removed elements at index gave way to
// inserted ones.
void TKestRichEditorBase::CheckUndoCoverage(int index, int removed, int inserted) {
  if (FApplyingStep) return;
  const bool countChanged = removed != inserted;
  // Redo steps fit only the document undo left.
  if (countChanged && FOpenStep == nullptr && !FRedoSteps.empty()) {
    ++FUncoveredChanges;
    FRedoSteps.clear();
  }
  TUndoStep* step = OpenUndoStep();
  if (step == nullptr) return;
  // The count before the change, which the step's end is reckoned from: 12 elements after 3
  // replaced 1 means there were 10.
  const int before = ElementCount() - inserted + removed;
  if (index >= step->From && index + removed <= step->End(before)) return;
  ++FUncoveredChanges;
  // Keeps a scratch edit from putting back a region that does not hold the whole change.
  step->Exact = false;
  // The steps' regions no longer line up with the document.
  if (countChanged) ResetUndoRedo();
}

// Swaps the step's elements with those now in its region and returns the step that swaps them
// back, so undo and redo share this code.
std::unique_ptr<TUndoStep> TKestRichEditorBase::ApplyUndoStep(TUndoStep&& step) {
  const int count = ElementCount();
  const int from = std::clamp(step.From, 0, count);
  const int end = std::clamp(step.End(count), from, count);
  // An empty range copies no elements but records caret, selection and font as they are now. The
  // present elements are moved in below, and Tail is set for the real region.
  std::unique_ptr<TUndoStep> present = TakeUndoStep(from, from);
  present->Tail = count - end;
  // Keeps CheckUndoCoverage and CoverUndo from treating the swap as a new change.
  FApplyingStep = true;
  {
    const TLayoutEditScope noted(*this);
    ForgetAllElements();
    TElementList& content = FContext.Content;
    const auto first = content.begin() + from;
    // Moving leaves null pointers in the content, which the erase after it has to remove before
    // anything walks the document.
    present->Elements.assign(std::make_move_iterator(first), std::make_move_iterator(content.begin() + end));
    content.erase(first, content.begin() + end);
    const auto inserted = static_cast<int>(step.Elements.size());
    content.insert(content.begin() + from, std::make_move_iterator(step.Elements.begin()),
                   std::make_move_iterator(step.Elements.end()));
    step.Elements.clear();
    NoteLayoutChange(from, end - from, inserted);
    // The marks count elements of the document with the step's elements back in place, so they are
    // resolved only after the insertion. An index out of range gives null.
    auto at = [this](const TUndoMark& mark) {
      return mark.Element >= 0 && mark.Element < ElementCount() ? ElementAt(mark.Element) : nullptr;
    };
    FCaret.MoveTo(at(step.Caret), step.Caret.Char);
    FSelection.SetFrom(at(step.SelectionFrom), step.SelectionFrom.Char);
    FSelection.SetTo(at(step.SelectionTo), step.SelectionTo.Char);
    FContext.Caret.MoveTo(FCaret.Element, FCaret.CharIndex());
    FContext.Selection.Assign(FSelection);
    Font = step.Font;
    // A state without a caret comes back without one.
    if (FCaret.Element == nullptr && step.Caret.Element >= 0) EnsureCaret();
    // Inside the scope UpdateSize flushes the noted changes; outside it would invalidate the whole
    // layout.
    UpdateSize();
  }
  FApplyingStep = false;
  DoRefresh();
  return present;
}

// Moves the newest step of one stack to the other in its reversed form; an empty stack makes it do
// nothing. Typing afterwards starts a step of its own.
void TKestRichEditorBase::StepAcross(TUndoSteps& from, TUndoSteps& to) {
  if (from.empty()) return;
  std::unique_ptr<TUndoStep> step = std::move(from.back());
  from.pop_back();
  to.push_back(ApplyUndoStep(std::move(*step)));
  FDoUndo = true;
}

void TKestRichEditorBase::Undo() { StepAcross(FUndoSteps, FRedoSteps); }

void TKestRichEditorBase::Redo() { StepAcross(FRedoSteps, FUndoSteps); }

void TKestRichEditorBase::ResetUndoRedo() {
  FUndoSteps.clear();
  FRedoSteps.clear();
  FDoUndo = true;
}

void TKestRichEditorBase::SetUndoLimit(int limit) {
  // A negative limit becomes 0, which means no limit. A lower limit drops surplus steps at once.
  FUndoLimit = std::max(0, limit);
  KeepWithin(FUndoSteps, FUndoLimit);
}

// Until the destructor runs, changes are covered by this step and the redo steps survive them. The
// step open before is remembered, so scratch edits can nest.
TKestRichEditorBase::TScratchEdit::TScratchEdit(TKestRichEditorBase& editor, std::pair<int, int> range)
    : FEditor(editor), FStep(editor.TakeUndoStep(range.first, range.second)), FOuter(editor.FOpenStep) {
  FEditor.FOpenStep = FStep.get();
}

TKestRichEditorBase::TScratchEdit::~TScratchEdit() {
  // The outer step is back in force before the document is restored. The step ApplyUndoStep
  // returns is dropped, so a scratch edit leaves nothing to redo.
  FEditor.FOpenStep = FOuter;
  // A change that escaped the step cannot be taken back exactly; the
  // document then keeps the scratch edit's changes, which show nothing.
  if (FStep->Exact) FEditor.ApplyUndoStep(std::move(*FStep));
}

}  // namespace kest
