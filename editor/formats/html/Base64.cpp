// Base64 encoding and decoding.
#include "editor/formats/html/Base64.h"

namespace kest {
namespace {

// Encodes three bytes at a time into four characters, and decodes through a small bit buffer that
// gives out a byte whenever eight bits are there.
constexpr char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c - u'A';
  if (c >= u'a' && c <= u'z') return c - u'a' + 26;
  if (c >= u'0' && c <= u'9') return c - u'0' + 52;
  // The "-" and "_" of the URL-safe alphabet are read as well, though Base64Encode writes "+" and
  // "/".
  if (c == u'+' || c == u'-') return 62;
  if (c == u'/' || c == u'_') return 63;
  return -1;
}

}  // namespace

std::u16string Base64Encode(const std::vector<uint8_t>& bytes) {
  std::u16string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One or two bytes are left over. The single byte 0x4D gives v = 0x4D0000, sextets 19 and 16,
  // and so "TQ==".
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const uint32_t v = (uint32_t{bytes[i]} << 16) | (two ? uint32_t{bytes[i + 1]} << 8 : 0);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += two ? kAlphabet[(v >> 6) & 63] : u'=';
    out += u'=';
  }
  return out;
}

std::vector<uint8_t> Base64Decode(std::u16string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  uint32_t buffer = 0;
  int bits = 0;
  for (char16_t c : text) {
    if (c <= u' ') continue;
    const int s = Sextet(c);
    if (s < 0) break;
    buffer = (buffer << 6) | static_cast<uint32_t>(s);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(buffer >> bits));
      // Keeps just the bits not yet given out (4, 2 or 0 of them), so the buffer can't overflow on
      // long input.
      buffer &= (1u << bits) - 1;
    }
  }
  return out;
}

}  // namespace kest
