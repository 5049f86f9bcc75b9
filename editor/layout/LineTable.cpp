// Keeping the line table in step with edits, and finding lines in it.
#include "editor/engine/LineTable.h"

#include <algorithm>
#include <iterator>

namespace kest {

namespace {
// The last element a line lays any part of.
int LastElementOf(const TLaidLine& line) noexcept { return line.End.Word > 0 ? line.End.Index : line.End.Index - 1; }
}  // namespace

void TLineTable::Clear() noexcept {
  FLines.clear();
  FValid = 0;
}

// Drops the lines a change may affect, back to their paragraph's start, and renumbers those after
// it. The searches rely on lines being in element order.
void TLineTable::NoteChange(int index, int removed, int inserted) {
  if (FLines.empty()) return;
  if (LastElementOf(FLines.back()) < index - 1) return;  // beyond every line
  // One element of margin on each side: the line before a change may take
  // a word from it, and an element next to it may join a changed word.
  auto first = std::partition_point(FLines.begin(), FLines.end(),
                                    [&](const TLaidLine& line) { return LastElementOf(line) < index - 1; });
  while (first != FLines.begin() && !first->StartsParagraph) --first;
  // For index 10 with 2 removed and 3 inserted, lines starting at element 12 or before go; one
  // starting at 13 stays and is renumbered to 14.
  const int changeEnd = index + removed;
  auto last = std::partition_point(first, FLines.end(),
                                   [&](const TLaidLine& line) { return line.Start.Index <= changeEnd; });
  const size_t at = static_cast<size_t>(std::distance(FLines.begin(), first));
  FLines.erase(first, last);
  const int delta = inserted - removed;
  if (delta != 0) {
    for (size_t i = at; i < FLines.size(); ++i) {
      FLines[i].Start.Index += delta;
      FLines[i].End.Index += delta;
    }
  }
  // Lines from here on are kept but not valid: their Y may be stale until a layout pass meets
  // their start and takes them over.
  FValid = std::min(FValid, at);
}

// One estimated line stands for everything before index, so the paragraph there keeps its y: with
// topMargin 10 and y 900 the height is 890.
void TLineTable::StartAt(int index, int y, int topMargin) {
  Clear();
  TLaidLine estimate;
  estimate.End = {index, 0, 0};
  estimate.Y = topMargin;
  estimate.Height = y - topMargin;
  estimate.StartsParagraph = true;
  estimate.Estimated = true;
  FLines.push_back(estimate);
  FValid = 1;
}

void TLineTable::ReplaceEstimate(std::vector<TLaidLine>&& laid) {
  if (!HasEstimate()) return;
  const TLaidLine estimate = FLines[0];
  const int bottom = laid.empty() ? estimate.Y : laid.back().Y + laid.back().Height;
  const int dy = bottom - (estimate.Y + estimate.Height);
  // Later lines move by the error of the estimate: if it ended at 900 and the real lines end at
  // 940, they move down 40.
  for (size_t i = 1; i < FLines.size(); ++i) FLines[i].Y += dy;
  const size_t added = laid.size();
  FLines.erase(FLines.begin());
  FLines.insert(FLines.begin(), std::make_move_iterator(laid.begin()), std::make_move_iterator(laid.end()));
  FValid = FValid - 1 + added;
}

// Finds the first valid line whose bottom lies below y. Past the last one it returns FValid, which
// is no line, so callers must clamp it.
size_t TLineTable::LineAtY(int y) const noexcept {
  const auto end = FLines.begin() + static_cast<std::ptrdiff_t>(FValid);
  const auto it = std::partition_point(FLines.begin(), end, [y](const TLaidLine& l) { return l.Y + l.Height <= y; });
  return static_cast<size_t>(std::distance(FLines.begin(), it));
}

// Finds the line where the element begins. A line starting at a later word of it only continues
// it: with starts {5, 0} and {5, 4}, element 5 gives the first. Without a match the result is 0,
// even in an empty table.
size_t TLineTable::LineOfElement(int index) const noexcept {
  const auto end = FLines.begin() + static_cast<std::ptrdiff_t>(FValid);
  const auto it = std::partition_point(FLines.begin(), end, [index](const TLaidLine& l) {
    return l.Start.Index < index || (l.Start.Index == index && l.Start.Word == 0);
  });
  return it == FLines.begin() ? 0 : static_cast<size_t>(std::distance(FLines.begin(), it)) - 1;
}

int TLineTable::WidestExtent() const noexcept {
  int widest = 0;
  for (size_t i = 0; i < FValid; ++i) widest = std::max(widest, FLines[i].Extent);
  return widest;
}

// Needs FValid <= keepFrom <= the line count. With FValid 5, keepFrom 8 and two laid lines, slots
// 5 and 6 are overwritten, slot 7 is erased and FValid becomes 7, where the first kept line now
// stands.
void TLineTable::Splice(std::vector<TLaidLine>&& laid, size_t keepFrom) {
  const auto from = FLines.begin() + static_cast<std::ptrdiff_t>(FValid);
  const auto to = FLines.begin() + static_cast<std::ptrdiff_t>(keepFrom);
  const size_t replaced = keepFrom - FValid;
  if (laid.size() <= replaced) {
    std::move(laid.begin(), laid.end(), from);
    FLines.erase(from + static_cast<std::ptrdiff_t>(laid.size()), to);
  } else {
    std::move(laid.begin(), laid.begin() + static_cast<std::ptrdiff_t>(replaced), from);
    FLines.insert(to, std::make_move_iterator(laid.begin() + static_cast<std::ptrdiff_t>(replaced)),
                  std::make_move_iterator(laid.end()));
  }
  FValid += laid.size();
}

// Needs a kept line at FValid, as Splice leaves it; only its Y has to change.
void TLineTable::Reuse(int y) noexcept {
  FLines[FValid].Y = y;
  ++FValid;
}

// Called once layout reaches the last element; leftover lines would keep LayoutComplete false.
void TLineTable::DropKept() { FLines.resize(FValid); }

}  // namespace kest
