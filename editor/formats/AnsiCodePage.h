// The single-byte code page that stands in for the desktop's ANSI code page:
// Windows-1252, with the five unassigned bytes kept as their C1 controls.
#pragma once

#include <string>
#include <string_view>

namespace kest {

// Every byte maps to one UTF-16 code unit.
[[nodiscard]] std::u16string AnsiToUnicode(std::string_view bytes);
// Characters the code page cannot hold become '?'.
[[nodiscard]] std::string UnicodeToAnsi(std::u16string_view text);

}  // namespace kest
