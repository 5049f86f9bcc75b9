// Word cutting used by hit testing, shared by its element and caret lookups.
#pragma once

#include <string_view>

namespace kest {

// Length of the first word of text for hit testing: its leading white space
// (characters up to U+0020), the word and one trailing space. A text without
// an inner space gives just the count of its leading white space.
[[nodiscard]] int FirstWordLength(std::u16string_view text) noexcept;

}  // namespace kest
