// Shown case and caret offsets inside a word.
#include "editor/layout/TextExtents.h"

#include <algorithm>

#include "editor/engine/Rounding.h"
#include "editor/engine/TextCase.h"

namespace kest {

std::u16string ShownCase(const TREElement* element, std::u16string text) {
  const auto* run = dynamic_cast<const TTextElement*>(element);
  if (run == nullptr) return text;
  if (run->StyleTag == 1) return UpperCase(std::move(text));
  if (run->StyleTag == 2) return LowerCase(std::move(text));
  return text;
}

int CaretOffsetWidth(TCanvas& canvas, const TREElement* caretElement, const TFont& defaultFont, double zoom,
                     const std::u16string& word, int n) {
  // The longest text the platform's extent call measures.
  constexpr size_t kMaxChars = 2047;
  if (n <= 0) return 0;
  const auto* run = dynamic_cast<const TTextElement*>(caretElement);
  canvas.Font = run != nullptr ? run->Style().Font : defaultFont;
  // The pixel height is scaled, not the size in points: a round trip through
  // whole points would change fonts whose height is no whole point size.
  if (zoom != 1.0) canvas.Font.Height = Round(canvas.Font.Height * zoom);
  const std::u16string text = ShownCase(run, (word + u" ").substr(0, kMaxChars));
  const std::vector<int> extents = canvas.GetTextExtentExPoint(text);
  const size_t count = std::min(static_cast<size_t>(n), extents.size());
  return count == 0 ? 0 : extents[count - 1];
}

}  // namespace kest
