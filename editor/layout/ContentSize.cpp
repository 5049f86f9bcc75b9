// The content pass: lays out every line from the top to find the document's
// extent for the scroll bars, and the counts derived from the element list.
#include <algorithm>

#include "editor/engine/KestRichEditorBase.h"

namespace kest {

TSize TKestRichEditorBase::CalcContentSize(bool stopAtHeight, int fromIndex) {
  TCanvas* canvas = Canvas();
  if (!HandleAllocated() || canvas == nullptr) return {0, 0};
  const int count = ElementCount();
  for (int i = std::max(fromIndex, 0); i < count; ++i) {
    TREElement* e = ElementAt(i);
    e->XY = {0, 0};
    e->LH = 0;
    e->XYE = {0, 0};
  }
  const int margin = GetLeftMargin();
  int y = GetTopMargin();
  int widest = 0;
  int index = 0;
  int word = 0;
  int lastHeight = 0;
  FTextWidth = 0;
  while (index < count) {
    const TLineInfo info = CalcLine(*canvas, 0, index, word, GetMaxLineWidth(), y);
    y += info.Height;
    lastHeight = info.Height;
    widest = std::max(widest, info.Extent);
    // An element that spans lines keeps the height of the last line it touches.
    for (int i = index; i <= info.EndIndex && i < count; ++i) ElementAt(i)->LH = info.Height;
    // CalcLine always moves on; should a line ever come back empty, pass
    // over its element rather than lay the same line out forever.
    const bool stuck = info.EndIndex == index && info.EndWord == word;
    index = stuck ? index + 1 : info.EndIndex;
    word = stuck ? 0 : info.EndWord;
    if (stopAtHeight && y > Height()) break;
  }
  // A final break opens an empty line below it.
  if (count > 0 && IsLineBreak(ElementAt(count - 1))) y += lastHeight;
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
