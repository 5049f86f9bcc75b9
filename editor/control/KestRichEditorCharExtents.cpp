// Character extents inside a word on the control's canvas: how many
// characters a click passes, and how wide the first n characters are.
#include "editor/control/KestRichEditor.h"
#include "editor/engine/Rounding.h"
#include "editor/layout/TextExtents.h"

namespace kest {

namespace {

// Scales the pixel height, as drawing does, rather than the size in points:
// a round trip through whole points would change fonts whose height is not
// a whole number of points, and clicks would miss the drawn characters.
void SelectZoomedFont(TCanvas& canvas, const TFont& font, double zoom) {
  canvas.Font = font;
  if (zoom != 1.0) canvas.Font.Height = Round(font.Height * zoom);
}

}  // namespace

int TKestRichEditor::GetCharsInWidth(const TREElement* element, const std::u16string& text, int width) {
  TCanvas* canvas = Canvas();
  if (width < 2 || canvas == nullptr) return 0;
  // Measured in whatever font the canvas holds before the element's is chosen.
  const int halfN = canvas->TextWidth(u"n") / 2;
  SelectZoomedFont(*canvas, element != nullptr ? element->Style().Font : GetDefaultFont(), ZoomFactor);
  const std::vector<int> extents = canvas->GetTextExtentExPoint(ShownCase(element, text));
  int fit = 0;
  while (fit < static_cast<int>(extents.size()) && extents[static_cast<size_t>(fit)] <= width + halfN) ++fit;
  return fit;
}

int TKestRichEditor::GetCharOffsetWidth(const std::u16string& word, int n) {
  TCanvas* canvas = Canvas();
  return canvas != nullptr ? CaretOffsetWidth(*canvas, Caret().Element, GetDefaultFont(), ZoomFactor, word, n) : 0;
}

}  // namespace kest
