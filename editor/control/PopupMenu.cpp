// Menu items: adding, removing and finding children.
#include "editor/control/PopupMenu.h"

#include <algorithm>

namespace kest {

// The children are held by pointer, so the returned reference survives later insertions, until the
// item is deleted.
TMenuItem& TMenuItem::Add() {
  FItems.push_back(std::make_unique<TMenuItem>());
  return *FItems.back();
}

TMenuItem& TMenuItem::Insert(int index) {
  // Out-of-range positions are clamped: with three children, -1 inserts first and 9 appends.
  const auto at = FItems.begin() + std::clamp(index, 0, Count());
  return **FItems.insert(at, std::make_unique<TMenuItem>());
}

void TMenuItem::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  FItems.erase(FItems.begin() + index);
}

// Searches direct children only; the first exact match wins.
TMenuItem* TMenuItem::Find(const std::u16string& caption) const {
  for (const auto& item : FItems) {
    if (item->Caption == caption) return item.get();
  }
  return nullptr;
}

}  // namespace kest
