// The engine's life, notifications, list access, element removal, tidying
// and the ownership check.
#include "editor/engine/KestRichEditorBase.h"

#include <algorithm>

namespace kest {

// The four handlers capture this, so the editor must stay at one address while they are connected;
// the destructor disconnects them.
TKestRichEditorBase::TKestRichEditorBase() {
  FCaret.OnChange = [this] { DoRefresh(); };
  FSelection.OnChange = [this] { DoRefresh(); };
  FPageMargin.OnChange = [this] { DoRefresh(); };
  FTabPositions.OnChange = [this] { DoRefresh(); };
}

// FDestroying is raised first: it keeps Clear from calling DoChange and DoRefresh from reaching
// the host. The handlers go last because Clear still moves the caret and selection through them.
TKestRichEditorBase::~TKestRichEditorBase() {
  FDestroying = true;
  ResetUndoRedo();
  TKestRichEditorBase::Clear();
  FCaret.OnChange = nullptr;
  FSelection.OnChange = nullptr;
  FPageMargin.OnChange = nullptr;
  FTabPositions.OnChange = nullptr;
}

// Takes over colours, page size, tab size and bullet spacing only. The document, caret, selection,
// margins and tab stops stay as they are, and no repaint or measure is requested here.
void TKestRichEditorBase::Assign(const TKestRichEditorBase& source) {
  HighlightColor = source.HighlightColor;
  HighlightTextColor = source.HighlightTextColor;
  SelectionColor = source.SelectionColor;
  SelectionTextColor = source.SelectionTextColor;
  URLColor = source.URLColor;
  PageWidth = source.PageWidth;
  PageHeight = source.PageHeight;
  TabSize = source.TabSize;
  BulletSpacing = source.BulletSpacing;
}

void TKestRichEditorBase::Clear() {
  if (!DoModified()) return;
  CoverUndo(0, ElementCount());
  FModified = false;
  // The pointers are dropped while the elements still exist; clearing the context first would
  // leave them dangling. CoverUndo likewise has to run before both.
  ForgetAllElements();
  FContext.Clear();
  FSelection.SetFromElement(nullptr);
  FSelection.SetToElement(nullptr);
  FCaret.MoveTo(nullptr, 0);
  FFontBaseline = tbRegular;
  FAlignment = taLeftJustify;
  UpdateSize();
  if (!FDestroying) DoChange();
}

void TKestRichEditorBase::BeginUpdate() { ++FUpdateCount; }

void TKestRichEditorBase::EndUpdate() {
  // A call without a matching BeginUpdate is ignored, so the count can't go negative. With two
  // nested updates the inner end takes it from 2 to 1 and measures nothing; the outer end reaches
  // 0 and measures once.
  if (FUpdateCount < 1) return;
  if (--FUpdateCount == 0) UpdateSize();
}


// --- notifications ---

void TKestRichEditorBase::AddListener(IEditorListener* listener) {
  // Null and duplicates are ignored, so a listener hears each event once and one RemoveListener is
  // enough. The list holds plain pointers: a listener must be removed before it is destroyed.
  if (listener != nullptr && std::find(FListeners.begin(), FListeners.end(), listener) == FListeners.end())
    FListeners.push_back(listener);
}

void TKestRichEditorBase::RemoveListener(IEditorListener* listener) noexcept {
  std::erase(FListeners, listener);
}

void TKestRichEditorBase::NotifyListeners(void (IEditorListener::*event)()) {
  // Walks a copy, so a listener may add or remove listeners during the call. One removed in the
  // middle of a round is still called in that round.
  for (IEditorListener* listener : std::vector(FListeners)) (listener->*event)();
}

void TKestRichEditorBase::DoSelectionChanged() {
  if (OnSelectionChanged) OnSelectionChanged();
  if (OnToolBarUpdate) OnToolBarUpdate();
  if (OnRulerUpdate) OnRulerUpdate();
  NotifyListeners(&IEditorListener::SelectionChanged);
}

void TKestRichEditorBase::DoRefresh() {
  if (!FDestroying && HandleAllocated()) Host()->InvalidateAll();
  NotifyListeners(&IEditorListener::RefreshRequested);
}

// Unlike DoRefresh, this does not tell the listeners.
void TKestRichEditorBase::RepaintNow() {
  if (!FDestroying && HandleAllocated()) Host()->InvalidateAll();
}

void TKestRichEditorBase::RepaintIfModified(bool everyLine) {
  // DoChange advances FModifyIndex. If it stands at 7 and the last repaint saw 5, this call
  // repaints and stores 7; a second call without a change in between returns here.
  if (FModifyIndex == FLastModifyIndex) return;
  FLastModifyIndex = FModifyIndex;
  if (everyLine) {
    FPaintClip = false;
    RepaintNow();
    FPaintClip = true;
    return;
  }
  // The view is painted; a caret outside it is found from the line table.
  RepaintNow();
  // One negative coordinate is enough to count as unplaced. Both are then reset, so no half-valid
  // position remains before the lookup.
  if (FCaret.Element != nullptr && (FCaret.XY.X < 0 || FCaret.XY.Y < 0)) {
    FCaret.XY = {-1, -1};
    (void)LocateCaret();
  }
}

void TKestRichEditorBase::DoChange() {
  // Advanced before the handlers run, so a handler that calls RepaintIfModified already sees the
  // change.
  ++FModifyIndex;
  if (OnChange) OnChange();
  NotifyListeners(&IEditorListener::DocumentChanged);
}

void TKestRichEditorBase::DoCaretChanged() {
  if (OnCaretChanged) OnCaretChanged();
  if (OnToolBarUpdate) OnToolBarUpdate();
  if (OnRulerUpdate) OnRulerUpdate();
  NotifyListeners(&IEditorListener::CaretMoved);
}

bool TKestRichEditorBase::DoModified() {
  // Silent inside BeginUpdate/EndUpdate: the removals made by TidyElements do not raise OnModified
  // one by one.
  if (OnModified && FUpdateCount == 0) OnModified();
  return true;
}

// --- list access ---

TREElement* TKestRichEditorBase::FirstElement() const noexcept {
  return IsEmpty() ? nullptr : FContext.Content.front().get();
}

TREElement* TKestRichEditorBase::LastElement() const noexcept {
  return IsEmpty() ? nullptr : FContext.Content.back().get();
}

TREElement* TKestRichEditorBase::NextElement(const TREElement* element) const noexcept {
  // For an element the document does not hold, the index is -1 and the result is the first
  // element, not null. Callers must check membership first, as RemoveElement does.
  return ElementAt(IndexOfElement(element) + 1);
}

TREElement* TKestRichEditorBase::PreviousElement(const TREElement* element) const noexcept {
  const int index = IndexOfElement(element);
  return index > 0 ? ElementAt(index - 1) : nullptr;
}

TREElement* TKestRichEditorBase::ElementAt(int index) const noexcept {
  if (index < 0 || index >= ElementCount()) return nullptr;
  return FContext.Content[static_cast<size_t>(index)].get();
}

// --- removal and tidying ---

void TKestRichEditorBase::ForgetElement(const TREElement* element) {
  // Only compares addresses and never reads the element. It must run before the element is freed.
  if (element == nullptr) return;
  auto let = [element](TREElement*& field) {
    if (field == element) field = nullptr;
  };
  let(FSelected);
  let(FLastElement);
  let(FLastInsertElement);
  let(FCurrErr);
  let(FCaret.Element);
  let(FDragCaret.Element);
  let(FTempCaret.Element);
  let(FFindPos.Element);
  let(FContext.Caret.Element);
  // A word range that loses one end is no range any more.
  for (TSelection* range : {&FWord, &FPaintSelection, &FTempSelection, &FSelection, &FContext.Selection}) {
    if (range->FromElement() == element || range->ToElement() == element) {
      // These two keep their other end: forgetting B in a range A to B leaves A to null, while
      // FWord would become null at both ends.
      if (range == &FSelection || range == &FContext.Selection) {
        if (range->FromElement() == element) range->SetFromElement(nullptr);
        if (range->ToElement() == element) range->SetToElement(nullptr);
      } else {
        range->SetFromElement(nullptr);
        range->SetToElement(nullptr);
      }
    }
  }
  std::erase(FSelectionElements, element);
}

void TKestRichEditorBase::ForgetAllElements() {
  // Unlike ForgetElement, this leaves the caret and selection inside FContext alone; Clear empties
  // the context right afterwards.
  FSelected = nullptr;
  FLastElement = nullptr;
  FLastInsertElement = nullptr;
  FCurrErr = nullptr;
  FCaret.Element = nullptr;
  FDragCaret.Element = nullptr;
  FTempCaret.Element = nullptr;
  FFindPos.Element = nullptr;
  for (TSelection* range : {&FWord, &FPaintSelection, &FTempSelection, &FSelection}) {
    range->SetFromElement(nullptr);
    range->SetToElement(nullptr);
  }
  FSelectionElements.clear();
}

// Frees the element, so the caller's pointer is dead afterwards. Returns the index it had, or -1
// when nothing was removed.
int TKestRichEditorBase::RemoveElement(TREElement* element) {
  if (element == nullptr || !DoModified()) return -1;
  const int index = IndexOfElement(element);
  // An element the document does not hold is not ours to free; handing its
  // indent to "the next element" would hit the first one.
  if (index < 0) {
    ForgetElement(element);
    return -1;
  }
  // The next element takes the removed one's indent.
  CoverUndo(index - 1, index + 2);
  // Both neighbours are looked up through the element itself, so this has to precede the erase.
  // Either is null at an edge of the document.
  TREElement* next = NextElement(element);
  TREElement* previous = PreviousElement(element);
  // The selection and caret move to the neighbours before ForgetElement, which would otherwise set
  // them to null.
  if (FSelection.FromElement() == element) FSelection.SetFrom(next, 0);
  if (FSelection.ToElement() == element) {
    FSelection.SetTo(previous, previous != nullptr ? static_cast<int>(previous->Text.size()) : 0);
  }
  if (FCaret.Element == element) FCaret.MoveTo(next, 0);
  ForgetElement(element);
  FContext.Content.erase(FContext.Content.begin() + index);
  NoteLayoutChange(index, 1, 0);
  // List markers keep their own indent. Any other follower takes the whole packed value of the
  // element before the gap, or 0 at the document's start: left 20 and right 10 are stored as 10 *
  // 65536 + 20 = 655380.
  if (next != nullptr && dynamic_cast<TBulletStart*>(next) == nullptr && dynamic_cast<TBulletEnd*>(next) == nullptr) {
    next->EditStyle()->Indent = previous != nullptr ? previous->Style().Indent : 0;
  }
  FModified = true;
  UpdateSize();
  DoChange();
  return index;
}

void TKestRichEditorBase::TidyElements() { TidyElements(0, ElementCount() - 1); }

void TKestRichEditorBase::TidyElements(int first, int last) {
  // Most documents are tidy already (every export tidies first): the first
  // pair to merge is found before an update starts, whose end measures and
  // repaints.
  const auto mergeable = [this](int at) {
    // ElementAt gives null past the end and IsText rejects null, so no bounds check is needed
    // here.
    const TREElement* v = ElementAt(at);
    const TREElement* w = ElementAt(at + 1);
    return IsText(v) && IsText(w) && v->Equal(*w);
  };
  // last is the final element that may take part, hence i < last: with last = 3 the pairs are 0-1,
  // 1-2 and 2-3. An empty document passes last = -1 and returns below.
  int i = std::max(first, 0);
  // last counts down as merges remove elements.
  last = std::min(last, ElementCount() - 1);
  while (i < last && !mergeable(i)) ++i;
  if (i >= last) return;
  // Merging tells layout which runs it changed, so the measure at the end
  // re-lays out only their lines.
  const TLayoutEditScope noted(*this);
  BeginUpdate();
  while (i < last) {
    // i advances only when the pair does not merge, so one run can absorb several: "ab", "cd", "e"
    // becomes "abcd", "e" and then "abcde", with i unchanged.
    if (!mergeable(i)) {
      ++i;
      continue;
    }
    TREElement* v = ElementAt(i);
    TREElement* w = ElementAt(i + 1);
    // Offsets count the characters of v's text, which is what an index in
    // w continues from (a merge field's guillemets are not indexes).
    CoverUndo(i, i + 2);
    const int offset = v->IndexAtEnd();
    // With "Hello" in v, index 2 in w becomes 5 + 2 = 7. This must precede RemoveElement, which
    // would move the caret and selection to the neighbours and lose the offset.
    if (FSelection.FromElement() == w) FSelection.SetFrom(v, offset + FSelection.FromChar());
    if (FSelection.ToElement() == w) FSelection.SetTo(v, offset + FSelection.ToChar());
    if (FCaret.Element == w) FCaret.MoveTo(v, offset + FCaret.CharIndex());
    v->Text += w->Text;
    NoteLayoutChange(i, 1, 1);
    // Redirected by hand, since RemoveElement would set it to null. The text was likewise taken
    // over before w is freed.
    if (FLastElement == w) FLastElement = v;
    // Each removal also runs DoChange, so OnChange is raised once per merge even inside the
    // update.
    RemoveElement(w);
    --last;
  }
  EndUpdate();
  DoRefresh();
}

// --- ownership check ---

namespace {

bool Holds(const TContext& context, const TREElement* element) {
  // Null counts as held: an unset reference is valid.
  return element == nullptr || context.IndexOf(element) >= 0;
}

}  // namespace

// Changes nothing in the editor. Stops at the first failure and describes it in problem, which may
// be null and is left untouched on success.
bool TKestRichEditorBase::Check(std::string* problem) const {
  auto fail = [problem](const std::string& what) {
    if (problem != nullptr) *problem = what;
    return false;
  };
  for (const auto& element : FContext.Content) {
    if (!element) return fail("null element in the document");
  }
  const struct {
    const char* name;
    const TREElement* element;
  } references[] = {
      {"caret", FCaret.Element},
      {"selection start", FSelection.FromElement()},
      {"selection end", FSelection.ToElement()},
      {"context caret", FContext.Caret.Element},
      {"context selection start", FContext.Selection.FromElement()},
      {"context selection end", FContext.Selection.ToElement()},
      {"check word start", FWord.FromElement()},
      {"check word end", FWord.ToElement()},
      {"paint selection start", FPaintSelection.FromElement()},
      {"paint selection end", FPaintSelection.ToElement()},
      {"temporary selection start", FTempSelection.FromElement()},
      {"temporary selection end", FTempSelection.ToElement()},
      {"selected object", FSelected},
      {"last added element", FLastElement},
      {"last insert element", FLastInsertElement},
      {"current error", FCurrErr},
      {"drag caret", FDragCaret.Element},
      {"temporary caret", FTempCaret.Element},
      {"find position", FFindPos.Element},
  };
  for (const auto& reference : references) {
    if (!Holds(FContext, reference.element)) return fail(std::string(reference.name) + " is not in the document");
  }
  for (const TREElement* element : FSelectionElements) {
    // Here null is an error, unlike in the references above.
    if (element == nullptr || !Holds(FContext, element)) return fail("selection element list holds a stranger");
  }
  // The newest step on either side replaces a region of the present document.
  for (const auto* steps : {&FUndoSteps, &FRedoSteps}) {
    if (steps->empty()) continue;
    const TUndoStep& step = *steps->back();
    // From elements before the region and Tail elements after it must fit the document: with 10
    // elements and Tail 3, From may be at most 7, which means an empty region. Subtracting avoids
    // overflow in From + Tail.
    if (step.From < 0 || step.Tail < 0 || step.From > ElementCount() - step.Tail)
      return fail("the newest undo or redo step does not fit the document");
    for (const auto& element : step.Elements) {
      if (!element) return fail("null element in an undo step");
    }
  }
  return true;
}

}  // namespace kest
