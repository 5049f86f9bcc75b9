// Where lines may run: the right limit lines wrap at, where a line starts
// for its alignment, and the tab stops.
#include <algorithm>

#include "editor/engine/KestRichEditorBase.h"

namespace kest {

int TKestRichEditorBase::GetMaxLineWidth() {
  if (!HandleAllocated()) return Width();
  // FTextWidth keeps the wrap width wide after an overlong word, so the view
  // scrolls instead of the word overflowing every pass.
  const int base = PageWidth != 0 ? PageWidth
                                  : std::max(FTextWidth, GetVisibleWidth() + FPageMargin.Left() - GetLeftMargin());
  return base - FPageMargin.RightIndent();
}

int TKestRichEditorBase::LineStartX(const TLineInfo& line, int maxWidth) const noexcept {
  // A right-aligned line ends at maxWidth - 1 whatever its right indent.
  const int room = maxWidth - line.Extent - 1;
  switch (line.Alignment) {
    case taRightJustify: return room + GetLeftMargin();
    case taCenter: return room / 2 + GetLeftMargin();  // truncates toward zero
    default: return GetLeftMargin();
  }
}

int TKestRichEditorBase::NextTabStop(int x) const {
  int stop = 65535;
  for (int i = 0; i < FTabPositions.Count(); ++i) {
    const int candidate = FTabPositions.Items(i).Indent() + FPageMargin.Left();
    if (x < candidate && candidate < stop) stop = candidate;
  }
  if (stop != 65535) return stop;
  // A tab size of 0 or below would divide by zero: use the default step.
  const int size = TabSize > 0 ? TabSize : 100;
  return size * (x / size + 1);
}

}  // namespace kest
