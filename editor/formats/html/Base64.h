// Base64 with the standard alphabet and "=" padding, for pictures embedded
// in HTML.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kest {

// No line breaks.
[[nodiscard]] std::u16string Base64Encode(const std::vector<uint8_t>& bytes);
// White space is skipped; decoding stops at "=" or at the first character
// outside the alphabet. A trailing group of one character is dropped.
[[nodiscard]] std::vector<uint8_t> Base64Decode(std::u16string_view text);

}  // namespace kest
