// Laying lines out into the line table: from where the valid lines end, as
// far as a caller needs, reusing the lines of an earlier pass that no change
// touched once layout meets their start again.
#include <algorithm>
#include <chrono>
#include <climits>

#include "editor/engine/KestRichEditorBase.h"

namespace kest {

int TKestRichEditorBase::LayoutLineWidth() {
  if (!HandleAllocated()) return Width();
  const int base = PageWidth != 0 ? PageWidth : std::max(0, GetVisibleWidth() + FPageMargin.Left() - GetLeftMargin());
  return base - FPageMargin.RightIndent();
}

bool TKestRichEditorBase::LayoutComplete() const noexcept {
  const int count = ElementCount();
  if (count == 0) return true;
  return !FLineTable.Empty() && FLineTable.Valid() == FLineTable.Lines().size() &&
         FLineTable.LastValid().End.Index >= count;
}

void TKestRichEditorBase::NoteLayoutChange(int index, int removed, int inserted) {
  FLineTable.NoteChange(index, removed, inserted);
}

void TKestRichEditorBase::NoteElementChanged(const TREElement* element) {
  const int index = IndexOfElement(element);
  if (index >= 0) FLineTable.NoteChange(index, 1, 1);
}

void TKestRichEditorBase::NoteElementsChanged(const TREElement* first, const TREElement* last) {
  int from = IndexOfElement(first);
  int to = IndexOfElement(last);
  if (from < 0 || to < 0) return;
  if (to < from) std::swap(from, to);
  FLineTable.NoteChange(from, to - from + 1, to - from + 1);
}

void TKestRichEditorBase::ExtendLayout(int untilY, int untilIndex) {
  ExtendLayout(untilY, untilIndex, std::chrono::steady_clock::time_point::max());
}

void TKestRichEditorBase::ExtendLayout(int untilY, int untilIndex, std::chrono::steady_clock::time_point deadline) {
  TCanvas* canvas = Canvas();
  if (!HandleAllocated() || canvas == nullptr) return;
  TLayoutKey key{LayoutLineWidth(), GetLeftMargin(), GetTopMargin(), GetVisibleWidth(), DPIratio, ZoomFactor,
                 TabSize,           FTabPositions.AsText()};
  if (!(key == FLayoutKey)) {
    FLineTable.Clear();
    FLayoutKey = std::move(key);
  }
  const int count = ElementCount();
  const int maxWidth = FLayoutKey.Width;
  TLineStart pos;
  int y = GetTopMargin();
  if (FLineTable.Lines().empty()) {
    // A pass from the top: no element keeps a position of an earlier one.
    for (int i = 0; i < count; ++i) {
      TREElement* e = ElementAt(i);
      e->XY = {0, 0};
      e->LH = 0;
      e->XYE = {0, 0};
    }
  } else if (!FLineTable.Empty()) {
    pos = FLineTable.LastValid().End;
    y = FLineTable.LastValid().Y + FLineTable.LastValid().Height;
  }
  // The clock is read every 32 lines laid out.
  const bool timed = deadline != std::chrono::steady_clock::time_point::max();
  int sinceClock = 0;
  const auto reached = [&] {
    if (y > untilY && pos.Index > untilIndex) return true;
    if (!timed || ++sinceClock < 32) return false;
    sinceClock = 0;
    return std::chrono::steady_clock::now() >= deadline;
  };
  const auto& lines = FLineTable.Lines();
  std::vector<TLaidLine> laid;
  size_t keep = FLineTable.Valid();
  while (pos.Index < count && !reached()) {
    // Kept lines layout has passed no longer start a line.
    while (keep < lines.size() && lines[keep].Start < pos) ++keep;
    if (keep < lines.size() && lines[keep].Start == pos) {
      // From here on the lines are those of the earlier pass.
      FLineTable.Splice(std::move(laid), keep);
      laid.clear();
      keep = FLineTable.Valid();
      while (keep < lines.size() && lines[keep].Start == pos && !reached()) {
        FLineTable.Reuse(y);
        pos = lines[keep].End;
        y += lines[keep].Height;
        ++keep;
      }
      continue;
    }
    // The records of elements that begin on this line start afresh, as in a
    // pass from the top (CalcLine adds the indent to the first one's x).
    if (pos.Word == 0) {
      ElementAt(pos.Index)->XY = {0, y};
      if (pos.Index + 1 < count) ElementAt(pos.Index + 1)->XY = {0, y};
    }
    const TLineInfo info = CalcLine(*canvas, 0, pos, maxWidth, y);
    // An element that spans lines keeps the height of the last line it touches.
    for (int i = pos.Index; i <= info.EndIndex && i < count; ++i) {
      TREElement* e = ElementAt(i);
      e->LH = info.Height;
      if (i > pos.Index || pos.Word == 0) e->XYE = {0, 0};
    }
    const bool startsParagraph = pos.Word == 0 && (pos.Index == 0 || IsLineBreak(ElementAt(pos.Index - 1)));
    laid.push_back({pos, NextLineStart(pos, info), y, info.Height, info.Extent, startsParagraph});
    pos = laid.back().End;
    y += info.Height;
  }
  FLineTable.Splice(std::move(laid), keep);
  if (pos.Index >= count) FLineTable.DropKept();
}

namespace {
// How long one background slice of layout may hold up input.
constexpr auto kSliceBudget = std::chrono::milliseconds(5);
}  // namespace

TSize TKestRichEditorBase::LazyContentSize() {
  TCanvas* canvas = Canvas();
  if (!HandleAllocated() || canvas == nullptr) return {0, 0};
  // What the view shows, whatever it costs; the rest is for the slices.
  ExtendLayout(TopLeft().Y + Height());
  return ContentSizeFromTable(true);
}

bool TKestRichEditorBase::LayoutSlice() {
  if (LayoutComplete() || !HandleAllocated()) return false;
  ExtendLayout(INT_MAX, -1, std::chrono::steady_clock::now() + kSliceBudget);
  UpdateLayoutSize();
  return true;
}

}  // namespace kest
