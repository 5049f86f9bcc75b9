// The paint pass: lays out the visible lines again, walks them with drawing
// on, and records the caret; also the walk that only locates the caret.
#include <algorithm>

#include "editor/engine/KestRichEditorBase.h"

namespace kest {

void TKestRichEditorBase::NormalizePaintSelection() {
  TREElement* from = FSelection.FromElement();
  TREElement* to = FSelection.ToElement();
  int fromChar = FSelection.FromChar();
  int toChar = FSelection.ToChar();
  int fromIndex = IndexOfElement(from);
  int toIndex = IndexOfElement(to);
  if (toIndex < fromIndex || (from == to && toChar < fromChar)) {
    std::swap(from, to);
    std::swap(fromChar, toChar);
    std::swap(fromIndex, toIndex);
  }
  FPaintSelection.SetFrom(from, fromChar);
  FPaintSelection.SetTo(to, toChar);
  const bool both = fromIndex >= 0 && toIndex >= 0;
  FPaintFromIndex = both ? fromIndex : -1;
  FPaintToIndex = both ? toIndex : -1;
}

void TKestRichEditorBase::PaintDocument() {
  TCanvas* canvas = PrepareBuffer();
  if (canvas == nullptr) return;
  DrawBackground(*canvas);
  const TPoint topLeft = TopLeft();
  NormalizePaintSelection();
  FCaret.XY = {-10, -1000};  // not placed until the walk meets the caret
  const int maxWidth = GetMaxLineWidth();
  const int count = ElementCount();

  int index = 0;
  int word = 0;
  int y = GetTopMargin();
  int x0 = 0;
  if (FPaintClip) {
    // Start at the first line that reaches into the view, found from the
    // records of the last pass: pass over elements whose last line ends
    // above the view, then back up to the element that starts its line
    // (one whose top is the bottom of its predecessor's last line), so a
    // partly visible top line and a run wrapping into the view are painted.
    auto bottom = [](const TREElement* e) { return e->XYE.Y != 0 ? e->XYE.Y : e->XY.Y + e->LH; };
    while (index < count) {
      const TREElement* e = ElementAt(index);
      if (e->XY.Y == 0 || bottom(e) > topLeft.Y) break;
      ++index;
    }
    if (index == count && index > 0) --index;
    while (index > 0 && ElementAt(index)->XY.Y != 0 && ElementAt(index - 1)->XY.Y != 0 &&
           bottom(ElementAt(index - 1)) != ElementAt(index)->XY.Y)
      --index;
    if (index < count && ElementAt(index)->XY.Y != 0) {
      y = ElementAt(index)->XY.Y;
      x0 = ElementAt(index)->XY.X;
    } else {
      index = 0;
    }
  }
  FCaret.NextLine = false;

  bool first = true;
  while (index < count) {
    const TLineInfo info = CalcLine(*canvas, first ? x0 : 0, index, word, maxWidth, y);
    first = false;
    const int x = LineStartX(info, maxWidth);
    if (FCaret.NextLine) {
      FCaret.XY.Y = y;
      FCaret.LH = info.Height;
      FCaret.NextLine = false;
    }
    const bool visible = y - topLeft.Y < Height() && y - topLeft.Y + info.Height >= 0;
    if (!FPaintClip || visible)
      DrawLine(*canvas, x - topLeft.X, true, info.MaxSubOffset, info.MaxDescent, info.Height, maxWidth, word, index,
               y - topLeft.Y, info.EndIndex, info.EndWord);
    y += info.Height;
    if (FPaintClip && y - topLeft.Y > Height()) break;
    // CalcLine always moves on; should a line come back empty, pass over
    // its element rather than paint the same line forever.
    const bool stuck = info.EndIndex == index && info.EndWord == word;
    index = stuck ? index + 1 : info.EndIndex;
    word = stuck ? 0 : info.EndWord;
  }

  if (FCaret.Element == nullptr && (count == 0 || FCaret.CharIndex() == 0)) {
    const std::u16string probe(kHeightProbe);
    const int height = MeasureText(*canvas, nullptr, probe).Height;
    const int descent = GetTextDescent(*canvas, nullptr);
    PlaceCaret(*canvas, nullptr, true, 0, u"", 0, descent, height, GetTopMargin(), GetLeftMargin());
  }
  DrawPageMargins(*canvas);
  if (FCaret.NextLine) {
    // A break was the last thing painted: the caret's line below it has the
    // break's default height.
    FCaret.LH = GetDefaultLineHeight(FCaret.Element);
    FCaret.NextLine = false;
  }
  PaintBuffer();
}

int TKestRichEditorBase::LocateCaretWalk() {
  TCanvas* canvas = Canvas();
  if (canvas == nullptr) return 0;
  NormalizePaintSelection();
  const TPoint topLeft = TopLeft();
  const int maxWidth = GetMaxLineWidth();
  const int count = ElementCount();
  int y = GetTopMargin();
  int index = 0;
  int word = 0;
  int height = 0;
  while (index < count && FCaret.XY.X == -1) {
    const TLineInfo info = CalcLine(*canvas, 0, index, word, maxWidth, -1);
    const int x = LineStartX(info, maxWidth);
    DrawLine(*canvas, x - topLeft.X, false, info.MaxSubOffset, info.MaxDescent, info.Height, maxWidth, word, index,
             y - topLeft.Y, info.EndIndex, info.EndWord);
    y += info.Height;
    height = info.Height;
    const bool stuck = info.EndIndex == index && info.EndWord == word;
    index = stuck ? index + 1 : info.EndIndex;
    word = stuck ? 0 : info.EndWord;
  }
  return height;
}

}  // namespace kest
