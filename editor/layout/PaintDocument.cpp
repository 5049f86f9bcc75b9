// The paint pass: lays out the visible lines again, walks them with drawing
// on, and records the caret; also the walk that only locates the caret.
#include <algorithm>

#include "editor/engine/KestRichEditorBase.h"

namespace kest {

namespace {
// Keeps where the caret was recorded across a walk that only records
// element positions: finding the caret is the paint's or the caret walk's.
class TKeptCaretPlace {
 public:
  explicit TKeptCaretPlace(TCaret& caret)
      : FCaret(caret),
        FXY(caret.XY),
        FLH(caret.LH),
        FDescent(caret.Descent),
        FBaseLine(caret.BaseLine),
        FNextLine(caret.NextLine) {}
  ~TKeptCaretPlace() {
    FCaret.XY = FXY;
    FCaret.LH = FLH;
    FCaret.Descent = FDescent;
    FCaret.BaseLine = FBaseLine;
    FCaret.NextLine = FNextLine;
  }
  TKeptCaretPlace(const TKeptCaretPlace&) = delete;
  TKeptCaretPlace& operator=(const TKeptCaretPlace&) = delete;

 private:
  TCaret& FCaret;
  TPoint FXY;
  int FLH;
  int FDescent;
  int FBaseLine;
  bool FNextLine;
};
}  // namespace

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
  // A layout setting changed through its field: lay out again first.
  if (CheckLayoutSettings()) UpdateLayoutSize();
  TCanvas* canvas = PrepareBuffer();
  if (canvas == nullptr) return;
  DrawBackground(*canvas);
  const TPoint topLeft = TopLeft();
  NormalizePaintSelection();
  FCaret.XY = {-10, -1000};  // not placed until the walk meets the caret
  // Lines break at the layout width, as the line table has them; a word
  // wider than the view overflows its line and widens only the scroll range.
  const int maxWidth = LayoutLineWidth();
  const int count = ElementCount();

  TLineStart at;
  int y = GetTopMargin();
  if (FPaintClip) {
    // Start at the first line that reaches into the view, found in the line
    // table (laid out as far as the view's bottom first).
    if (FLayoutEdit != nullptr) FLayoutEdit->Flush();
    ExtendLayout(topLeft.Y + Height());
    // Scrolled into the part a width change left estimated: lay it out.
    if (FLineTable.HasEstimate() && FLineTable.LineAtY(topLeft.Y) == 0) {
      (void)ResolveEstimate();
      ExtendLayout(topLeft.Y + Height());
    }
    if (!FLineTable.Empty()) {
      const size_t first = std::min(FLineTable.LineAtY(topLeft.Y), FLineTable.Valid() - 1);
      at = FLineTable[first].Start;
      y = FLineTable[first].Y;
      if (at.Word > 0) RecordRunStart(*canvas, at.Index, maxWidth);
    }
  }
  FCaret.NextLine = false;

  bool pastView = false;
  while (at.Index < count) {
    const TLineInfo info = CalcLine(*canvas, 0, at, maxWidth, y);
    const int x = LineStartX(info, maxWidth);
    if (FCaret.NextLine) {
      FCaret.XY.Y = y;
      FCaret.LH = info.Height;
      FCaret.NextLine = false;
    }
    const bool visible = y - topLeft.Y < Height() && y - topLeft.Y + info.Height >= 0;
    if (pastView) {
      // The line below the view is walked without drawing, so hit testing
      // there meets the positions of this layout.
      const TKeptCaretPlace kept(FCaret);
      DrawLine(*canvas, x - topLeft.X, false, info.MaxSubOffset, info.MaxDescent, info.Height, maxWidth, at.Word,
               at.Index, y - topLeft.Y, info.EndIndex, info.EndWord, at.Offset);
    } else if (!FPaintClip || visible) {
      DrawLine(*canvas, x - topLeft.X, true, info.MaxSubOffset, info.MaxDescent, info.Height, maxWidth, at.Word,
               at.Index, y - topLeft.Y, info.EndIndex, info.EndWord, at.Offset);
    }
    y += info.Height;
    at = NextLineStart(at, info);
    if (pastView) break;
    if (FPaintClip && y - topLeft.Y > Height()) pastView = true;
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

void TKestRichEditorBase::RecordRunStart(TCanvas& canvas, int index, int maxWidth) {
  const size_t line = FLineTable.LineOfElement(index);
  const TLaidLine& l = FLineTable[line];
  if (l.Estimated || (l.Start.Index == index && l.Start.Word > 0)) return;
  const TPoint topLeft = TopLeft();
  const TKeptCaretPlace kept(FCaret);
  const TLineInfo info = CalcLine(canvas, 0, l.Start, maxWidth, -1);
  DrawLine(canvas, LineStartX(info, maxWidth) - topLeft.X, false, info.MaxSubOffset, info.MaxDescent, info.Height,
           maxWidth, l.Start.Word, l.Start.Index, l.Y - topLeft.Y, info.EndIndex, info.EndWord, l.Start.Offset);
}

void TKestRichEditorBase::RecordLinesAt(int y) {
  TCanvas* canvas = Canvas();
  if (canvas == nullptr || FLineTable.Empty()) return;
  NormalizePaintSelection();
  const TPoint topLeft = TopLeft();
  const int maxWidth = LayoutLineWidth();
  const size_t line = std::min(FLineTable.LineAtY(y), FLineTable.Valid() - 1);
  // The whole paragraph at y and the lines beside it: a run's records on
  // its first and last lines tell where its text starts and ends.
  size_t first = line > 0 ? line - 1 : 0;
  while (first > 0 && !FLineTable[first].StartsParagraph) --first;
  size_t last = std::min(line + 1, FLineTable.Valid() - 1);
  while (last + 1 < FLineTable.Valid() && !FLineTable[last].StartsParagraph) ++last;
  const TKeptCaretPlace kept(FCaret);
  for (size_t i = first; i <= last; ++i) {
    const TLaidLine l = FLineTable[i];
    if (l.Estimated) continue;
    if (i == first && l.Start.Word > 0) RecordRunStart(*canvas, l.Start.Index, maxWidth);
    const TLineInfo info = CalcLine(*canvas, 0, l.Start, maxWidth, -1);
    DrawLine(*canvas, LineStartX(info, maxWidth) - topLeft.X, false, info.MaxSubOffset, info.MaxDescent, info.Height,
             maxWidth, l.Start.Word, l.Start.Index, l.Y - topLeft.Y, info.EndIndex, info.EndWord, l.Start.Offset);
  }
}

int TKestRichEditorBase::LocateCaretWalk() {
  TCanvas* canvas = Canvas();
  if (canvas == nullptr) return 0;
  NormalizePaintSelection();
  const TPoint topLeft = TopLeft();
  const int maxWidth = LayoutLineWidth();
  const int count = ElementCount();
  // The walk starts a line before the caret element's first line: a caret
  // at a line's start may stand at the end of the line before.
  TLineStart at;
  int y = GetTopMargin();
  const int caretIndex = IndexOfElement(FCaret.Element);
  if (FLayoutEdit != nullptr) FLayoutEdit->Flush();
  if (FLineTable.HasEstimate() && caretIndex < FLineTable[0].End.Index) (void)ResolveEstimate();
  ExtendLayout(-1, caretIndex);
  if (caretIndex > 0 && !FLineTable.Empty()) {
    size_t line = FLineTable.LineOfElement(caretIndex);
    while (line > 0 && FLineTable[line].Start.Index >= caretIndex - 1) --line;
    at = FLineTable[line].Start;
    y = FLineTable[line].Y;
    if (at.Word > 0) RecordRunStart(*canvas, at.Index, maxWidth);
  }
  int height = 0;
  while (at.Index < count && FCaret.XY.X == -1) {
    const TLineInfo info = CalcLine(*canvas, 0, at, maxWidth, -1);
    const int x = LineStartX(info, maxWidth);
    DrawLine(*canvas, x - topLeft.X, false, info.MaxSubOffset, info.MaxDescent, info.Height, maxWidth, at.Word,
             at.Index, y - topLeft.Y, info.EndIndex, info.EndWord, at.Offset);
    y += info.Height;
    height = info.Height;
    at = NextLineStart(at, info);
  }
  return height;
}

}  // namespace kest
