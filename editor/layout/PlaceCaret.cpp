// Recording where the caret stands: its pixel position, line metrics and
// colour, from the element and word the line walk found it in.
#include <algorithm>

#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/Rounding.h"
#include "editor/layout/TextExtents.h"

namespace kest {

void TKestRichEditorBase::PlaceCaret(TCanvas& canvas, TREElement* element, bool doDraw, int charOffset,
                                     const std::u16string& word, int maxSub, int maxDescent, int lineHeight, int y,
                                     int x) {
  // Painting an unfocused control leaves the caret record alone.
  if (doDraw && !HasFocus()) return;
  FCaret.LH = lineHeight;
  FCaret.Descent = maxDescent;
  FCaret.BaseLine = maxSub;
  if (doDraw) {
    const TColor textColor = GetDefaultFont().Color;
    TColor color = textColor;
    if (element != nullptr && element->Selected && element->SelFrom != element->SelTo) color = SelectionTextColor;
    if (element != nullptr && element == FCaret.Element && FCaret.CharIndex() == 0) color = textColor;
    // A caret in the page colour would not show.
    if (ColorToRGB(color) == ColorToRGB(Color)) color = clBlack;
    FCaret.Color = color;
  }
  if (element == nullptr || IsText(element)) {
    const int offsetWidth =
        charOffset != 0 ? CaretOffsetWidth(canvas, FCaret.Element, GetDefaultFont(), ZoomFactor, word, charOffset) : 0;
    FCaret.XY = {x + offsetWidth, y};
    if (element != nullptr) {
      // Raised like the text of a sub- or superscript line.
      const int quarter = Round(element->TH / 4.0);
      if (element->Style().Baseline == tbRegular && maxSub > 0) FCaret.XY.Y -= quarter;
      if (element->Style().Baseline == tbSuperScript) FCaret.XY.Y -= maxSub > 0 ? 2 * quarter : quarter;
    }
  } else {
    FCaret.XY = {charOffset == 0 ? x : x + element->Size().cx, y};
  }
}

}  // namespace kest
