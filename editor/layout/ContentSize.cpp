// The content pass: the document's extent for the scroll bars from the line
// table, and the counts derived from the element list.
#include <algorithm>
#include <climits>

#include "editor/engine/KestRichEditorBase.h"

namespace kest {

TSize TKestRichEditorBase::CalcContentSize(bool stopAtHeight, int /*fromIndex*/) {
  TCanvas* canvas = Canvas();
  if (!HandleAllocated() || canvas == nullptr) return {0, 0};
  if (!stopAtHeight) (void)ResolveEstimate();
  ExtendLayout(stopAtHeight ? Height() : INT_MAX);
  return ContentSizeFromTable(false);
}

TSize TKestRichEditorBase::ContentSizeFromTable(bool estimate) {
  const int margin = GetLeftMargin();
  const int count = ElementCount();
  int y = GetTopMargin();
  int widest = 0;
  if (!FLineTable.Empty()) {
    const TLaidLine& last = FLineTable.LastValid();
    y = last.Y + last.Height;
    widest = FLineTable.WidestExtent();
    // A final break opens an empty line below it.
    if (last.End.Index >= count && count > 0 && IsLineBreak(ElementAt(count - 1))) y += last.Height;
    // The rest, not laid out yet, at the height per element so far.
    const int laidElements = std::max(last.End.Index, 1);
    if (estimate && last.End.Index < count)
      y += static_cast<int>(static_cast<int64_t>(y - GetTopMargin()) * (count - last.End.Index) / laidElements);
  }
  TSize size{PageWidth > 0 ? PageWidth : margin + widest, y + 4};
  FTextWidth = margin + widest;
  if (Width() < size.cx) size.cx = Width() + (widest - Width()) / 2 + margin;
  return size;
}

int TKestRichEditorBase::LineCount() const {
  if (IsEmpty()) return 0;
  return 1 + static_cast<int>(std::count_if(FContext.Content.begin(), FContext.Content.end(),
                                            [](const auto& e) { return IsLineBreak(e.get()); }));
}

int TKestRichEditorBase::ContentHeight() { return CalcContentSize(false, 0).cy; }

}  // namespace kest
