// Format sniffing and header parsing for the picture object. Every read goes
// through a bounds-checked view, so malformed bytes give size 0 x 0.
#include "editor/platform/Picture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

namespace kest {
namespace {

// Read-only view with checked little- and big-endian reads.
class TByteReader {
 public:
  explicit TByteReader(const std::vector<uint8_t>& bytes) : FBytes(bytes) {}
  [[nodiscard]] size_t Size() const noexcept { return FBytes.size(); }
  // Compares count with what is left after offset instead of adding the two: offset + count could
  // wrap around for a huge offset and pass the test.
  [[nodiscard]] bool Has(size_t offset, size_t count) const noexcept {
    return offset <= FBytes.size() && count <= FBytes.size() - offset;
  }
  [[nodiscard]] std::optional<uint32_t> U8(size_t at) const noexcept {
    if (!Has(at, 1)) return std::nullopt;
    return FBytes[at];
  }
  [[nodiscard]] std::optional<uint32_t> U16(size_t at, bool bigEndian) const noexcept {
    if (!Has(at, 2)) return std::nullopt;
    return bigEndian ? (uint32_t{FBytes[at]} << 8) | FBytes[at + 1] : (uint32_t{FBytes[at + 1]} << 8) | FBytes[at];
  }
  [[nodiscard]] std::optional<uint32_t> U32(size_t at, bool bigEndian) const noexcept {
    if (!Has(at, 4)) return std::nullopt;
    uint32_t v = 0;
    // i counts down from the most significant byte, so the shifts are the same in both orders and
    // just the index differs: bytes 10 02 00 00 read as 0x210 little-endian and 0x10020000
    // big-endian.
    for (size_t i = 0; i < 4; ++i) v |= uint32_t{FBytes[at + (bigEndian ? i : 3 - i)]} << (8 * (3 - i));
    return v;
  }
  [[nodiscard]] bool Matches(size_t at, std::string_view text) const noexcept {
    if (!Has(at, text.size())) return false;
    return std::equal(text.begin(), text.end(), FBytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char c, uint8_t b) { return static_cast<uint8_t>(c) == b; });
  }

 private:
  const std::vector<uint8_t>& FBytes;
};

constexpr int kMaxDimension = 1 << 30;

// Takes 64-bit sides so that an unsigned 32-bit header value reaches the range test unchanged:
// 0xFFFFFFFF is refused as too large instead of turning into -1. One bad side voids both.
TSize Checked(int64_t w, int64_t h) {
  if (w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension) return {};
  return {static_cast<int>(w), static_cast<int>(h)};
}

TSize PngSize(const TByteReader& r) {
  if (!r.Matches(12, "IHDR")) return {};
  auto w = r.U32(16, true), h = r.U32(20, true);
  return w && h ? Checked(*w, *h) : TSize{};
}

TSize GifSize(const TByteReader& r) {
  auto w = r.U16(6, false), h = r.U16(8, false);
  return w && h ? Checked(*w, *h) : TSize{};
}

TSize BmpSize(const TByteReader& r) {
  auto headerSize = r.U32(14, false);
  if (!headerSize) return {};
  if (*headerSize == 12) {  // the old core header has 16-bit sizes
    auto w = r.U16(18, false), h = r.U16(20, false);
    return w && h ? Checked(*w, *h) : TSize{};
  }
  // Both sides are stored signed, so the casts restore the sign: 0xFFFFFF9C is -100 and gives
  // height 100. The height is widened before abs because negating the smallest 32-bit value would
  // overflow an int.
  auto w = r.U32(18, false), h = r.U32(22, false);
  if (!w || !h) return {};
  // A negative height marks a top-down bitmap.
  return Checked(static_cast<int32_t>(*w), std::abs(int64_t{static_cast<int32_t>(*h)}));
}

// Walks the marker segments up to the first start-of-frame.
TSize JpegSize(const TByteReader& r) {
  // Starts past the two-byte start-of-image marker; each pass expects at to stand on the 0xFF of
  // the next marker.
  size_t at = 2;
  while (at < r.Size()) {
    if (*r.U8(at) != 0xFF) return {};
    while (r.U8(at) == 0xFFu) ++at;  // fill bytes
    auto marker = r.U8(at);
    if (!marker) return {};
    ++at;
    const uint32_t m = *marker;
    if (m == 0x01 || m == 0xD8 || (m >= 0xD0 && m <= 0xD7)) continue;  // no payload
    if (m == 0xD9 || m == 0xDA) return {};  // end of image or scan before any frame
    auto length = r.U16(at, true);
    if (!length || *length < 2) return {};
    // C4, C8 and CC lie inside the start-of-frame range but are not frames (Huffman tables, a
    // reserved code, arithmetic coding), so their payload holds no size.
    const bool isFrame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
    if (isFrame) {
      // at stands on the two length bytes and one precision byte follows, which puts the height at
      // +3 and the width at +5.
      auto h = r.U16(at + 3, true), w = r.U16(at + 5, true);
      return w && h ? Checked(*w, *h) : TSize{};
    }
    // The length counts its own two bytes, so this lands on the next marker; the test for at least
    // 2 guarantees that the walk moves on.
    at += *length;
  }
  return {};
}

// The first image of the directory, as the decoder shows it; 0 means 256.
TSize IcoSize(const TByteReader& r) {
  auto count = r.U16(4, false);
  if (!count || *count == 0) return {};
  auto w = r.U8(6), h = r.U8(7);
  if (!w || !h) return {};
  return Checked(*w == 0 ? 256 : *w, *h == 0 ? 256 : *h);
}

TSize TiffSize(const TByteReader& r) {
  const bool big = r.Matches(0, "MM");
  auto ifd = r.U32(4, big);
  if (!ifd) return {};
  auto count = r.U16(*ifd, big);
  if (!count) return {};
  int64_t w = 0, h = 0;
  for (uint32_t i = 0; i < *count; ++i) {
    // The directory is a 2-byte count followed by 12-byte entries. With a 64-bit size_t, an offset
    // near the 32-bit limit cannot wrap to a small one, and the checked reads refuse it.
    const size_t entry = size_t{*ifd} + 2 + size_t{i} * 12;
    auto tag = r.U16(entry, big), type = r.U16(entry + 2, big);
    if (!tag || !type) return {};
    if (*tag != 256 && *tag != 257) continue;
    std::optional<uint32_t> value;
    // Type 3 is a 16-bit value and type 4 a 32-bit one. A short value sits at the start of the
    // 4-byte field in either byte order, so both use the same offset.
    if (*type == 3) value = r.U16(entry + 8, big);
    else if (*type == 4) value = r.U32(entry + 8, big);
    if (!value) return {};
    (*tag == 256 ? w : h) = *value;
  }
  return Checked(w, h);
}

// --- SVG: the width, height and viewBox attributes of the root element ---

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Parses a leading decimal number; returns the rest in rest.
std::optional<double> ParseNumber(std::string_view s, std::string_view& rest) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const size_t digitsFrom = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  }
  // Refuses a text without digits, such as "-" or ".", while "5." and ".5" pass. An exponent is
  // not taken: "1e3" gives 1 with rest "e3", which ParseLength refuses as a unit.
  if (i == digitsFrom || (i == digitsFrom + 1 && s[digitsFrom] == '.')) return std::nullopt;
  double value = 0;
  try {
    value = std::stod(std::string(s.substr(0, i)));
  } catch (...) {
    return std::nullopt;
  }
  rest = s.substr(i);
  return value;
}

// A length in pixels at 96 per inch; percentages and font-relative units
// give nothing, so the viewBox decides.
std::optional<double> ParseLength(std::string_view text) {
  std::string_view unit;
  auto value = ParseNumber(Trim(text), unit);
  if (!value) return std::nullopt;
  unit = Trim(unit);
  double scale = 0;
  if (unit.empty() || unit == "px") scale = 1;
  else if (unit == "pt") scale = 96.0 / 72.0;
  else if (unit == "pc") scale = 16;
  else if (unit == "in") scale = 96;
  else if (unit == "cm") scale = 96 / 2.54;
  else if (unit == "mm") scale = 96 / 25.4;
  else return std::nullopt;
  return *value * scale;
}

// The value of attribute name inside the start tag, quotes removed.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  size_t from = 0;
  while ((from = tag.find(name, from)) != std::string_view::npos) {
    // A blank must come before the name, so a search for width skips stroke-width and goes on
    // behind it.
    const bool startsWord = from > 0 && IsBlank(tag[from - 1]);
    size_t at = from + name.size();
    from = at;
    if (!startsWord) continue;
    while (at < tag.size() && IsBlank(tag[at])) ++at;
    if (at >= tag.size() || tag[at] != '=') continue;
    ++at;
    while (at < tag.size() && IsBlank(tag[at])) ++at;
    if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) continue;
    const char quote = tag[at];
    const size_t end = tag.find(quote, at + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(at + 1, end - at - 1);
  }
  return std::nullopt;
}

// The text of the root start tag "<svg ...>", or nothing.
std::optional<std::string_view> SvgRootTag(const std::vector<uint8_t>& bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  size_t at = 0;
  while (true) {
    at = text.find("<svg", at);
    if (at == std::string_view::npos) return std::nullopt;
    // The name must end here, so an element whose name just begins with svg is passed over.
    if (at + 4 < text.size() && (IsBlank(text[at + 4]) || text[at + 4] == '>' || text[at + 4] == '/')) break;
    at += 4;
  }
  const size_t end = text.find('>', at);
  if (end == std::string_view::npos) return std::nullopt;
  return text.substr(at + 4, end - at - 4);
}

bool LooksLikeSvg(const std::vector<uint8_t>& bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  text = Trim(text.substr(0, 4096));
  if (text.empty() || text.front() != '<') return false;
  return SvgRootTag(bytes).has_value();
}

TSize SvgSize(const std::vector<uint8_t>& bytes) {
  auto tag = SvgRootTag(bytes);
  if (!tag) return {};
  std::optional<double> w, h, boxW, boxH;
  if (auto a = Attribute(*tag, "width")) w = ParseLength(*a);
  if (auto a = Attribute(*tag, "height")) h = ParseLength(*a);
  if (auto a = Attribute(*tag, "viewBox")) {
    std::string box(*a);
    std::replace(box.begin(), box.end(), ',', ' ');
    std::string_view rest = box;
    double values[4];
    int n = 0;
    for (; n < 4; ++n) {
      // Each number moves rest past itself, so "0 0 100 50" yields its values in turn; with fewer
      // than four the viewBox goes unused.
      auto v = ParseNumber(Trim(rest), rest);
      if (!v) break;
      values[n] = *v;
    }
    if (n == 4 && values[2] > 0 && values[3] > 0) {
      boxW = values[2];
      boxH = values[3];
    }
  }
  // A missing side follows the viewBox's aspect ratio, else the viewBox.
  if (w && !h && boxW) h = *w * *boxH / *boxW;
  // With viewBox 100 x 50, a height of 80 alone gives width 160, just as a width of 200 alone got
  // height 100 above.
  if (h && !w && boxW) w = *h * *boxW / *boxH;
  if (!w) w = boxW;
  if (!h) h = boxH;
  // The range is tested on the doubles because llround has no defined result for a value that does
  // not fit. Sides that round to 0 or less are left for Checked to refuse.
  if (!w || !h || !std::isfinite(*w) || !std::isfinite(*h) || *w > kMaxDimension || *h > kMaxDimension) return {};
  return Checked(std::llround(*w), std::llround(*h));
}

}  // namespace

TPictureFormat SniffPictureFormat(const std::vector<uint8_t>& bytes) noexcept {
  if (bytes.empty()) return TPictureFormat::pfNone;
  const TByteReader r(bytes);
  if (r.Matches(0, "\x89PNG\r\n\x1A\n")) return TPictureFormat::pfPNG;
  if (r.Matches(0, "GIF87a") || r.Matches(0, "GIF89a")) return TPictureFormat::pfGIF;
  if (r.Matches(0, "BM")) return TPictureFormat::pfBMP;
  if (r.Matches(0, "\xFF\xD8\xFF")) return TPictureFormat::pfJPEG;
  // The explicit length is needed because the text holds NUL characters, at which a string_view
  // built from a plain literal would end.
  if (r.Matches(0, std::string_view("\0\0\1\0", 4))) return TPictureFormat::pfICO;
  if (r.Matches(0, std::string_view("II*\0", 4)) || r.Matches(0, std::string_view("MM\0*", 4))) {
    return TPictureFormat::pfTIFF;
  }
  // Tried last, since it searches the text instead of comparing a fixed prefix. An exception must
  // not leave this noexcept function, so it ends as pfUnknown.
  try {
    if (LooksLikeSvg(bytes)) return TPictureFormat::pfSVG;
  } catch (...) {
  }
  return TPictureFormat::pfUnknown;
}

TSize ReadPictureSize(const std::vector<uint8_t>& bytes, TPictureFormat format) noexcept {
  const TByteReader r(bytes);
  try {
    switch (format) {
      case TPictureFormat::pfPNG: return PngSize(r);
      case TPictureFormat::pfGIF: return GifSize(r);
      case TPictureFormat::pfBMP: return BmpSize(r);
      case TPictureFormat::pfJPEG: return JpegSize(r);
      case TPictureFormat::pfICO: return IcoSize(r);
      case TPictureFormat::pfTIFF: return TiffSize(r);
      case TPictureFormat::pfSVG: return SvgSize(bytes);
      case TPictureFormat::pfNone:
      case TPictureFormat::pfUnknown: break;
    }
  } catch (...) {  // only allocation can throw here; no size then
  }
  return {};
}

// The order matters: the bytes are stored first because Data() feeds the two steps after it, and
// the size depends on the format. The new slot replaces this picture's pointer alone, so copies
// made earlier keep their bytes and cached image.
void TGDIPPicture::LoadFromBytes(std::vector<uint8_t> bytes) {
  FData = bytes.empty() ? nullptr : std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  FFormat = SniffPictureFormat(Data());
  FSize = ReadPictureSize(Data(), FFormat);
  FDecoded = std::make_shared<TDecodeSlot>();
}

const std::vector<uint8_t>& TGDIPPicture::NoBytes() noexcept {
  static const std::vector<uint8_t> none;
  return none;
}

// Can be const because FDecoded is mutable. Copies sharing the slot see the value too, but a slot
// created here, for a picture that had none, is unknown to copies taken before.
void TGDIPPicture::SetDecoded(std::shared_ptr<TDecodedPicture> value) const {
  if (!FDecoded) FDecoded = std::make_shared<TDecodeSlot>();
  FDecoded->Value = std::move(value);
}

bool TGDIPPicture::LoadFromFile(const std::string& path) {
  // Cleared up front so that both failure returns leave an empty picture.
  Clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  LoadFromBytes(std::move(bytes));
  return true;
}

void TGDIPPicture::Clear() noexcept {
  FData.reset();
  FFormat = TPictureFormat::pfNone;
  FSize = {};
  FDecoded.reset();
}

}  // namespace kest
