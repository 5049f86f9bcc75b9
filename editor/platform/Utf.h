// Conversions between the editor's UTF-16 strings and UTF-8 at the edges
// (files, terminal, Qt), and surrogate tests.
#pragma once

#include <string>
#include <string_view>

namespace kest {

constexpr bool IsHighSurrogate(char16_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

// An unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Invalid or truncated sequences become U+FFFD, one per bad byte.
std::u16string FromUtf8(std::string_view text);

}  // namespace kest
