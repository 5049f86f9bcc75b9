// Class tests of the editing operations: which kind of element a position
// stands on.
#pragma once

#include "Elements.h"

namespace kest {

template <class T>
[[nodiscard]] bool Is(const TREElement* e) noexcept {
  return dynamic_cast<const T*>(e) != nullptr;
}
// Pictures, named and emoticon pictures and owner-drawn graphics.
[[nodiscard]] inline bool IsGraphic(const TREElement* e) noexcept { return Is<TCustomGraphicElement>(e); }
[[nodiscard]] inline bool IsBullet(const TREElement* e) noexcept { return Is<TBulletElement>(e); }
[[nodiscard]] inline bool IsListStart(const TREElement* e) noexcept { return Is<TBulletStart>(e); }
[[nodiscard]] inline bool IsListEnd(const TREElement* e) noexcept { return Is<TBulletEnd>(e); }
[[nodiscard]] inline bool IsTab(const TREElement* e) noexcept { return Is<TTabElement>(e); }
// The caret index after an element: the end of a run's text, 1 after another.
[[nodiscard]] inline int EndIndexOf(const TREElement* e) noexcept {
  if (e == nullptr) return 0;
  return IsText(e) ? static_cast<int>(e->Text.size()) : 1;
}

}  // namespace kest
