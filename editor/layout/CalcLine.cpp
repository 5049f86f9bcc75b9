// Line breaking: lays elements along one line from a given element and word
// until the right limit, a paragraph break or a change of alignment.
#include <algorithm>
#include <cstdint>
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

TLineInfo TKestRichEditorBase::CalcLine(TCanvas& canvas, int x0, int elementIndex, int wordIndex, int maxWidth,
                                        int y, int wordOffset) {
  const int count = ElementCount();
  TLineInfo info;
  info.EndIndex = elementIndex;
  info.EndWord = wordIndex;
  if (elementIndex < 0 || elementIndex >= count) return info;

  const std::u16string probe(kHeightProbe);
  const int margin = GetLeftMargin();
  auto leftIndent = [this](const TREElement* e) { return Round(e->LeftIndent() * DPIratio); };
  auto rightIndent = [this](const TREElement* e) { return Round(e->RightIndent() * DPIratio); };
  // All width comparisons run in 64 bits: indents and widths may add up past int.
  auto limit = [&](const TREElement* e) { return static_cast<int64_t>(maxWidth) - rightIndent(e); };

  TREElement* e = ElementAt(elementIndex);
  info.Alignment = e->Style().Alignment;
  // The words still to lay of the current element, walked by position so a
  // long run costs time in its length.
  std::u16string holder;
  TLineSegmentWalker words({});
  if (IsText(e)) {
    const std::u16string_view text = DisplayTextView(*e, holder);
    const size_t start = wordIndex <= 0 ? 0 : wordOffset >= 0 ? size_t(wordOffset) : SkipLineSegmentsOffset(text, wordIndex);
    words = TLineSegmentWalker(text, start);
    info.EndOffset = static_cast<int>(words.Position());
  }

  TTextMeasure m = MeasureText(canvas, e, probe);
  info.Height = m.Height;
  info.MaxSubOffset = m.SubOffset;
  info.MaxDescent = 0;
  int maxSup = 0;
  int64_t extent = margin + leftIndent(e);

  // Provisional positions; painting records the final ones.
  TPoint pos{x0, y};
  if (wordIndex == 0) {
    if (y != -1 && e->Style().Alignment == taLeftJustify) e->XY = {x0, y};
    TREElement* s = e;
    if (IsListEnd(e) && elementIndex + 1 < count) s = ElementAt(elementIndex + 1);
    s->XY.X += leftIndent(s);
    if (s->Style().Alignment == taLeftJustify) pos.X = margin + leftIndent(s);
  }

  int hanging = 0;  // the trailing spaces of a last piece that hang past the limit
  auto finish = [&]() {
    info.Height += maxSup + info.MaxSubOffset;
    info.Extent = static_cast<int>(extent - hanging);
    return info;
  };

  if (extent >= limit(e)) {
    // The indent leaves no room: the element is passed over. A line that
    // starts inside the element passes over the rest of it too, or the
    // next line would start at the same place again.
    FTextWidth = static_cast<int>(margin + extent + 1);
    info.EndIndex = elementIndex + 1;
    info.EndWord = 0;
    info.EndOffset = 0;
    return finish();
  }

  // An empty line or a bullet line takes its height from the nearest text.
  auto heightFromContent = [&](const TREElement* at) {
    TREElement* n = NearestContentElement(at, true);
    const TTextMeasure nm = MeasureText(canvas, n, probe);
    info.Height = std::max(info.Height, nm.Height);
    info.MaxSubOffset = std::max(info.MaxSubOffset, nm.SubOffset);
    info.MaxDescent = std::max(info.MaxDescent, GetTextDescent(canvas, n));
  };

  bool fresh = true;
  while (extent < limit(e)) {
    if (IsLineBreak(e)) {
      if (info.MaxDescent == 0) heightFromContent(e);
      ++info.EndIndex;  // a break belongs to the line it ends
      break;
    }
    if (IsListStart(e)) {
      pos.X = margin + leftIndent(e);
    } else if (auto* bullet = As<TBulletElement>(e, kKindBullet)) {
      bullet->XY = {margin + leftIndent(e), y};
      info.Height = std::max(info.Height, bullet->Size().cy);
      // The bullet glyph hangs left of the indent; the extent restarts there.
      extent = margin + leftIndent(e);
      if (info.MaxDescent == 0) heightFromContent(e);
    } else if (auto* graphic = As<TCustomGraphicElement>(e, kKindGraphic)) {
      const TSize size = graphic->Size();
      const int w = Round(size.cx * ZoomFactor);
      const int h = Round(size.cy * ZoomFactor);
      graphic->DPIratio = DPIratio;
      info.Height = std::max(info.Height, h);
      extent += w;
    } else if (auto* tab = As<TTabElement>(e, kKindTab)) {
      tab->TH = MeasureText(canvas, e, probe).Height;
      const int stop = NextTabStop(static_cast<int>(extent));
      tab->Width = static_cast<int>(stop - extent);
      extent = stop;
    }

    if (IsText(e)) {
      const std::u16string word(words.Next());
      m = MeasureText(canvas, e, word);
      e->TH = m.Height;
      // These maxima hold for this line even when the word moves on.
      info.MaxDescent = std::max(info.MaxDescent, GetTextDescent(canvas, e));
      info.MaxSubOffset = std::max(info.MaxSubOffset, m.SubOffset);
      maxSup = std::max(maxSup, m.SupOffset);
      info.Height = std::max(info.Height, m.Height);
      const int64_t lim = limit(e);
      // Trailing spaces hang past the line's end: only the piece's visible
      // part has to fit.
      bool fits = extent + m.Width < lim;
      if (!fits && VisibleLength(word) < word.size()) {
        const int visible = MeasureText(canvas, e, word.substr(0, VisibleLength(word))).Width;
        fits = extent + visible < lim;
        // Hanging spaces widen neither the line nor the scroll range.
        if (fits) hanging = m.Width - visible;
      }
      const bool overflows = fresh && margin + int64_t{m.Width} > lim &&
                             int64_t{m.Width} > int64_t{GetVisibleWidth()} - rightIndent(e);
      if (fits || overflows) {
        extent += m.Width;
        pos.X += m.Width;
        ++info.EndWord;
        info.EndOffset = static_cast<int>(words.Position());
        fresh = false;
      } else if (fresh && words.AtEnd() && e->LeftIndent() + margin + leftIndent(e) + int64_t{m.Width} >= lim) {
        // An overlong last word stays, and a break right behind it joins
        // this line.
        extent += m.Width;
        const bool breakFollows = info.EndIndex + 1 < count && IsLineBreak(ElementAt(info.EndIndex + 1));
        info.EndIndex += breakFollows ? 2 : 1;
        info.EndWord = 0;
        info.EndOffset = 0;
        break;
      } else if (fresh) {
        // The first word of a line stays even when it does not fit.
        ++info.EndWord;
        info.EndOffset = static_cast<int>(words.Position());
        break;
      } else {
        break;  // the word starts the next line
      }
    }
    if (!words.AtEnd()) continue;

    // The element is finished.
    ++info.EndIndex;
    info.EndWord = 0;
    info.EndOffset = 0;
    fresh = false;
    if (info.EndIndex >= count) break;
    e = ElementAt(info.EndIndex);
    e->XY = pos;
    // A change of paragraph alignment ends a line even without a break.
    if (IsText(e) && e->Style().Alignment != info.Alignment) break;
    if (IsListEnd(e)) {
      ++info.EndIndex;  // the list end marker belongs to the line it ends
      break;
    }
    if (IsText(e)) words = TLineSegmentWalker(DisplayTextView(*e, holder));
  }
  return finish();
}

}  // namespace kest
