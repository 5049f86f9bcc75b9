// Encoding and decoding plain text, and choosing a file's encoding from its
// byte-order mark or, without one, from whether it is valid UTF-8.
#include "editor/formats/TextEncoding.h"

#include <algorithm>
#include <string_view>

#include "editor/platform/Utf.h"
#include "editor/formats/AnsiCodePage.h"

namespace kest {
namespace {

// Converts text to bytes and back in four encodings, and chooses the encoding of bytes of unknown
// origin. DetectEncoding compares the start of the bytes with each mark that Preamble gives, then
// falls back to the strict UTF-8 check. EncodeText does not call Preamble and DecodeText expects
// bytes without a mark, so a caller writes the mark itself, and skips markLength bytes before
// decoding.
bool IsValidUtf8(const std::vector<uint8_t>& b) {
  size_t i = 0;
  while (i < b.size()) {
    const uint8_t c = b[i];
    size_t extra = 0;
    uint32_t min = 0;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xE0) == 0xC0) { extra = 1; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; min = 0x10000; }
    else return false;
    // A sequence cut off by the end of the bytes is invalid; this test also keeps the b[i + k]
    // reads below in range.
    if (i + extra >= b.size()) return false;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // extra bytes. E2 82 AC gives 2, then 0x82, then 0x20AC.
    uint32_t cp = c & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
      if ((b[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b[i + k] & 0x3F);
    }
    // Refuses overlong forms (C0 80 would give 0, below the minimum 0x80), values past U+10FFFF
    // and surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::vector<uint8_t> Preamble(TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::teUTF8: return {0xEF, 0xBB, 0xBF};
    case TTextEncoding::teUTF16LE: return {0xFF, 0xFE};
    case TTextEncoding::teUTF16BE: return {0xFE, 0xFF};
    case TTextEncoding::teAnsi: break;
  }
  return {};
}

std::vector<uint8_t> EncodeText(const std::u16string& text, TTextEncoding encoding) {
  std::vector<uint8_t> out;
  switch (encoding) {
    case TTextEncoding::teAnsi: {
      const std::string s = UnicodeToAnsi(text);
      return {s.begin(), s.end()};
    }
    case TTextEncoding::teUTF8: {
      const std::string s = ToUtf8(text);
      return {s.begin(), s.end()};
    }
    case TTextEncoding::teUTF16LE:
    case TTextEncoding::teUTF16BE:
      for (char16_t c : text) {
        // U+20AC splits into lo 0xAC and hi 0x20, so little endian writes AC 20.
        const auto lo = static_cast<uint8_t>(c), hi = static_cast<uint8_t>(c >> 8);
        if (encoding == TTextEncoding::teUTF16LE) out.insert(out.end(), {lo, hi});
        else out.insert(out.end(), {hi, lo});
      }
      break;
  }
  return out;
}

std::u16string DecodeText(const std::vector<uint8_t>& bytes, TTextEncoding encoding) {
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  switch (encoding) {
    case TTextEncoding::teAnsi: return AnsiToUnicode(view);
    case TTextEncoding::teUTF8: return FromUtf8(view);
    case TTextEncoding::teUTF16LE:
    case TTextEncoding::teUTF16BE: {
      std::u16string out;
      for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(encoding == TTextEncoding::teUTF16LE ? static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8)
                                                           : static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1]));
      return out;
    }
  }
  return {};
}

// A mark wins over the content check. Empty input has no mark and passes as valid UTF-8, so it
// gives teUTF8.
TTextEncoding DetectEncoding(const std::vector<uint8_t>& bytes, size_t& markLength) {
  for (TTextEncoding e : {TTextEncoding::teUTF8, TTextEncoding::teUTF16LE, TTextEncoding::teUTF16BE}) {
    const auto mark = Preamble(e);
    if (bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin())) {
      markLength = mark.size();
      return e;
    }
  }
  markLength = 0;
  return IsValidUtf8(bytes) ? TTextEncoding::teUTF8 : TTextEncoding::teAnsi;
}

}  // namespace kest
