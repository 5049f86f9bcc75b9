// Upper- and lower-casing of UTF-16 text without the C locale, which would
// leave every letter beyond ASCII as it is.
#pragma once

#include <string>

namespace kest {

// Upper case of one code unit in the Latin, Greek and Cyrillic blocks;
// other units are returned unchanged.
[[nodiscard]] constexpr char16_t UpperCaseOf(char16_t c) noexcept {
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // Latin Extended-A pairs: even upper, odd lower, except 0x139..0x148 and
    // 0x179..0x17E, where the upper letter is odd.
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool isLower = oddUpper ? (c % 2 == 0) : (c % 2 == 1);
    return isLower ? c - 1 : c;
  }
  if ((c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) || (c >= 0x430 && c <= 0x44F)) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

// Lower case of one code unit; the inverse of UpperCaseOf.
[[nodiscard]] constexpr char16_t LowerCaseOf(char16_t c) noexcept {
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool isUpper = oddUpper ? (c % 2 == 1) : (c % 2 == 0);
    return isUpper ? c + 1 : c;
  }
  if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

[[nodiscard]] inline std::u16string UpperCase(std::u16string text) {
  for (char16_t& c : text) c = UpperCaseOf(c);
  return text;
}

[[nodiscard]] inline std::u16string LowerCase(std::u16string text) {
  for (char16_t& c : text) c = LowerCaseOf(c);
  return text;
}

}  // namespace kest
