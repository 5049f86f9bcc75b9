// Writing a picture as a metafile-wrapped DIB (or, without a rasterizer, as
// the PNG or JPEG bytes it holds).
#include "editor/formats/rtf/RtfPictureWriter.h"

#include <algorithm>
#include <cmath>


namespace kest {
namespace {

// A picture with more pixels than this is rasterized at its display size instead of its natural
// one.
constexpr long long kNaturalSizeLimit = 4'000'000;
// Larger bitmaps are scaled down to this many pixels: a display size can be
// absurd, and the bitmap is held in memory three times over as hex.
constexpr long long kBitmapAreaLimit = 16'000'000;
constexpr int kExtentLimit = 32767;  // the metafile's extents are 16-bit

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

constexpr char kUpper[] = "0123456789ABCDEF";

// Numbers produced at run time: little-endian, upper-case hex.
void HexLE(std::string& out, uint32_t v, int bytes) {
  // The lowest byte comes first, but each byte's high digit precedes its low one: 0x1234 in two
  // bytes gives "3412".
  for (int i = 0; i < bytes; ++i) {
    const uint8_t b = static_cast<uint8_t>(v >> (8 * i));
    out += kUpper[b >> 4];
    out += kUpper[b & 15];
  }
}

// Breaks the line after every perLine bytes, which is twice as many digits, and after the last
// byte. Empty data writes nothing.
void HexLines(std::string& out, const uint8_t* data, size_t size, size_t perLine) {
  for (size_t i = 0; i < size; ++i) {
    out += kUpper[data[i] >> 4];
    out += kUpper[data[i] & 15];
    if ((i + 1) % perLine == 0 || i + 1 == size) out += "\r\n";
  }
}

// Halves to even, as every conversion to whole numbers here; wide enough
// for any stored picture size.
long long RoundLong(double value) { return static_cast<long long>(std::nearbyint(value)); }

// Correct for ASCII only, which is all that the groups built here contain.
std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Fits w x h into the limits, keeping the aspect ratio.
void Limit(int& w, int& h) {
  // Both sides must be positive, as they are divided by. For example, 10000 x 6400 is 64 million
  // pixels, so the scale is the square root of 16/64, or 0.5, giving 5000 x 3200.
  double scale = 1;
  const double area = static_cast<double>(w) * h;
  if (area > kBitmapAreaLimit) scale = std::sqrt(kBitmapAreaLimit / area);
  scale = std::min({scale, static_cast<double>(kExtentLimit) / w, static_cast<double>(kExtentLimit) / h});
  if (scale < 1) {
    // Cutting off the fraction keeps the result under the limits, and a very thin picture keeps at
    // least one pixel.
    w = std::max(1, static_cast<int>(w * scale));
    h = std::max(1, static_cast<int>(h * scale));
  }
}

std::u16string MetafileGroup(const std::vector<uint8_t>& bmp, int w, int h, int pictureWidth, int pictureHeight) {
  const uint32_t bfSize = static_cast<uint32_t>(bmp.size());
  // The size in 16-bit words of the record holding the bitmap: the DIB is the file less its
  // 14-byte header, and 14 words of record head and parameters come before it. A file of 58 bytes
  // gives 22 + 14 = 36, the same as 58 / 2 + 7.
  const uint32_t t = bfSize / 2 + 7;
  std::string s = "{\\sb0\\li0\\sl0\\slmult0 {\\pict\\wmetafile8\\picw" +
                  std::to_string(RoundLong(pictureWidth * 25.3)) + "\\pich" +
                  std::to_string(RoundLong(pictureHeight * 25.3)) +
                  "\\picbmp\\picbpp4\r\n";
  s += "010009000003";
  // The whole metafile in words: the bitmap record plus 36 for the header and the other records.
  // Adding or removing a record below means changing this number.
  HexLE(s, t + 36, 4);
  s += "0000";
  // The header also names the largest record, which is the bitmap's.
  HexLE(s, t, 4);
  s += "0000";
  s += "050000000b0200000000";
  s += "050000000c02";
  // Height comes before width, since metafile records store their parameters in reverse order.
  HexLE(s, static_cast<uint32_t>(h), 2);
  HexLE(s, static_cast<uint32_t>(w), 2);
  s += "05000000090200000000";
  s += "050000000102ffffff00";
  s += "0400000007010300";
  HexLE(s, t, 4);
  s += "430f2000cc000000";
  // The source and the destination rectangle are the same, so the bitmap fills the extent set
  // above without being stretched within the metafile.
  for (int pass = 0; pass < 2; ++pass) {
    HexLE(s, static_cast<uint32_t>(h), 2);
    HexLE(s, static_cast<uint32_t>(w), 2);
    s += "00000000";
  }
  s += "\r\n";
  // The BMP file header is left out, because a metafile holds the bare DIB.
  HexLines(s, bmp.data() + 14, bmp.size() - 14, 64);
  s += "030000000000}}\r\n";
  return Widen(s);
}

std::u16string BlipGroup(const TGDIPPicture& picture, int pictureWidth, int pictureHeight) {
  const char* kind = picture.Format() == TPictureFormat::pfPNG ? "\\pngblip" : "\\jpegblip";
  // The natural size goes out in pixels and the display size in twips, 15 to a pixel: 100 pixels
  // make a goal of 1500. The long long factor keeps large sizes from overflowing.
  std::string s = std::string("{\\pict") + kind + "\\picw" + std::to_string(picture.Width()) + "\\pich" +
                  std::to_string(picture.Height()) + "\\picwgoal" + std::to_string(pictureWidth * 15LL) +
                  "\\pichgoal" + std::to_string(pictureHeight * 15LL) + "\r\n";
  HexLines(s, picture.Data().data(), picture.Data().size(), 64);
  s += "}\r\n";
  return Widen(s);
}

// A BMP file whose header and bitmap info header are in place.
bool IsUsableBmp(const std::vector<uint8_t>& b) {
  // The length is tested first, so that reading the info header's size and subtracting 14 both
  // stay in range.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  const uint32_t infoSize = Get32(b, 14);
  return infoSize >= 40 && infoSize <= b.size() - 14;
}

}  // namespace

std::vector<uint8_t> BmpFileImage(const TRasterImage& image) {
  // Rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and are stored in 12. The
  // 54 below is the 14-byte file header plus the 40-byte info header.
  const uint32_t rowSize = (static_cast<uint32_t>(image.Width) * 3 + 3) & ~3u;
  const uint32_t pixelBytes = rowSize * static_cast<uint32_t>(image.Height);
  std::vector<uint8_t> out;
  out.reserve(54 + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + pixelBytes);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(image.Width));
  Put32(out, static_cast<uint32_t>(image.Height));  // bottom-up rows
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, pixelBytes);
  Put32(out, 3780);  // 96 dots per inch
  Put32(out, 3780);
  Put32(out, 0);
  Put32(out, 0);
  // A positive height in the header means the last row is stored first.
  for (int y = image.Height - 1; y >= 0; --y) {
    const uint32_t* row = image.Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.Width);
    for (int x = 0; x < image.Width; ++x) {
      // The low byte goes out first and the top one is dropped: 0x00112233 becomes 33 22 11.
      out.push_back(static_cast<uint8_t>(row[x]));
      out.push_back(static_cast<uint8_t>(row[x] >> 8));
      out.push_back(static_cast<uint8_t>(row[x] >> 16));
    }
    for (uint32_t pad = static_cast<uint32_t>(image.Width) * 3; pad < rowSize; ++pad) out.push_back(0);
  }
  return out;
}

// Returns an empty string whenever the picture cannot be written, so a caller gets either a whole
// group or nothing.
std::u16string PictureToRTF(const TGDIPPicture& picture, int pictureWidth, int pictureHeight) {
  if (picture.Empty()) return {};
  int w = picture.Width();
  int h = picture.Height();
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kNaturalSizeLimit) {
    w = pictureWidth;
    h = pictureHeight;
  }
  if (w <= 0 || h <= 0) return {};
  Limit(w, h);
  // With a rasterizer every format becomes a bitmap of w x h. The image must have exactly that
  // size, because the metafile's records and the pixel loop rely on it, and a failure does not
  // fall back to the stored bytes.
  if (const TPictureRasterizer rasterize = PictureRasterizer()) {
    TRasterImage image;
    if (!rasterize(picture, w, h, image) || image.Width != w || image.Height != h ||
        image.Pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h))
      return {};
    return MetafileGroup(BmpFileImage(image), w, h, pictureWidth, pictureHeight);
  }
  switch (picture.Format()) {
    case TPictureFormat::pfBMP:
      // Without a rasterizer nothing can be scaled, so a stored BMP goes out at its own size and
      // must fit the 16-bit extents as it is.
      if (!IsUsableBmp(picture.Data()) || picture.Width() > kExtentLimit || picture.Height() > kExtentLimit) return {};
      return MetafileGroup(picture.Data(), picture.Width(), picture.Height(), pictureWidth, pictureHeight);
    case TPictureFormat::pfPNG:
    case TPictureFormat::pfJPEG:
      return BlipGroup(picture, pictureWidth, pictureHeight);
    default:
      return {};
  }
}

}  // namespace kest
