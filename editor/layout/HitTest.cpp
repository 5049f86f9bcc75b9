// Hit testing: the element, character and word under a point in content
// coordinates, from the positions the last paint recorded.
#include "HitTest.h"

#include <algorithm>
#include <optional>

#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/Rounding.h"

namespace kest {

int FirstWordLength(std::u16string_view text) noexcept {
  const auto isBlank = [](char16_t c) { return c <= u' '; };
  size_t begin = 0;
  while (begin < text.size() && isBlank(text[begin])) ++begin;
  size_t end = text.size();
  while (end > begin && isBlank(text[end - 1])) --end;
  const std::u16string_view trimmed = text.substr(begin, end - begin);
  const size_t space = trimmed.find(u' ');
  const int position = space == std::u16string_view::npos ? 0 : static_cast<int>(space) + 1;
  return std::max(0, position + static_cast<int>(begin));
}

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
  while (!text.empty()) {
    int len = FirstWordLength(text);
    if (len == 0) len = static_cast<int>(text.size());
    const int pieceWidth = editor.MeasureText(canvas, &element, std::u16string(text.substr(0, len))).Width;
    if (width + pieceWidth >= limit) {
      allFit = false;
      break;
    }
    width += pieceWidth;
    text.remove_prefix(static_cast<size_t>(len));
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

  for (int len = FirstWordLength(rest); len > 0; len = FirstWordLength(rest)) {
    const std::u16string word(rest.substr(0, static_cast<size_t>(len)));
    const TTextMeasure m = MeasureText(*canvas, element, word);
    // The word starts a new line, unless it starts one already: a word
    // wider than the line stays on it, as layout keeps it.
    if (px + m.Width >= limit && px > lineStart) {
      px = lineStart;
      // Past the last word of the line just ended: before its closing space.
      if (py <= y && y <= py + lineHeight) {
        cx = px;
        cy = py;
        return chars - 1;
      }
      if (aligned) px = AlignedLineStart(*this, *canvas, *element, rest, next, limit, rightIndent);
      py += lineHeight;
      lineHeight = m.Height;
    }
    const bool acrossWord = px <= x && x < px + m.Width;
    if (acrossWord && py <= y && y <= bottom + lineHeight) remembered = TRememberedHit{px, py, chars, word};
    if (acrossWord && py <= y && y <= py + lineHeight) {
      const int n = GetCharsInWidth(element, word, x - px);
      cx = px + GetCharOffsetWidth(word, n);
      cy = py;
      return chars + n;
    }
    chars += len;
    px += m.Width;
    rest.remove_prefix(static_cast<size_t>(len));
  }

  int result = -1;
  if (rest.empty()) return result;
  // The last piece, which has no trailing space.
  const std::u16string last(rest);
  const TTextMeasure m = MeasureText(*canvas, element, last + u" ");
  if (px + m.Width > limit) {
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
    const int n = GetCharsInWidth(element, last, x - px);
    cx = px + GetCharOffsetWidth(last, n);
    result = chars + n;
  } else if (x >= px + m.Width && result == -1) {
    result = length;
  } else if (remembered) {
    const int n = GetCharsInWidth(element, remembered->Word, x - remembered->X);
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
