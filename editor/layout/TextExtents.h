// Text as a run shows it (case by StyleTag) and the width of the first
// characters of a word, shared by caret placement, hit testing and measuring.
#pragma once

#include <string>

#include "editor/engine/Elements.h"
#include "editor/platform/Canvas.h"

namespace kest {

// The text upper- or lower-cased as element's StyleTag shows it (1 upper,
// 2 lower); unchanged for other elements and tags.
[[nodiscard]] std::u16string ShownCase(const TREElement* element, std::u16string text);

// Width of the first n characters of word (as shown) in caretElement's font
// when that is a text run, else in defaultFont, with the pixel height zoomed.
// At most 2047 characters are measured; 0 for n <= 0.
[[nodiscard]] int CaretOffsetWidth(TCanvas& canvas, const TREElement* caretElement, const TFont& defaultFont,
                                   double zoom, const std::u16string& word, int n);

}  // namespace kest
