// Text encodings for plain-text files: UTF-8, UTF-16 in both byte orders and
// Windows-1252, our stand-in for the desktop's ANSI code page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kest {

enum class TTextEncoding : uint8_t { teAnsi, teUTF8, teUTF16LE, teUTF16BE };

// The byte-order mark the encoding writes first; none for teAnsi.
[[nodiscard]] std::vector<uint8_t> Preamble(TTextEncoding encoding);
[[nodiscard]] std::vector<uint8_t> EncodeText(const std::u16string& text, TTextEncoding encoding);
// Bytes without a mark; bad sequences become U+FFFD (UTF-8) and an odd last
// byte of UTF-16 is dropped.
[[nodiscard]] std::u16string DecodeText(const std::vector<uint8_t>& bytes, TTextEncoding encoding);
// The encoding a byte-order mark names, and the mark's length; without a
// mark: UTF-8 when the bytes are valid UTF-8, else teAnsi.
[[nodiscard]] TTextEncoding DetectEncoding(const std::vector<uint8_t>& bytes, size_t& markLength);

}  // namespace kest
