// Tab stop items, their collection's notifications and the text form.
#include "editor/engine/TabPositions.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace kest {

// Changes to the tab stops meet in Changed(), which calls OnChange only while no update bracket is
// open; an item reports to its collection, and the collection's own edits report directly. Assign
// and SetAsText replace the whole list inside a bracket, so listeners hear of the finished list
// once. AsText writes the indents as decimals, and SetAsText reads text back by splitting it and
// parsing each piece.
void TTabPosition::SetIndent(int value) {
  if (value == FIndent) return;
  FIndent = value;
  if (FCollection != nullptr) FCollection->Changed();
}

void TTabPositions::Changed() {
  if (FUpdateCount == 0 && OnChange) OnChange();
}

void TTabPositions::EndUpdate() {
  // An EndUpdate without a BeginUpdate is ignored, so the count stays at or above 0. In nested
  // brackets only the outermost one notifies, even if nothing changed.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) Changed();
}

TTabPosition& TTabPositions::Add() { return Insert(Count()); }

TTabPosition& TTabPositions::Add(int indent) {
  TTabPosition& item = Add();
  // The item was already announced with indent 0, so outside a bracket a nonzero indent notifies a
  // second time.
  item.SetIndent(indent);
  return item;
}

TTabPosition& TTabPositions::Insert(int index) {
  index = std::clamp(index, 0, Count());
  auto it = FItems.insert(FItems.begin() + index, std::make_unique<TTabPosition>(this));
  Changed();
  return **it;
}

void TTabPositions::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  FItems.erase(FItems.begin() + index);
  Changed();
}

void TTabPositions::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

void TTabPositions::Assign(const TTabPositions& source) {
  // Clearing the items below would empty source too if it were this object.
  if (&source == this) return;
  BeginUpdate();
  FItems.clear();
  for (const auto& item : source.FItems) Add(item->Indent());
  EndUpdate();
}

std::u16string TTabPositions::AsText() const {
  std::u16string text;
  for (const auto& item : FItems) {
    if (!text.empty()) text += u',';
    for (char c : std::to_string(item->Indent())) text += static_cast<char16_t>(c);
  }
  return text;
}

namespace {

bool IsSeparatorBlank(char16_t c) { return c > 0 && c <= u' '; }

// A whole piece as a decimal integer with an optional sign, within int range.
std::optional<int> ParseInteger(std::u16string_view piece) {
  size_t i = 0;
  bool negative = false;
  if (i < piece.size() && (piece[i] == u'+' || piece[i] == u'-')) negative = piece[i++] == u'-';
  if (i == piece.size()) return std::nullopt;
  long long value = 0;
  for (; i < piece.size(); ++i) {
    if (piece[i] < u'0' || piece[i] > u'9') return std::nullopt;
    value = value * 10 + (piece[i] - u'0');
    // Testing after every digit keeps the product far from overflow. 2147483648 itself passes here
    // because it is valid after a minus sign; the test below rejects it when positive.
    if (value > 2147483648LL) return std::nullopt;
  }
  value = negative ? -value : value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<int>(value);
}

// Splits like a comma text: commas and blanks separate pieces, and a
// double-quoted piece may hold either ("" inside quotes is one quote).
std::vector<std::u16string> SplitCommaText(std::u16string_view text) {
  std::vector<std::u16string> pieces;
  size_t i = 0;
  // Each round takes one piece and at most one comma. For example, 24, "48" ,,96 gives 24, 48, an
  // empty piece and 96. A quote left open runs to the end of the text.
  while (i < text.size()) {
    while (i < text.size() && IsSeparatorBlank(text[i])) ++i;
    if (i >= text.size()) break;
    std::u16string piece;
    if (text[i] == u'"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == u'"') {
          if (i + 1 < text.size() && text[i + 1] == u'"') {
            piece += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        piece += text[i++];
      }
    } else {
      while (i < text.size() && text[i] != u',' && !IsSeparatorBlank(text[i])) piece += text[i++];
    }
    pieces.push_back(std::move(piece));
    while (i < text.size() && IsSeparatorBlank(text[i])) ++i;
    if (i < text.size() && text[i] == u',') ++i;
  }
  return pieces;
}

}  // namespace

void TTabPositions::SetAsText(const std::u16string& text) {
  BeginUpdate();
  FItems.clear();
  for (const std::u16string& piece : SplitCommaText(text)) {
    // Empty pieces and words fail to parse and are dropped like zero and negative numbers, so
    // "0,x,24" leaves one stop at 24.
    if (auto value = ParseInteger(piece); value && *value > 0) Add(*value);
  }
  EndUpdate();
}

}  // namespace kest
