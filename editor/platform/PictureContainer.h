// A named collection of pictures, from which named pictures and emoticons
// in a document take their image.
#pragma once

#include <map>
#include <string>

#include "editor/platform/Picture.h"

namespace kest {

// Owns its pictures; the control refers to containers without owning them.
class TGDIPPictureContainer {
 public:
  void Add(const std::u16string& name, TGDIPPicture picture) { FItems[name] = std::move(picture); }
  void Remove(const std::u16string& name) { FItems.erase(name); }
  // The picture stored under name (names compare exactly), or nil.
  [[nodiscard]] const TGDIPPicture* FindPicture(const std::u16string& name) const {
    const auto it = FItems.find(name);
    return it == FItems.end() ? nullptr : &it->second;
  }
  [[nodiscard]] int Count() const noexcept { return static_cast<int>(FItems.size()); }

 private:
  std::map<std::u16string, TGDIPPicture> FItems;
};

}  // namespace kest
