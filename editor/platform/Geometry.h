// Integer points, sizes and rectangles in pixels, as the editor's layout and
// the window frame exchange them.
#pragma once

#include <algorithm>

namespace kest {

struct TPoint {
  int X = 0;
  int Y = 0;
  constexpr bool operator==(const TPoint&) const noexcept = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  constexpr bool operator==(const TSize&) const noexcept = default;
};

// Edges are half-open: Right and Bottom lie just outside the rectangle, so
// Width() is Right - Left and a point on Right is not contained.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  static constexpr TRect FromBounds(int left, int top, int width, int height) noexcept {
    return {left, top, left + width, top + height};
  }
  [[nodiscard]] constexpr int Width() const noexcept { return Right - Left; }
  [[nodiscard]] constexpr int Height() const noexcept { return Bottom - Top; }
  [[nodiscard]] constexpr bool IsEmpty() const noexcept { return Right <= Left || Bottom <= Top; }
  [[nodiscard]] constexpr bool Contains(TPoint p) const noexcept {
    return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
  }
  [[nodiscard]] constexpr TPoint TopLeft() const noexcept { return {Left, Top}; }
  [[nodiscard]] constexpr TPoint BottomRight() const noexcept { return {Right, Bottom}; }
  // Grows the rectangle by dx on the left and right and dy on top and bottom
  // (negative values shrink it), as InflateRect does.
  constexpr void Inflate(int dx, int dy) noexcept {
    Left -= dx; Right += dx; Top -= dy; Bottom += dy;
  }
  constexpr void Offset(int dx, int dy) noexcept {
    Left += dx; Right += dx; Top += dy; Bottom += dy;
  }
  constexpr bool operator==(const TRect&) const noexcept = default;
};

}  // namespace kest
