// Placing the caret for a click: the element under the point decides where
// the caret goes, or, in a test, whether the point lies in the selection.
#include <algorithm>

#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/Rounding.h"

namespace kest {

namespace {

// The element after element, passing list markers and bullets.
TREElement* NextSkippingListStarts(const TKestRichEditorBase& editor, const TREElement* element) {
  // ElementAt gives null past the last element, which ends the walk, so the result is null when
  // only list starts follow.
  TREElement* next = editor.ElementAt(editor.IndexOfElement(element) + 1);
  while (next != nullptr && (dynamic_cast<TBulletStart*>(next) || dynamic_cast<TBulletElement*>(next)))
    next = editor.ElementAt(editor.IndexOfElement(next) + 1);
  return next;
}

// Whether index lies in the selected part of a text element.
bool InSelectedPart(const TREElement& element, int index) {
  if (!element.Selected) return false;
  // Both ends are inclusive and -1 leaves its side open: with SelFrom 3 and SelTo 7, indexes 3 and
  // 7 are inside, 2 and 8 are not. Equal ends make an empty range.
  return !((element.SelFrom != -1 && index < element.SelFrom) || (element.SelTo != -1 && index > element.SelTo) ||
           element.SelFrom == element.SelTo);
}

}  // namespace

void TKestRichEditorBase::XYToCaret(double x, double y, bool testSelection, bool& isSelected) {
  XYToCaret(Round(x), Round(y), testSelection, isSelected);
}

// With testSelection set the caret stays put: each branch either answers through isSelected or
// returns before a move. Without it isSelected stays false.
void TKestRichEditorBase::XYToCaret(int x, int y, bool testSelection, bool& isSelected) {
  isSelected = false;
  TCaret& caret = Caret();
  TSelection& selection = Selection();
  const TREElement* oldCaretElement = caret.Element;
  const int oldCaretIndex = caret.CharIndex();
  const TREElement* oldFrom = selection.FromElement();
  const TREElement* oldTo = selection.ToElement();
  const int oldFromChar = selection.FromChar();
  const int oldToChar = selection.ToChar();

  if (x < 0) x = 2;
  if (y < 0) y = 2;
  const TPoint offset = TopLeft();
  const int cx = x + offset.X;
  // Above the first line counts as on it.
  const int cy = std::max(y + offset.Y, GetTopMargin());
  // Moves the caret and collapses the selection onto it.
  const auto moveCaret = [&](TREElement* element, int index, bool refresh) {
    caret.MoveTo(element, index);
    CaretToSelection();
    if (refresh) DoRefresh();
  };

  TREElement* element = nullptr;
  if (!XYToElement(cx, cy, element)) {
    if (testSelection) return;
    caret.MoveTo(nullptr, 0);
    DoRefresh();
  } else if (dynamic_cast<TTextElement*>(element)) {
    // Layout resets XYE to {0, 0}, so that value counts as no recorded end and the characters are
    // searched. With a recorded end, a point at or below XYE.Y takes the end of the text
    // unsearched.
    if (cy < element->XYE.Y || element->XYE == TPoint{}) {
      int charX = 0;
      int charY = 0;
      int index = XYToChar(cx, cy, element, charX, charY);
      // An index of -1 means no character was hit. At or left of the element's start it becomes 0;
      // otherwise, below XY.Y + LH or right of the end, it becomes the text length. If neither
      // applies, the caret does not move.
      if (index == -1 && cx <= element->XY.X) index = 0;
      if (index == -1 && (element->XY.Y + element->LH < cy || cx > element->XYE.X)) index = element->TextLength();
      if (index >= 0) {
        if (testSelection) {
          isSelected = InSelectedPart(*element, index);
        } else {
          caret.EndOfLine = false;
          moveCaret(element, index, true);
        }
      }
    } else if (!testSelection) {
      moveCaret(element, element->TextLength(), true);
    }
  } else if (dynamic_cast<TCustomGraphicElement*>(element)) {
    // A graphic is selected as a whole. For a click its middle decides: with XY.X 100 and width
    // 40, cx 120 gives index 0 and 121 gives 1.
    if (testSelection) isSelected = element->Selected;
    else moveCaret(element, cx > element->XY.X + element->Size().cx / 2 ? 1 : 0, true);
  } else if (testSelection) {
    return;
  } else if (dynamic_cast<TTabElement*>(element)) {
    caret.MoveTo(element, cx < element->XY.X + element->Size().cx / 2 ? 0 : 1);
  } else if (dynamic_cast<TLineBreakElement*>(element)) {
    caret.MoveTo(element, 0);
    if (element->XY.Y + element->LH < cy) {  // below the break's line
      // The click belongs to the line below, so the caret goes to the start of the next element.
      // Where that is another break, or nothing, it stands behind this break instead, at index 1.
      TREElement* next = NextSkippingListStarts(*this, element);
      if (next == nullptr || dynamic_cast<TLineBreakElement*>(next)) caret.SetCharIndex(1);
      else caret.MoveTo(next, 0);
    }
    CaretToSelection();
    DoRefresh();
  } else if (dynamic_cast<TBulletElement*>(element)) {
    caret.EndOfLine = false;
    moveCaret(element, 1, false);
  } else if (dynamic_cast<TBulletEnd*>(element)) {
    TREElement* previous = PreviousElement(element);
    if (dynamic_cast<TTextElement*>(previous)) {
      caret.EndOfLine = false;
      moveCaret(previous, static_cast<int>(previous->DisplayText().size()), true);
    } else {
      moveCaret(element, 0, true);
    }
  } else if (dynamic_cast<TBulletStart*>(element)) {
    TREElement* next = ElementAt(IndexOfElement(element) + 1);
    if (dynamic_cast<TBulletElement*>(next)) {
      caret.EndOfLine = false;
      moveCaret(next, 1, true);
    } else {
      moveCaret(element, 0, true);
    }
  }

  if (testSelection) return;
  if (caret.Element != oldCaretElement || caret.CharIndex() != oldCaretIndex) DoCaretChanged();
  // Compared apart from the caret, because a click where the caret already stands can still
  // collapse a selection.
  if (selection.FromElement() != oldFrom || selection.ToElement() != oldTo || selection.FromChar() != oldFromChar ||
      selection.ToChar() != oldToChar)
    DoSelectionChanged();
}

}  // namespace kest
