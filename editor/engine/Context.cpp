// Clearing, comparing and searching an editing context.
#include "editor/engine/Context.h"

#include <algorithm>

namespace kest {

// Keeps the pointers into an element list in step with it: clearing frees the elements, then nulls
// the caret's and the selection's, while searching remembers the last hit.
void TContext::Clear() {
  Content.clear();
  Caret.Element = nullptr;
  Selection.SetFromElement(nullptr);
  Selection.SetToElement(nullptr);
}

bool TContext::Equal(const TContext& current) const {
  if (current.Content.size() > Content.size()) return false;
  for (size_t i = 0; i < current.Content.size(); ++i) {
    if (!current.Content[i]->Equal(*Content[i])) return false;
  }
  return true;
}

int TContext::IndexOf(const TREElement* element) const noexcept {
  if (element == nullptr || Content.empty()) return -1;
  const size_t count = Content.size();
  // The list may have shrunk since the last hit.
  const size_t hint = std::min(FIndexHint, count - 1);
  // The distance to the farther end: 10 elements with hint 7 give max(7, 2) = 7.
  const size_t reach = std::max(hint, count - 1 - hint);
  for (size_t d = 0; d <= reach; ++d) {
    if (hint + d < count && Content[hint + d].get() == element) {
      FIndexHint = hint + d;
      return static_cast<int>(FIndexHint);
    }
    // At d = 0 the hint itself was just compared; d <= hint keeps the unsigned index from
    // wrapping.
    if (d > 0 && d <= hint && Content[hint - d].get() == element) {
      FIndexHint = hint - d;
      return static_cast<int>(FIndexHint);
    }
  }
  return -1;
}

}  // namespace kest
