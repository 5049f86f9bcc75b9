// Decoding text bytes in the code page of an RTF font.
#include "editor/formats/rtf/CodePages.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>

#include "editor/formats/rtf/CodePageTables.h"

namespace kest {
namespace {

// The built-in single-byte tables (faster than the C library's converter);
// nullptr for the pages without one.
const char16_t* BuiltInTable(int codePage) noexcept {
  switch (codePage) {
    case 874: return kCodePage874;
    case 1250: return kCodePage1250;
    case 1251: return kCodePage1251;
    case 1253: return kCodePage1253;
    case 1254: return kCodePage1254;
    case 1255: return kCodePage1255;
    case 1256: return kCodePage1256;
    case 1257: return kCodePage1257;
    case 1252: return kCodePage1252;
    case 1258: return kCodePage1258;
    default: return nullptr;
  }
}

// The C library converter's name for a Windows code page number.
std::string ConverterName(int codePage) {
  switch (codePage) {
    case 932: return "CP932";
    case 936: return "GBK";
    case 949: return "UHC";
    case 950: return "BIG5";
    case 10000: return "MACINTOSH";
    case 10007: return "MAC-CYRILLIC";
    case 10029: return "MAC-CENTRALEUROPE";
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 65001: return "UTF-8";
    default:
      // ISO pages are numbered 28590 plus the part, so 28605 gives ISO-8859-15. A page with no
      // case of its own keeps its bare number: 437 gives CP437.
      if (codePage >= 28591 && codePage <= 28606) return "ISO-8859-" + std::to_string(codePage - 28590);
      return "CP" + std::to_string(codePage);
  }
}

// Whether the C library converts from the code page, asked once per page.
bool ConverterKnows(int codePage) {
  static std::mutex lock;
  static std::map<int, bool> known;
  // The map is shared by all callers, so lookup and insertion stay under one lock. A failed open
  // is remembered too, so a page the converter lacks is not tried again for every piece of text.
  const std::lock_guard<std::mutex> guard(lock);
  const auto found = known.find(codePage);
  if (found != known.end()) return found->second;
  const iconv_t cd = iconv_open("UTF-16LE", ConverterName(codePage).c_str());
  const bool ok = cd != reinterpret_cast<iconv_t>(-1);
  if (ok) iconv_close(cd);
  known.emplace(codePage, ok);
  return ok;
}

// The symbol encoding, bytes 0x20-0xFF; 0 where the byte has no standard
// character (it then stays in the private use area at U+F000 + byte).
constexpr char16_t kSymbol[224] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212,
    0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399,
    0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F, 0,      0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5,
    0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3,
    0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    // 0x80-0x9F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0-0xFF
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191,
    0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248,
    0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283,
    0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211,
    0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0,      0x232A, 0x222B, 0x2320,
    0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
};

// The table starts at byte 0x20, hence the offset: 0x61 reads entry 65, U+03B1. Byte 0x60 has a 0
// entry and becomes U+F060. Bytes below 0x20 have no entry and pass through as they are.
std::u16string DecodeSymbol(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<uint8_t>(ch);
    const char16_t mapped = b >= 0x20 ? kSymbol[b - 0x20] : static_cast<char16_t>(b);
    out += mapped != 0 ? mapped : static_cast<char16_t>(0xF000 + b);
  }
  return out;
}

// Bytes in any page the C library converts; a byte sequence that is no
// character becomes U+FFFD and reading goes on after it.
std::u16string DecodeWithConverter(std::string_view bytes, int codePage) {
  std::u16string out;
  // A converter is opened for each call and carries nothing over to the next, so all bytes of a
  // multi-byte character must arrive in the same call.
  iconv_t cd = iconv_open("UTF-16LE", ConverterName(codePage).c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // Without the converter each byte still yields a character.
    for (const char ch : bytes) out += static_cast<uint8_t>(ch) < 0x80 ? static_cast<char16_t>(ch) : u'\uFFFD';
    return out;
  }
  size_t at = 0;
  char buffer[512];
  while (at < bytes.size()) {
    char* in = const_cast<char*>(bytes.data() + at);
    size_t inLeft = bytes.size() - at;
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // errno is read right after iconv, before the appends below can change it. E2BIG only means
    // that the 512-byte buffer is full; the loop then goes on from the first byte not yet
    // consumed.
    const int error = result == static_cast<size_t>(-1) ? errno : 0;
    // Units are put together low byte first, as UTF-16LE has them, whatever the host's byte order.
    // The uint8_t casts keep bytes from 0x80 up from being sign-extended into the high half.
    for (char* p = buffer; p + 1 < outPtr; p += 2)
      out += static_cast<char16_t>(static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8));
    at = static_cast<size_t>(in - bytes.data());
    if (error == EILSEQ || error == EINVAL) {
      // A byte that starts no character, or a lead byte cut off at the end.
      out += u'\uFFFD';
      // iconv leaves its input pointer at the offending byte, so bytes[at] exists here. In page
      // 932, 0x81 with a bad second byte is skipped as a pair and gives one U+FFFD; a lead byte at
      // the very end is skipped alone. The step is at least 1, which keeps the loop from spinning
      // on the same byte.
      at += IsLeadByte(codePage, static_cast<uint8_t>(bytes[at])) && at + 1 < bytes.size() &&
                    error == EILSEQ
                ? 2
                : 1;
      // Puts the converter back in its initial state, so that the skipped bytes do not affect how
      // the following ones are read.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    } else if (error != 0 && error != E2BIG) {
      break;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

// A set without a case, such as 1, gives 0, which DecodeCodePage reads as 1252.
int CodePageForCharset(int charset) noexcept {
  switch (charset) {
    case 0: return 1252;
    case 2: return kSymbolCodePage;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
  }
}

bool IsKnownCodePage(int codePage) {
  // Page 0 and the symbol page are answered here because neither has a converter name; they would
  // be asked for as CP0 and CP42.
  if (codePage == 0 || codePage == kSymbolCodePage || BuiltInTable(codePage) != nullptr) return true;
  // The range check comes first, so negative or huge numbers neither reach iconv nor add entries
  // to the cache.
  return codePage > 0 && codePage < 100000 && ConverterKnows(codePage);
}

bool IsLeadByte(int codePage, uint8_t b) noexcept {
  // Two ranges, because in page 932 the bytes 0xA1-0xDF between them are single-byte katakana.
  // UTF-8 gets false for every byte, so DecodeWithConverter skips its bad bytes one at a time.
  if (codePage == 932) return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  if (codePage == 936 || codePage == 949 || codePage == 950) return b >= 0x81 && b <= 0xFE;
  return false;
}

std::u16string DecodeCodePage(std::string_view bytes, int codePage) {
  if (codePage == kSymbolCodePage) return DecodeSymbol(bytes);
  const char16_t* table = BuiltInTable(codePage);
  // Page 0 has to be excluded by hand: IsKnownCodePage accepts it, and it would go to the
  // converter instead of the 1252 table. An unknown page fails the last test and falls through to
  // that table as well.
  if (table == nullptr && codePage != 0 && IsKnownCodePage(codePage)) return DecodeWithConverter(bytes, codePage);
  if (table == nullptr) table = kCodePage1252;
  std::u16string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<uint8_t>(ch);
    out += b < 0x80 ? static_cast<char16_t>(b) : table[b - 0x80];
  }
  return out;
}

}  // namespace kest
