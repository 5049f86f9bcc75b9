// Operations every canvas shares.
#include "editor/platform/Canvas.h"

namespace kest {

// Builds polylines and placed text from the virtual MoveTo, LineTo, measuring and TextOut calls,
// so a canvas supplies just those primitives.
void TCanvas::Polyline(const std::vector<TPoint>& points) {
  if (points.empty()) return;
  MoveTo(points.front().X, points.front().Y);
  for (size_t i = 1; i < points.size(); ++i) LineTo(points[i].X, points[i].Y);
}

int TCanvas::DrawText(const std::u16string& text, TRect& rect, unsigned flags) {
  using namespace DrawTextFlags;
  const int width = TextWidth(text);
  const int height = TextHeight(text);
  if (flags & DT_CALCRECT) {
    rect.Right = rect.Left + width;
    rect.Bottom = rect.Top + height;
    return height;
  }
  int x = rect.Left;
  // Left 10, Right 110 and a 40-pixel text give x = 10 + (100 - 40) / 2 = 40 when centred, 70 when
  // right-aligned.
  if (flags & DT_CENTER) x = rect.Left + (rect.Width() - width) / 2;
  else if (flags & DT_RIGHT) x = rect.Right - width;
  int y = rect.Top;
  if (flags & DT_BOTTOM) y = rect.Bottom - height;
  else if (flags & DT_VCENTER) y = rect.Top + (rect.Height() - height) / 2;
  TextOut(x, y, text);
  return height;
}

}  // namespace kest
