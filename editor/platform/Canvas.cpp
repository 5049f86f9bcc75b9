// Operations every canvas shares.
#include "Canvas.h"

namespace kest {

void TCanvas::Polyline(const std::vector<TPoint>& points) {
  if (points.empty()) return;
  MoveTo(points.front().X, points.front().Y);
  for (size_t i = 1; i < points.size(); ++i) LineTo(points[i].X, points[i].Y);
}

}  // namespace kest
