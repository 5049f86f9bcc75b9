// The editor's explicit tab stops: an owned collection of indents with a
// change notification and a comma-separated text form.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kest {

class TTabPositions;

// One tab stop, in pixels. Identity type: it tells its owning collection
// when its indent changes.
class TTabPosition {
 public:
  explicit TTabPosition(TTabPositions* collection) noexcept : FCollection(collection) {}
  TTabPosition(const TTabPosition&) = delete;
  TTabPosition& operator=(const TTabPosition&) = delete;

  [[nodiscard]] int Indent() const noexcept { return FIndent; }
  void SetIndent(int value);

 private:
  TTabPositions* FCollection;
  int FIndent = 0;
};

// Owns its items. OnChange fires for every item change, addition and
// removal, except inside a BeginUpdate/EndUpdate bracket, whose last
// EndUpdate fires once.
class TTabPositions {
 public:
  TTabPositions() = default;
  // Identity type: items point back at their collection.
  TTabPositions(const TTabPositions&) = delete;
  TTabPositions& operator=(const TTabPositions&) = delete;

  std::function<void()> OnChange;

  [[nodiscard]] int Count() const noexcept { return static_cast<int>(FItems.size()); }
  [[nodiscard]] TTabPosition& Items(int index) { return *FItems.at(static_cast<size_t>(index)); }
  [[nodiscard]] const TTabPosition& Items(int index) const { return *FItems.at(static_cast<size_t>(index)); }
  // Copies the indent of value into the item at index.
  void SetItems(int index, const TTabPosition& value) { Items(index).SetIndent(value.Indent()); }

  TTabPosition& Add();
  TTabPosition& Add(int indent);
  // A new item at index (clamped to 0..Count).
  TTabPosition& Insert(int index);
  void Delete(int index);
  void Clear();
  void Assign(const TTabPositions& source);

  void BeginUpdate() noexcept { ++FUpdateCount; }
  void EndUpdate();

  // The indents joined by commas, e.g. "24,48,96"; empty for no items.
  [[nodiscard]] std::u16string AsText() const;
  // Replaces the items by every piece of text that is an integer above 0.
  // Pieces are separated by commas or blanks and may be double-quoted.
  void SetAsText(const std::u16string& text);

 private:
  friend class TTabPosition;
  void Changed();

  std::vector<std::unique_ptr<TTabPosition>> FItems;
  int FUpdateCount = 0;
};

}  // namespace kest
