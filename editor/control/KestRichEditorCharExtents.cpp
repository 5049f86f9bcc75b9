// Character extents inside a word on the control's canvas: how many
// characters a click passes, and how wide the first n characters are.
#include "KestRichEditor.h"
#include "editor/engine/Rounding.h"

namespace kest {

namespace {

// The longest text the platform's extent call measures.
constexpr size_t kMaxExtentChars = 2047;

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
  SelectZoomedFont(*canvas, element != nullptr ? element->Font : GetDefaultFont(), ZoomFactor);
  const std::vector<int> extents = canvas->GetTextExtentExPoint(text);
  int fit = 0;
  while (fit < static_cast<int>(extents.size()) && extents[static_cast<size_t>(fit)] <= width + halfN) ++fit;
  return fit;
}

int TKestRichEditor::GetCharOffsetWidth(const std::u16string& word, int n) {
  TCanvas* canvas = Canvas();
  if (canvas == nullptr || n <= 0) return 0;
  const auto* run = dynamic_cast<const TTextElement*>(Caret().Element);
  SelectZoomedFont(*canvas, run != nullptr ? run->Font : GetDefaultFont(), ZoomFactor);
  std::u16string measured = word + u" ";
  if (measured.size() > kMaxExtentChars) measured.resize(kMaxExtentChars);
  const std::vector<int> extents = canvas->GetTextExtentExPoint(measured);
  const size_t count = std::min({static_cast<size_t>(n), kMaxExtentChars, extents.size()});
  return count == 0 ? 0 : extents[count - 1];
}

}  // namespace kest
