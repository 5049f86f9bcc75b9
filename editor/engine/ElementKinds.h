// Class tests of the editing operations: which kind of element a position
// stands on.
#pragma once

#include "editor/engine/Elements.h"

namespace kest {

template <class T>
[[nodiscard]] bool Is(const TREElement* e) noexcept {
  return dynamic_cast<const T*>(e) != nullptr;
}
// Pictures, named and emoticon pictures and owner-drawn graphics.
[[nodiscard]] inline bool IsGraphic(const TREElement* e) noexcept { return e != nullptr && e->HasKind(kKindGraphic); }
[[nodiscard]] inline bool IsBullet(const TREElement* e) noexcept { return e != nullptr && e->HasKind(kKindBullet); }
[[nodiscard]] inline bool IsListStart(const TREElement* e) noexcept { return e != nullptr && e->HasKind(kKindListStart); }
[[nodiscard]] inline bool IsListEnd(const TREElement* e) noexcept { return e != nullptr && e->HasKind(kKindListEnd); }
[[nodiscard]] inline bool IsTab(const TREElement* e) noexcept { return e != nullptr && e->HasKind(kKindTab); }
// The caret index after an element: the end of a run's text, 1 after another.
[[nodiscard]] inline int EndIndexOf(const TREElement* e) noexcept {
  if (e == nullptr) return 0;
  return IsText(e) ? static_cast<int>(e->Text.size()) : 1;
}

}  // namespace kest
