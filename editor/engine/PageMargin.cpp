// The page margin's setters and their notification.
#include "editor/engine/PageMargin.h"

namespace kest {

// Each setter drops a value equal to the stored one and otherwise stores before it notifies, so a
// handler reads the new value and setting it again from there ends at once.
void TPageMargin::Changed() {
  if (OnChange) OnChange();
}

void TPageMargin::SetHorizontal(int value) {
  if (value == FHorizontal) return;
  FHorizontal = value;
  Changed();
}

void TPageMargin::SetVertical(int value) {
  if (value == FVertical || value < 0) return;
  FVertical = value;
  Changed();
}

void TPageMargin::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  Changed();
}

void TPageMargin::SetRight(int value) {
  if (value == FRight || value < 0) return;
  FRight = value;
  Changed();
}

void TPageMargin::SetLeft(int value) {
  if (value == FLeft || value < 0) return;
  FLeft = value;
  // Horizontal and Left now cancel out in RightIndent(), which then equals Right.
  FHorizontal = value;
  Changed();
}

// OnChange is not copied either: the target keeps its own handler.
void TPageMargin::Assign(const TPageMargin& source) noexcept {
  FColor = source.FColor;
  FHorizontal = source.FHorizontal;
  FVertical = source.FVertical;
  FRight = source.FRight;
  FLeft = source.FLeft;
}

}  // namespace kest
