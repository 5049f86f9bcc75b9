// Reading pictures out of metafiles and bare DIBs.
#include "editor/formats/rtf/RtfPictureReader.h"

#include <cstdint>
#include <cstdlib>

namespace kest {
namespace {

// The bytes go through uint8_t because char may be signed and would spread its sign bit. Callers
// check the bounds.
uint32_t U16(std::string_view b, size_t at) {
  return static_cast<uint8_t>(b[at]) | (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8);
}
uint32_t U32(std::string_view b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::optional<std::vector<uint8_t>> BmpFromDib(std::string_view dib) {
  if (dib.size() < 40) return std::nullopt;
  const uint32_t headerSize = U32(dib, 0);
  // The header size is bounded by the data, and 40 bytes cover every field read below.
  if (headerSize < 40 || headerSize > dib.size()) return std::nullopt;
  const auto width = static_cast<int32_t>(U32(dib, 4));
  const auto height = static_cast<int32_t>(U32(dib, 8));
  const uint32_t bitCount = U16(dib, 14);
  const uint32_t compression = U32(dib, 16);
  const uint32_t colorsUsed = U32(dib, 32);
  // A negative height means rows stored from the top down. INT32_MIN is refused first because
  // std::abs cannot represent its result.
  if (width <= 0 || height == 0 || height == INT32_MIN || width > 65535 || std::abs(height) > 65535) return std::nullopt;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
    return std::nullopt;
  if (compression > 3) return std::nullopt;
  // Zero colours used means a full table at 8 bits or fewer: 256 entries, 1024 bytes at 8 bits.
  // The sums are 64-bit so that a huge count cannot wrap.
  uint64_t colors = colorsUsed;
  if (colors == 0 && bitCount <= 8) colors = 1u << bitCount;
  if (colors > 256 && bitCount <= 8) return std::nullopt;
  uint64_t tableBytes = colors * 4;
  if (compression == 3 && headerSize == 40) tableBytes += 12;  // the three colour masks
  const uint64_t bitsAt = headerSize + tableBytes;
  if (bitsAt > dib.size()) return std::nullopt;
  if (compression == 0 || compression == 3) {
    // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, stored in 12 bytes. Only
    // uncompressed bits have a length that can be computed this way.
    const uint64_t row = ((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4;
    if (bitsAt + row * static_cast<uint64_t>(std::abs(height)) > dib.size()) return std::nullopt;
  }
  std::vector<uint8_t> bmp;
  bmp.reserve(dib.size() + 14);
  bmp.push_back('B');
  bmp.push_back('M');
  Put32(bmp, static_cast<uint32_t>(dib.size() + 14));
  Put32(bmp, 0);
  Put32(bmp, static_cast<uint32_t>(14 + bitsAt));
  bmp.insert(bmp.end(), dib.begin(), dib.end());
  return bmp;
}

// Walks the records up to the first one that carries a DIB. The result is a view into metafile,
// valid only as long as its bytes are.
std::string_view DibFromMetafile(std::string_view metafile) {
  size_t at = 0;
  if (metafile.size() >= 22 && U32(metafile, 0) == 0x9AC6CDD7u) at = 22;  // the placeable header
  at += 18;  // the metafile header
  while (at + 6 <= metafile.size()) {
    const uint64_t words = U32(metafile, at);
    const uint32_t function = U16(metafile, at + 4);
    // Sizes count 16-bit words and include the record's own three-word head. A smaller size could
    // leave the walk standing still, and function 0 ends the metafile.
    if (words < 3 || function == 0) break;
    // A record that claims more than is left is cut at the end of the data.
    const uint64_t end = std::min<uint64_t>(at + words * 2, metafile.size());
    size_t dib = 0;
    if (function == 0x0F43) dib = at + 6 + 22;       // stretch DIB: raster op, usage, 8 coordinates
    else if (function == 0x0B41) dib = at + 6 + 20;  // DIB stretch blit: raster op, 8 coordinates
    else if (function == 0x0940) dib = at + 6 + 16;  // DIB bit blit: raster op, 6 coordinates
    if (dib != 0) return dib < end ? metafile.substr(dib, static_cast<size_t>(end - dib)) : std::string_view();
    at = static_cast<size_t>(at + words * 2);
  }
  return {};
}

}  // namespace kest
