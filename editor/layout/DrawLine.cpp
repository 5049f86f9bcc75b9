// The walk along one laid-out line: records every element's position, line
// height and share of the selection, finds the caret and, when drawing,
// hands each word, bullet, rule and picture to the drawing operations.
#include <string>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/LineSegments.h"
#include "editor/engine/Rounding.h"

namespace kest {

namespace {
// Class tests by kind flag: a layout pass makes several per element.
template <class T>
T* As(TREElement* e, uint8_t kind) {
  return e->HasKind(kind) ? static_cast<T*>(e) : nullptr;
}
}  // namespace

void TKestRichEditorBase::DrawLine(TCanvas& canvas, int x, bool doDraw, int maxSub, int maxDescent, int lineHeight,
                                   int limit, int wordIndex, int elementIndex, int y, int endIndex, int endWord,
                                   int wordOffset) {
  const int count = ElementCount();
  if (elementIndex < 0 || elementIndex >= count) return;
  // Rendering to another canvas records positions without the scroll offset.
  const TPoint topLeft = FRenderPass ? TPoint{} : TopLeft();
  const int tlx = topLeft.X;
  const int tly = topLeft.Y;
  auto leftIndent = [this](const TREElement* e) { return Round(e->LeftIndent() * DPIratio); };
  auto rightIndent = [this](const TREElement* e) { return Round(e->RightIndent() * DPIratio); };
  auto place = [&](TREElement* e, int charOffset, int caretY, int caretX) {
    PlaceCaret(canvas, e, doDraw, charOffset, u" ", maxSub, maxDescent, lineHeight, caretY, caretX);
  };

  int index = elementIndex;
  TREElement* e = ElementAt(index);
  const TAlignment lineAlignment = e->Style().Alignment;
  TREElement* s = e;
  if (wordIndex == 0 && IsListEnd(e) && index + 1 < count) s = ElementAt(index + 1);
  if (wordIndex == 0) {
    s->XY = {x + s->LeftIndent() + tlx, y + tly};
    e->LH = lineHeight;
  }
  int runX = x + leftIndent(s);
  int offset = 0;
  int wordNo = wordIndex;
  // The words of the current element still to walk, by position.
  std::u16string holder;
  TLineSegmentWalker words({});
  if (IsText(e)) {
    const std::u16string_view text = DisplayTextView(*e, holder);
    if (wordIndex > 0) offset = wordOffset >= 0 ? wordOffset : static_cast<int>(SkipLineSegmentsOffset(text, wordIndex));
    words = TLineSegmentWalker(text, static_cast<size_t>(offset));
    offset = static_cast<int>(words.Position());
  }
  bool fresh = true;

  struct {
    TREElement* Element = nullptr;
    int X = 0;
    int Y = 0;
    std::u16string Word;
    int Offset = 0;
  } candidate;

  auto markSelection = [&](TREElement* el, int at) {
    el->Selected = false;
    if (FPaintFromIndex < 0 || at < FPaintFromIndex || at > FPaintToIndex) return;
    el->Selected = true;
    el->SelFrom = el == FPaintSelection.FromElement() ? FPaintSelection.FromChar() : -1;
    el->SelTo = el == FPaintSelection.ToElement() ? FPaintSelection.ToChar() : -1;
  };

  for (;;) {
    markSelection(e, index);
    const bool isCaretElement = e == FCaret.Element;
    if ((IsBullet(e) || IsListEnd(e)) && isCaretElement) place(e, 0, y + tly, runX + tlx);

    if (IsListStart(e)) {
      runX = x + leftIndent(e);
      if (isCaretElement) place(e, 0, y + tly, runX + tlx);
    } else if (IsLineBreak(e)) {
      const bool single = e == FPaintSelection.FromElement() && e == FPaintSelection.ToElement();
      if (doDraw && e->Selected && !FHideSelection && !single) DrawBreakSelection(canvas, runX, e, y);
      if (isCaretElement) {
        if (FCaret.CharIndex() == 0) {
          place(e, 0, y + tly, runX + tlx);
        } else {
          // After the break the caret stands at the start of the next line.
          int nextX = 0;
          switch (e->Style().Alignment) {
            case taLeftJustify: nextX = GetLeftMargin() + e->LeftIndent(); break;
            case taRightJustify: nextX = limit - e->RightIndent(); break;
            case taCenter: nextX = (limit - e->RightIndent()) / 2; break;
          }
          place(e, 0, y + lineHeight + tly, nextX);
          FCaret.NextLine = true;
        }
      }
      e->XYE = {e->LeftIndent() + tlx, y + lineHeight + tly};
      if (doDraw && e->CN() == u"TLineElement")
        DrawElement(canvas, e, false, 0, u"", maxSub, maxDescent, lineHeight, limit - rightIndent(e), y, x);
      break;
    } else if (auto* bullet = As<TBulletElement>(e, kKindBullet)) {
      int w = bullet->Size().cx;
      if (bullet->Type < btNumber) w = MeasureText(canvas, e, u"W").Width;
      // The bullet hangs in the indent, ending 2 pixels left of the text.
      if (doDraw)
        DrawElement(canvas, e, false, offset, u"", maxSub, maxDescent, lineHeight, limit - rightIndent(e), y,
                    runX - w - 2);
    } else if (auto* graphic = As<TCustomGraphicElement>(e, kKindGraphic)) {
      if (isCaretElement) place(e, FCaret.CharIndex(), y + tly, runX + tlx);
      const int w = Round(graphic->Size().cx * DPIratio * ZoomFactor);
      graphic->DPIratio = DPIratio;
      if (doDraw)
        DrawElement(canvas, e, false, offset, u"", maxSub, maxDescent, lineHeight, limit - rightIndent(e), y, runX);
      runX += w;
    } else if (IsTab(e)) {
      // Tab stops are content positions.
      const int stop = NextTabStop(runX + tlx) - tlx;
      if (isCaretElement) place(e, 0, y + tly, FCaret.CharIndex() != 0 ? stop + tlx : runX + tlx);
      runX = stop;
      e->XYE = {stop + tlx, y + lineHeight + tly};
    }

    const std::u16string word(words.Next());
    if (auto* run = As<TTextElement>(e, kKindText)) {
      // The line ends where CalcLine ended it, so the two walks always hold
      // the same words; the first word of a line is always drawn.
      if (!fresh && index == endIndex && wordNo == endWord) break;
      const TTextMeasure m = MeasureText(canvas, e, word);
      run->TextWidth = m.Width;
      run->TextHeight = m.Height;
      if (doDraw) {
        // The extra space keeps the run's background continuous to the next word.
        if (!words.AtEnd())
          DrawElement(canvas, e, true, offset, word + u" ", maxSub, maxDescent, lineHeight, limit - rightIndent(e),
                      y, runX);
        else
          DrawElement(canvas, e, false, offset, word, maxSub, maxDescent, lineHeight, limit - rightIndent(e), y,
                      runX);
      }
      const int c = FCaret.CharIndex();
      const int length = static_cast<int>(word.size());
      // A later word of the line replaces an earlier one: a caret on a word
      // boundary goes to the start of the following word.
      if (isCaretElement && ((offset <= c && c <= offset + length) || (c == -1 && offset == 0)))
        candidate = {e, runX, y, word, c - offset};
      runX += m.Width;
      fresh = false;
      ++wordNo;
    }
    offset += static_cast<int>(word.size());
    if (!words.AtEnd()) continue;

    // The element is finished.
    offset = 0;
    e->XYE = {runX + tlx, y + lineHeight + tly};
    ++index;
    wordNo = 0;
    fresh = false;
    if (index >= count || (index == endIndex && endWord == 0)) break;
    e = ElementAt(index);
    // A change of paragraph alignment ends a line even without a break.
    if (IsText(e) && e->Style().Alignment != lineAlignment) break;
    e->XY = {runX + tlx, y + tly};
    e->LH = lineHeight;
    if (IsListEnd(e)) {
      markSelection(e, index);
      if (e == FCaret.Element) {
        if (FCaret.CharIndex() != 0) place(e, 0, y + lineHeight + tly, GetLeftMargin());
        else place(e, 0, y + tly, runX + tlx);
      }
      e->XYE = {runX + tlx, y + lineHeight + tly};
      break;
    }
    words = IsText(e) ? TLineSegmentWalker(DisplayTextView(*e, holder)) : TLineSegmentWalker({});
  }

  // A caret at the very start of a line's first word with EndOfLine set
  // stays where the previous line put it.
  if (candidate.Element != nullptr && (!FCaret.EndOfLine || candidate.Offset != 0))
    PlaceCaret(canvas, candidate.Element, doDraw, candidate.Offset, candidate.Word, maxSub, maxDescent, lineHeight,
               candidate.Y + tly, candidate.X + tlx);
}

}  // namespace kest
