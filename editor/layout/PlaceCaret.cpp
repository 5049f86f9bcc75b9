// Recording where the caret stands: its pixel position, line metrics and
// colour, from the element and word the line walk found it in.
#include <algorithm>

#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/Rounding.h"
#include "editor/engine/TextCase.h"

namespace kest {

namespace {

// Width of the first n characters of word + " " as shown in the caret
// element's font (font otherwise), zoomed, on the canvas being painted;
// n of 0 or less gives the first character.
int CaretOffsetWidth(TCanvas& canvas, const TREElement* caretElement, const TFont& font, double zoom,
                     const std::u16string& word, int n) {
  constexpr size_t kMaxChars = 2047;
  const auto* run = dynamic_cast<const TTextElement*>(caretElement);
  canvas.Font = run != nullptr ? run->Font : font;
  canvas.Font.Height = Round(canvas.Font.Height * zoom);
  std::u16string text = (word + u" ").substr(0, kMaxChars);
  // The caret stands between the characters as they are shown.
  if (run != nullptr && run->StyleTag == 1) text = UpperCase(std::move(text));
  if (run != nullptr && run->StyleTag == 2) text = LowerCase(std::move(text));
  const std::vector<int> extents = canvas.GetTextExtentExPoint(text);
  if (extents.empty()) return 0;
  const size_t count = std::clamp<size_t>(static_cast<size_t>(std::max(n, 1)), 1, extents.size());
  return extents[count - 1];
}

}  // namespace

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
      if (element->Baseline == tbRegular && maxSub > 0) FCaret.XY.Y -= quarter;
      if (element->Baseline == tbSuperScript) FCaret.XY.Y -= maxSub > 0 ? 2 * quarter : quarter;
    }
  } else {
    FCaret.XY = {charOffset == 0 ? x : x + element->Size().cx, y};
  }
}

}  // namespace kest
