// The editor's context menu as data: items with captions, shortcuts, tags,
// glyph indexes and the actions they run. The window system turns it into
// its own menu each time it is shown, so what an application changes here
// (OnBeforePopupMenu) is what the user sees.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/frame/InputTypes.h"

namespace kest {

class TKestRichEditorAction;

// A key with its modifiers, as a menu shows it (no key: no shortcut).
struct TShortCut {
  uint16_t Key = 0;
  TShiftState Shift;
  [[nodiscard]] bool IsEmpty() const noexcept { return Key == 0; }
  bool operator==(const TShortCut&) const = default;
};

// One menu entry. A caption of "-" is a separator; an item with Items is a
// submenu. An item with an Action shows the action's caption and state and
// runs it; an item without one runs OnClick.
class TMenuItem {
 public:
  TMenuItem() = default;
  // Identity type: a menu hands out pointers to its items.
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  std::u16string Caption;
  int ImageIndex = -1;
  TKestRichEditorAction* Action = nullptr;  // not owned
  TShortCut ShortCut;
  int Tag = 0;
  bool Visible = true;
  bool Enabled = true;
  std::function<void()> OnClick;

  [[nodiscard]] bool IsLine() const noexcept { return Caption == u"-"; }
  [[nodiscard]] int Count() const noexcept { return static_cast<int>(FItems.size()); }
  [[nodiscard]] TMenuItem& operator[](int index) const { return *FItems.at(static_cast<size_t>(index)); }
  // Appends a new child and returns it.
  TMenuItem& Add();
  // Inserts a new child at index (clamped to the children) and returns it.
  TMenuItem& Insert(int index);
  // Removes the child at index (nothing when out of range).
  void Delete(int index);
  void Clear() noexcept { FItems.clear(); }
  // The first child with this caption, or null.
  [[nodiscard]] TMenuItem* Find(const std::u16string& caption) const;

 private:
  std::vector<std::unique_ptr<TMenuItem>> FItems;
};

// The glyphs of a menu, by index: each is the name of a picture the window
// system provides.
class TImageList {
 public:
  bool Masked = true;
  int ColorDepth = 24;
  std::vector<std::u16string> Names;
  int Add(std::u16string name) {
    Names.push_back(std::move(name));
    return static_cast<int>(Names.size()) - 1;
  }
  void Clear() noexcept { Names.clear(); }
};

class TPopupMenu {
 public:
  TMenuItem Items;
  TImageList* Images = nullptr;  // not owned
};

}  // namespace kest
