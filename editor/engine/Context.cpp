// Clearing, comparing and searching an editing context.
#include "Context.h"

namespace kest {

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
  if (element == nullptr) return -1;
  for (size_t i = 0; i < Content.size(); ++i) {
    if (Content[i].get() == element) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace kest
