// Hit testing: the element, character and word under a point in content
// coordinates, from the positions the last paint recorded. Text is walked
// in the pieces layout breaks lines at, and a hit lands between the
// characters users see (grapheme clusters), never inside one.
#include <algorithm>
#include <optional>

#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/LineSegments.h"
#include "editor/engine/Rounding.h"
#include "editor/engine/TextBoundaries.h"

namespace kest {

bool TKestRichEditorBase::XYToElement(int x, int y, TREElement*& element) {
  element = nullptr;
  const int count = ElementCount();
  bool laidOutSeen = false;
  int stop = -1;
  // The walk starts a line above the line at y, found in the line table;
  // nothing before it can be the element under the point.
  int first = 0;
  if (FLayoutEdit != nullptr) FLayoutEdit->Flush();
  // A point below the lines laid out so far (a page key moves there before
  // the paint) lays out as far as the point first.
  if (!FLineTable.Empty() && !LayoutComplete() && FLineTable.LastValid().Y + FLineTable.LastValid().Height <= y)
    ExtendLayout(y);
  if (FLineTable.HasEstimate() && FLineTable.LineAtY(y) == 0) (void)ResolveEstimate();
  if (!FLineTable.Empty()) {
    // The positions read below are those of the present layout, wherever
    // the last paint was.
    RecordLinesAt(y);
    size_t line = std::min(FLineTable.LineAtY(y), FLineTable.Valid() - 1);
    if (line > 0) --line;
    first = FLineTable[line].Start.Index;
  }
  for (int i = first; i < count && stop < 0; ++i) {
    const TREElement* e = ElementAt(i);
    const int ex = e->XY.X;
    const int ey = e->XY.Y;
    // On element i's line (its first pixel row included), left of where it
    // begins: the element before.
    if (i > 0 && x < ex && ey <= y && y < ey + e->LH) {
      stop = i - 1;
      break;
    }
    if (ey > 0) laidOutSeen = true;
    if (i > 0 && y < ey) {
      stop = i - 1;
      // Above a list item: the paragraph before its break.
      if (i > 1 && dynamic_cast<const TBulletElement*>(e) && dynamic_cast<const TLineBreakElement*>(ElementAt(i - 1)))
        stop = i - 2;
      break;
    }
    // Never laid out: it lies below the painted area.
    if (laidOutSeen && ey == 0) stop = i - 1;
  }
  element = stop >= 0 ? ElementAt(stop) : LastElement();
  if (dynamic_cast<const TBulletEnd*>(element)) element = PreviousElement(element);
  return element != nullptr;
}

namespace {

// Where a right-aligned or centred element's new line starts: the pieces of
// text from its start that fit the line, measured as layout does.
int AlignedLineStart(TKestRichEditorBase& editor, TCanvas& canvas, const TREElement& element,
                     std::u16string_view text, const TREElement* next, int limit, int rightIndent) {
  int width = editor.GetLeftMargin();
  bool allFit = true;
  for (TLineSegmentWalker pieces(text); !pieces.AtEnd();) {
    const int pieceWidth = editor.MeasureText(canvas, &element, std::u16string(pieces.Next())).Width;
    if (width + pieceWidth >= limit) {
      allFit = false;
      break;
    }
    width += pieceWidth;
  }
  if (allFit && next != nullptr) width = editor.LayoutLineWidth() + width - rightIndent - next->XY.X;
  const int start = Round(editor.LayoutLineWidth() - rightIndent - width - 1);
  return element.Style().Alignment == taRightJustify ? start + editor.GetLeftMargin() : start / 2 + editor.GetLeftMargin();
}

struct TRememberedHit {
  int X;
  int Y;
  int Chars;
  std::u16string Word;
};

}  // namespace

int TKestRichEditorBase::XYToChar(int x, int y, TREElement* element, int& cx, int& cy) {
  if (!dynamic_cast<TTextElement*>(element)) return -1;
  TCanvas* canvas = Canvas();
  if (canvas == nullptr) return -1;
  // The words still to walk, viewed in place: a long run costs time in its
  // length.
  std::u16string holder;
  std::u16string_view rest = DisplayTextView(*element, holder);
  const int length = static_cast<int>(rest.size());
  const TREElement* next = ElementAt(IndexOfElement(element) + 1);
  const int rightIndent = Round(element->RightIndent() * DPIratio);
  // Lines break where layout broke them: at the layout width, not the wider
  // scrolling width a word wider than the view leaves.
  const int limit = LayoutLineWidth() - rightIndent;
  const bool aligned = element->Style().Alignment == taRightJustify || element->Style().Alignment == taCenter;
  int px = element->XY.X;
  int py = element->XY.Y;
  const int bottom = element->XYE.Y;
  int lineHeight = element->LH;
  int chars = 0;
  std::optional<TRememberedHit> remembered;
  const int lineStart = element->LeftIndent() + GetLeftMargin();

  // The characters of a piece that x passes, ending between clusters.
  const auto charsTo = [&](const std::u16string& piece, int width) {
    const auto n = static_cast<size_t>(std::clamp(GetCharsInWidth(element, piece, width), 0, int(piece.size())));
    return static_cast<int>(GraphemeStartAtOrBefore(piece, n));
  };
  TLineSegmentWalker pieces(rest);
  bool lineEndsInSpace = false;
  for (std::u16string_view piece = pieces.Next(); !pieces.AtEnd(); piece = pieces.Next()) {
    const int len = static_cast<int>(piece.size());
    const std::u16string word(piece);
    const TTextMeasure m = MeasureText(*canvas, element, word);
    // The word starts a new line, unless it starts one already: a word
    // wider than the line stays on it, as layout keeps it, and trailing
    // spaces hang past the line's end.
    const bool wraps = px + m.Width >= limit && px > lineStart &&
                       (VisibleLength(piece) == piece.size() ||
                        px + MeasureText(*canvas, element, word.substr(0, VisibleLength(piece))).Width >= limit);
    if (wraps) {
      px = lineStart;
      // Past the last word of the line just ended: before its closing space.
      if (py <= y && y <= py + lineHeight) {
        cx = px;
        cy = py;
        return chars - (lineEndsInSpace ? 1 : 0);
      }
      if (aligned) px = AlignedLineStart(*this, *canvas, *element, rest, next, limit, rightIndent);
      py += lineHeight;
      lineHeight = m.Height;
    }
    const bool acrossWord = px <= x && x < px + m.Width;
    if (acrossWord && py <= y && y <= bottom + lineHeight) remembered = TRememberedHit{px, py, chars, word};
    if (acrossWord && py <= y && y <= py + lineHeight) {
      const int n = charsTo(word, x - px);
      cx = px + GetCharOffsetWidth(word, n);
      cy = py;
      return chars + n;
    }
    chars += len;
    px += m.Width;
    lineEndsInSpace = piece.back() == u' ';
    rest.remove_prefix(static_cast<size_t>(len));
  }

  int result = -1;
  if (rest.empty()) return result;
  // The last piece, which has no trailing space.
  const std::u16string last(rest);
  const TTextMeasure m = MeasureText(*canvas, element, last + u" ");
  if (px + m.Width > limit) {
    // Right of the line the last piece leaves: before that line's closing
    // space, as for any other line.
    if (px > lineStart && py <= y && y <= py + lineHeight) {
      cx = px;
      cy = py;
      return chars - (lineEndsInSpace ? 1 : 0);
    }
    px = GetLeftMargin();
    if (py <= y && y <= bottom + element->LH) {
      cy = py;
      cx = GetLeftMargin();
      if (next == nullptr && GetLeftMargin() + m.Width < x) {
        cx = GetLeftMargin() + m.Width;
        chars += static_cast<int>(rest.size());
      }
      result = chars;
      if (px + m.Width < x) return result;
    }
    if (aligned) px = AlignedLineStart(*this, *canvas, *element, rest, nullptr, limit, rightIndent);
    py += element->LH;
  }
  if (px <= x && x < px + m.Width && py <= y && y <= bottom + element->LH) {
    const int n = charsTo(last, x - px);
    cx = px + GetCharOffsetWidth(last, n);
    result = chars + n;
  } else if (x >= px + m.Width && result == -1) {
    result = length;
  } else if (remembered) {
    const int n = charsTo(remembered->Word, x - remembered->X);
    cx = remembered->X + GetCharOffsetWidth(remembered->Word, n);
    cy = remembered->Y;
    result = remembered->Chars + n;
  }
  return result;
}

std::u16string TKestRichEditorBase::XYToWord(int x, int y, TREElement* element) {
  if (!dynamic_cast<TTextElement*>(element)) return {};
  TCanvas* canvas = Canvas();
  if (canvas == nullptr) return {};
  std::u16string_view rest = element->Text;
  int px = element->XY.X;
  int py = element->XY.Y;
  const int h = element->LH;
  const int limit = LayoutLineWidth() - Round(element->RightIndent() * DPIratio);
  for (size_t space = rest.find(u' '); space != std::u16string_view::npos; space = rest.find(u' ')) {
    const std::u16string word(rest.substr(0, space + 1));
    const int width = MeasureText(*canvas, element, word).Width;
    if (px + width > limit) {
      px = GetLeftMargin() + element->LeftIndent();
      py += h;
    }
    if (px < x && x < px + width && py < y && y < py + h) return word;
    px += width;
    rest.remove_prefix(space + 1);
  }
  if (rest.empty()) return {};
  std::u16string last(rest);
  const int width = MeasureText(*canvas, element, last).Width;
  return px < x && x < px + width && py < y && y < py + h ? last : std::u16string();
}

std::u16string TKestRichEditorBase::XYToWord(int x, int y) {
  TREElement* element = nullptr;
  return XYToElement(x, y, element) ? XYToWord(x, y, element) : std::u16string();
}

}  // namespace kest
