// Code pages of RTF text: which one a font's character set names, and
// decoding bytes in it (the common single-byte Windows pages by table, the
// symbol encoding, and every other page the C library's converter knows:
// East Asian, Mac, DOS, UTF-8, ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kest {

// The symbol fonts' own encoding (characters set in a font of charset 2).
constexpr int kSymbolCodePage = 42;

// The code page of a font character set; 0 when the set names none.
[[nodiscard]] int CodePageForCharset(int charset) noexcept;
// Whether bytes in the code page can be read (0 reads as 1252).
[[nodiscard]] bool IsKnownCodePage(int codePage);
// Whether b starts a two-byte character in the code page.
[[nodiscard]] bool IsLeadByte(int codePage, uint8_t b) noexcept;
// The text of bytes in the code page; 0 and unknown pages read as 1252.
// A byte that is no character becomes U+FFFD.
[[nodiscard]] std::u16string DecodeCodePage(std::string_view bytes, int codePage);

}  // namespace kest
