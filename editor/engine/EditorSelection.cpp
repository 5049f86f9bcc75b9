// Character positions, caret and selection primitives and navigation of the
// engine.
#include <algorithm>

#include "editor/platform/Utf.h"
#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/TextBoundaries.h"

namespace kest {

// --- positions ---

int TKestRichEditorBase::PositionSpan(const TREElement& element) {
  // A break takes two positions: after the runs "abc" and a break, the next element starts at
  // position 5.
  return IsLineBreak(&element) ? 2 : element.TextLength();
}

// Adds up the spans of the elements before this one. An element that is null or not in the content
// gives the document's total length, and index is then ignored.
int TKestRichEditorBase::CharPosition(const TREElement* element, int index) const {
  int position = 0;
  for (const auto& e : FContext.Content) {
    if (e.get() == element) return position + index;
    position += PositionSpan(*e);
  }
  return position;
}

int TKestRichEditorBase::GetSelStart(const TSelection& selection) const {
  if (selection.FromElement() == nullptr) return 0;
  return CharPosition(selection.FromElement(), selection.FromChar());
}

// The result is signed: a selection whose end stands before its start gives a negative length.
int TKestRichEditorBase::GetSelLength(const TSelection& selection) const {
  if (selection.ToElement() == nullptr) return 0;
  return CharPosition(selection.ToElement(), selection.ToChar()) - GetSelStart(selection);
}

// Moves only the start of the selection. A position past the end changes nothing and sends no
// notification.
void TKestRichEditorBase::SetSelStart(int value) {
  // A negative position lies outside the document, like one past its end.
  if (value < 0) return;
  int a = 0;
  for (size_t i = 0; i < FContext.Content.size(); ++i) {
    TREElement* e = FContext.Content[i].get();
    const int span = PositionSpan(*e);
    const bool last = i + 1 == FContext.Content.size();
    // A position between two elements belongs to the later one; only the last element also takes
    // the position at its end. With "abc" and "de", 3 gives index 0 of "de" and 5 gives index 2 of
    // it.
    if (value < a + span || (last && value == a + span)) {
      FSelection.SetFrom(e, value - a);
      DoSelectionChanged();
      return;
    }
    a += span;
  }
}

// The length counts from the present start, so the start has to be set first. A negative length is
// accepted as long as the target stays at or above 0.
void TKestRichEditorBase::SetSelLength(int value) {
  const int target = SelStart() + value;
  if (target < 0) return;
  int a = 0;
  for (const auto& e : FContext.Content) {
    const int span = PositionSpan(*e);
    // Unlike in SetSelStart, a boundary stays with the earlier element: with "abc" and "de", start
    // 0 and length 3 end at index 3 of "abc".
    if (a + span >= target) {
      FSelection.SetTo(e.get(), target - a);
      DoSelectionChanged();
      return;
    }
    a += span;
  }
}

namespace {

// The length of an element in the text view of SelectText.
int PieceLength(const TREElement& element) {
  return IsLineBreak(&element) ? 2 : static_cast<int>(element.Text.size());
}

}  // namespace

void TKestRichEditorBase::SelectText(int fromChar, int length) {
  if (IsEmpty()) return;
  fromChar = std::max(fromChar, 0);
  length = std::max(length, 0);
  const int count = ElementCount();
  int current = -1;
  int f = 0;
  int o = 0;
  for (int i = 0; i < count; ++i) {
    const int piece = PieceLength(*ElementAt(i));
    // The difference is never negative here, so an element with no text has length 0 and cannot
    // become the start.
    if (piece > fromChar - o) {
      current = i;
      f = fromChar - o;
      break;
    }
    o += piece;
  }
  if (current < 0) {  // at or beyond the end: o is the total length
    current = count - 1;
    f = ElementAt(current)->TextLength() + (fromChar - o);
  }
  TREElement* start = ElementAt(current);
  const int startIndex = f;
  FSelection.SetFrom(start, f);
  int r = PieceLength(*start) - f;
  int n = length;
  // An end that falls on a boundary moves on to the next element. SelectText(1, 2) over "abc" and
  // "de" has r = 2 and n = 2, so the selection ends at index 0 of "de".
  while (current < count - 1 && n >= r) {
    n -= r;
    ++current;
    r = PieceLength(*ElementAt(current));
    f = 0;
  }
  FSelection.SetTo(ElementAt(current), f + n);
  // The caret goes to the start of the selection, not its end; start and startIndex were kept
  // because f and current have moved on.
  FCaret.MoveTo(start, startIndex);
}

// --- caret and selection ---

void TKestRichEditorBase::CaretToSelection() {
  // Both ends take the caret's place, so whatever was selected before is given up.
  FSelection.SetFrom(FCaret.Element, FCaret.CharIndex());
  FSelection.SetTo(FCaret.Element, FCaret.CharIndex());
}

void TKestRichEditorBase::SelectionToCaret() { FCaret.MoveTo(FSelection.FromElement(), FSelection.FromChar()); }

// An empty document has neither caret nor selection. Otherwise a caret that exists is left alone,
// and placing a missing one also collapses the selection onto it.
void TKestRichEditorBase::EnsureCaret() {
  if (IsEmpty()) {
    FCaret.MoveTo(nullptr, 0);
    FSelection.SetFromElement(nullptr);
    FSelection.SetToElement(nullptr);
    return;
  }
  if (FCaret.Element == nullptr) {
    FCaret.MoveTo(FirstElement(), 0);
    FCaret.EndOfLine = false;
    CaretToSelection();
  }
}

void TKestRichEditorBase::ClearCaret() { FCaret.MoveTo(nullptr, 0); }

void TKestRichEditorBase::SetCaret(TCaretPos caretPos) {
  if (IsEmpty()) {
    EnsureCaret();
  } else if (caretPos == TCaretPos::cpBeginDoc) {
    FCaret.MoveTo(FirstElement(), 0);
  } else {
    // Without a last added element (none yet, or it left) the document's
    // last element is its end.
    TREElement* last = FLastElement != nullptr ? FLastElement : LastElement();
    // Index 1 stands behind an element that is not text.
    FCaret.MoveTo(last, IsText(last) ? last->TextLength() : 1);
  }
  CaretToSelection();
}

// Goes by way of the selection's start. A position SetSelStart turns down leaves that start as it
// was, and the caret moves there.
void TKestRichEditorBase::SetCaret(int charPos) {
  SetSelStart(charPos);
  SelectionToCaret();
}

// Compares the two ends only, so the equal indexes UnSelect (-1) and ClearSelection (0) leave
// behind both count as no selection.
bool TKestRichEditorBase::HasTextSelection() const noexcept {
  return FSelection.FromElement() != FSelection.ToElement() || FSelection.FromChar() != FSelection.ToChar();
}

// The order of the elements decides first, and the indexes only within one element. An empty
// selection counts as forward.
bool TKestRichEditorBase::IsSelectionForward() const {
  const int i = IndexOfElement(FSelection.FromElement());
  const int j = IndexOfElement(FSelection.ToElement());
  if (j < i) return false;
  if (i < j) return true;
  return FSelection.ToChar() >= FSelection.FromChar();
}

void TKestRichEditorBase::SelectAll() {
  if (IsEmpty()) return;
  FSelection.SetFrom(FirstElement(), 0);
  FSelection.SetTo(LastElement(), static_cast<int>(LastElement()->Text.size()));
}

void TKestRichEditorBase::UnSelect() {
  FSelection.SetToElement(nullptr);
  FSelection.SetFromElement(nullptr);
  FSelection.SetToChar(-1);
  FSelection.SetFromChar(-1);
  DoSelectionChanged();
}

void TKestRichEditorBase::ClearSelection() {
  FSelection.SetFromElement(nullptr);
  FSelection.SetToElement(nullptr);
  FSelection.SetToChar(0);
  FSelection.SetFromChar(0);
  SelectionHook();
}

// A null element leaves an empty selection with both ends null.
void TKestRichEditorBase::SelectElement(TREElement* element) {
  FSelection.SetFrom(element, 0);
  FSelection.SetTo(element, element != nullptr ? element->TextLength() : 0);
}

// --- navigation ---

void TKestRichEditorBase::GotoLineBegin() {
  if (FCaret.Element == nullptr) return;
  FCaret.SetCharIndex(0);
  CaretToSelection();
  DoRefresh();
}

void TKestRichEditorBase::GotoLineEnd() {
  if (FCaret.Element == nullptr) return;
  FCaret.SetCharIndex(FCaret.Element->TextLength());
  CaretToSelection();
  DoRefresh();
}

void TKestRichEditorBase::GotoTextBegin() {
  if (IsEmpty()) return;
  FCaret.MoveTo(FirstElement(), 0);
  CaretToSelection();
  ScrollToCaret();
  DoRefresh();
}

void TKestRichEditorBase::GotoTextEnd() {
  if (IsEmpty()) return;
  FCaret.MoveTo(LastElement(), LastElement()->TextLength());
  CaretToSelection();
  ScrollToCaret();
  DoRefresh();
}

void TKestRichEditorBase::ScrollToBegin() {
  SetCaret(TCaretPos::cpBeginDoc);
  ScrollToCaret();
}

void TKestRichEditorBase::ScrollToEnd() {
  SetCaret(TCaretPos::cpEndDoc);
  ScrollToCaret();
}

// Y = -1 marks a caret not located yet. If LocateCaret leaves it so, the view stays at the top,
// where the first line has put it; otherwise the view moves to one line height above the caret's
// Y.
void TKestRichEditorBase::ScrollToCaret() {
  SetTopLeft({0, 0});
  FCaret.XY = {-1, -1};
  const int lineHeight = LocateCaret();
  if (FCaret.XY.Y != -1) SetTopLeft({0, FCaret.XY.Y - lineHeight});
}

namespace {

// Where CharLeft stops when it steps back over element boundaries: text,
// breaks and rules, tabs, pictures and graphics. Bullets, list markers and
// the other carriers are passed over.
bool IsCaretStop(const TREElement* e) {
  return IsText(e) || IsLineBreak(e) || dynamic_cast<const TTabElement*>(e) != nullptr ||
         dynamic_cast<const TCustomGraphicElement*>(e) != nullptr;
}

// The index before the last character users see in text: a letter with its
// marks, an emoji sequence and a flag go whole.
int IndexBeforeLastCharacter(const std::u16string& text) {
  return static_cast<int>(PreviousGraphemeBoundary(text, text.size()));
}

}  // namespace

// Returns false when there is nowhere to go: in an empty document or at index 0 of the first
// element. With collapse false the selection is left as it is.
bool TKestRichEditorBase::CharLeft(bool collapse) {
  bool moved = false;
  if (FCaret.Element == nullptr && !IsEmpty()) {
    FCaret.MoveTo(FirstElement(), 0);
    CaretToSelection();
    moved = true;
  }
  if (TREElement* element = FCaret.Element) {
    FCaret.EndOfLine = false;
    const int index = FCaret.CharIndex();
    if (index <= 0) {
      int at = IndexOfElement(element);
      if (at > 0) {
        // Steps back at least one element and then past those that are no caret stop. The first
        // element ends the walk even if it is not one.
        do {
          --at;
          FCaret.Element = ElementAt(at);
        } while (at > 0 && !IsCaretStop(FCaret.Element));
        TREElement* stop = FCaret.Element;
        // The end of the previous run is the same place as the start of this one, so the caret
        // goes one character further: from index 0 of "de" after "abc" it lands on index 2 of
        // "abc".
        FCaret.SetCharIndex(IsText(stop) ? IndexBeforeLastCharacter(stop->Text) : 0);
        DoRefresh();
        moved = true;
      }
    } else if (IsText(element)) {
      const std::u16string& text = element->Text;
      // The index may exceed the text's size, so it is limited before the boundary search.
      const size_t before = std::min(static_cast<size_t>(index), text.size());
      FCaret.SetCharIndex(static_cast<int>(PreviousGraphemeBoundary(text, before)));
      DoRefresh();
      moved = true;
    } else {
      if (IsLineBreak(element) || dynamic_cast<const TGraphicElement*>(element) != nullptr) FCaret.SetCharIndex(0);
      DoRefresh();
      moved = true;
    }
  }
  if (collapse) CaretToSelection();
  return moved;
}

}  // namespace kest
