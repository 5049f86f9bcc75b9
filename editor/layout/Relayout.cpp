// Laying lines out into the line table: from where the valid lines end, as
// far as a caller needs, reusing the lines of an earlier pass that no change
// touched once layout meets their start again.
#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>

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
  return !FLineTable.Empty() && !FLineTable.HasEstimate() && FLineTable.Valid() == FLineTable.Lines().size() &&
         FLineTable.LastValid().End.Index >= count;
}

void TKestRichEditorBase::NoteLayoutChange(int index, int removed, int inserted) {
  CheckUndoCoverage(index, removed, inserted);
  ++FContentVersion;
  FLineTable.NoteChange(index, removed, inserted);
  FResolving.clear();
}

void TKestRichEditorBase::NoteElementChanged(const TREElement* element) {
  const int index = IndexOfElement(element);
  if (index >= 0) NoteLayoutChange(index, 1, 1);
}

void TKestRichEditorBase::NoteElementMaybeChanged(const TREElement* element) {
  const int index = IndexOfElement(element);
  if (index < 0) return;
  FLineTable.NoteChange(index, 1, 1);
  FResolving.clear();
}

void TKestRichEditorBase::NoteElementsChanged(const TREElement* first, const TREElement* last) {
  int from = IndexOfElement(first);
  int to = IndexOfElement(last);
  if (from < 0 || to < 0) return;
  if (to < from) std::swap(from, to);
  NoteLayoutChange(from, to - from + 1, to - from + 1);
}

TLaidLine TKestRichEditorBase::LayOutLine(TCanvas& canvas, const TLineStart& pos, int y, int maxWidth) {
  const int count = ElementCount();
  // The records of elements that begin on this line start afresh, as in a
  // pass from the top (CalcLine adds the indent to the first one's x).
  if (pos.Word == 0) {
    ElementAt(pos.Index)->XY = {0, y};
    if (pos.Index + 1 < count) ElementAt(pos.Index + 1)->XY = {0, y};
  }
  const TLineInfo info = CalcLine(canvas, 0, pos, maxWidth, y);
  // An element that spans lines keeps the height of the last line it touches.
  for (int i = pos.Index; i <= info.EndIndex && i < count; ++i) {
    TREElement* e = ElementAt(i);
    e->LH = info.Height;
    if (i > pos.Index || pos.Word == 0) e->XYE = {0, 0};
  }
  const bool startsParagraph = pos.Word == 0 && (pos.Index == 0 || IsLineBreak(ElementAt(pos.Index - 1)));
  return {pos, NextLineStart(pos, info), y, info.Height, info.Extent, startsParagraph};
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
    // Far down the document the view keeps its paragraph where it stood and
    // the paragraphs above wait for the slices; otherwise all from the top.
    const int top = TopLeft().Y;
    size_t line = FLineTable.Empty() ? 0 : std::min(FLineTable.LineAtY(top), FLineTable.Valid() - 1);
    while (line > 0 && !FLineTable[line].StartsParagraph) --line;
    if (top > 4 * std::max(Height(), 1) && line > 0 && !FLineTable[line].Estimated)
      FLineTable.StartAt(FLineTable[line].Start.Index, FLineTable[line].Y, GetTopMargin());
    else
      FLineTable.Clear();
    FResolving.clear();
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
    laid.push_back(LayOutLine(*canvas, pos, y, maxWidth));
    pos = laid.back().End;
    y += laid.back().Height;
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
  if (FLineTable.HasEstimate()) {
    const int estimateBottom = FLineTable[0].Y + FLineTable[0].Height;
    // The view below the part keeps showing what it showed.
    if (const std::optional<int> grew = ResolveEstimate(std::chrono::steady_clock::now() + kSliceBudget);
        grew && *grew != 0 && TopLeft().Y >= estimateBottom) {
      UpdateLayoutSize();
      SetTopLeft({TopLeft().X, TopLeft().Y + *grew});
    }
  } else {
    ExtendLayout(INT_MAX, -1, std::chrono::steady_clock::now() + kSliceBudget);
  }
  UpdateLayoutSize();
  return true;
}

std::optional<int> TKestRichEditorBase::ResolveEstimate(std::chrono::steady_clock::time_point deadline) {
  TCanvas* canvas = Canvas();
  if (!FLineTable.HasEstimate() || canvas == nullptr) return std::nullopt;
  const TLaidLine estimate = FLineTable[0];
  const int end = estimate.End.Index;
  if (FResolving.empty()) {
    FResolvePos = {};
    FResolveY = GetTopMargin();
  }
  int sinceClock = 0;
  while (FResolvePos.Index < end) {
    if (++sinceClock >= 32) {
      sinceClock = 0;
      if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    }
    FResolving.push_back(LayOutLine(*canvas, FResolvePos, FResolveY, FLayoutKey.Width));
    FResolvePos = FResolving.back().End;
    FResolveY += FResolving.back().Height;
  }
  if (!(FResolvePos == estimate.End)) {
    // The lines did not meet the paragraph the estimate ends at: lay out
    // everything again instead.
    FLineTable.Clear();
    FResolving.clear();
    return std::nullopt;
  }
  const int grew = FResolveY - (estimate.Y + estimate.Height);
  FLineTable.ReplaceEstimate(std::move(FResolving));
  FResolving.clear();
  return grew;
}

}  // namespace kest
