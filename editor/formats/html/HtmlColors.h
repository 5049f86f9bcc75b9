// Colour values of HTML and CSS, read and written.
#pragma once

#include <string>
#include <string_view>

#include "editor/platform/Color.h"

namespace kest {

// "#RRGGBB" (a short or malformed pair counts as 0), "#RGB", rgb()/rgba(),
// the CSS colour names and AMETHYST, in any case and with an optional "cl"
// in front ("clRed"). Surrounding quotes are ignored. Anything else, and
// "transparent", gives clNone.
[[nodiscard]] TColor ColorFromHTML(std::u16string_view value);

// "#RRGGBB" in upper-case hex, system colours resolved first.
[[nodiscard]] std::u16string ColorToHTML(TColor color);
// ColorToHTML appended to out.
void AppendColorHTML(std::u16string& out, TColor color);

}  // namespace kest
