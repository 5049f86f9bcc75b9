// The page margin the editor lays its content out in: horizontal, vertical,
// left and right margins and the margin colour, with a change notification.
#pragma once

#include <functional>

#include "editor/platform/Color.h"

namespace kest {

// Value-like object owned by the editor. Setters store a changed value and
// fire OnChange; Left, Right and Vertical refuse negative values.
class TPageMargin {
 public:
  std::function<void()> OnChange;

  [[nodiscard]] int Horizontal() const noexcept { return FHorizontal; }
  [[nodiscard]] int Vertical() const noexcept { return FVertical; }
  [[nodiscard]] TColor Color() const noexcept { return FColor; }
  [[nodiscard]] int Right() const noexcept { return FRight; }
  [[nodiscard]] int Left() const noexcept { return FLeft; }
  void SetHorizontal(int value);
  void SetVertical(int value);
  void SetColor(TColor value);
  void SetRight(int value);
  // Also sets Horizontal to the same value.
  void SetLeft(int value);
  // Copies the values without notifying.
  void Assign(const TPageMargin& source) noexcept;

  [[nodiscard]] int RightIndent() const noexcept { return FHorizontal + FRight - FLeft; }

 private:
  void Changed();

  int FHorizontal = 0;
  int FVertical = 0;
  TColor FColor = clGray;
  int FRight = 0;
  int FLeft = 0;
};

}  // namespace kest
