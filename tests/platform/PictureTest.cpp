// The picture object: format sniffing, natural size from each format's
// header, and safety on cut-short and random bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "editor/platform/Picture.h"

namespace kest {
namespace {

// Builds minimal image headers in memory and checks that the picture object recognises the format,
// reads the natural size and keeps the bytes. The builders write just the fields needed for format
// and size and leave pixel data out. One table of samples drives both the whole-file test and the
// test on every prefix; further tests cover copying, clearing, failed loads, malformed headers and
// random bytes.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Writes the low n bytes of v, lowest first. The vector is not grown, so the caller must have made
// it at least at + n long.
void PutLE(std::vector<uint8_t>& b, size_t at, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// The same with the highest of the n bytes first: for n = 2 the shifts are 8, then 0.
void PutBE(std::vector<uint8_t>& b, size_t at, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * (n - 1 - i)));
}

std::vector<uint8_t> Png(uint32_t w, uint32_t h) {
  // The literal contains zero bytes, so its length of 16 is given explicitly; without it the text
  // would end at the first zero.
  std::vector<uint8_t> b = Bytes(std::string_view("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16));
  // 33 bytes are the 8-byte signature and the whole IHDR chunk: length 4, type 4, data 13,
  // checksum 4. The checksum stays zero.
  b.resize(33);
  PutBE(b, 16, w, 4);
  PutBE(b, 20, h, 4);
  return b;
}
std::vector<uint8_t> Gif(int w, int h) {
  std::vector<uint8_t> b = Bytes("GIF89a");
  // Six bytes of signature and seven of screen descriptor, which opens with width and height.
  b.resize(13);
  PutLE(b, 6, w, 2);
  PutLE(b, 8, h, 2);
  return b;
}
// A 14-byte file header and a 40-byte info header. The height is signed, and a negative one means
// rows stored top down; the cast to unsigned keeps its bit pattern.
std::vector<uint8_t> Bmp(int32_t w, int32_t h) {
  std::vector<uint8_t> b(54);
  b[0] = 'B';
  b[1] = 'M';
  PutLE(b, 14, 40, 4);
  PutLE(b, 18, static_cast<uint32_t>(w), 4);
  PutLE(b, 22, static_cast<uint32_t>(h), 4);
  return b;
}
// The older 12-byte header, told apart by the size field at offset 14, holds width and height in
// 16 bits each.
std::vector<uint8_t> CoreBmp(int w, int h) {
  std::vector<uint8_t> b(26);
  b[0] = 'B';
  b[1] = 'M';
  PutLE(b, 14, 12, 4);
  PutLE(b, 18, w, 2);
  PutLE(b, 20, h, 2);
  return b;
}
// SOI, an APP0 segment, a DQT segment, then SOF2 (progressive).
std::vector<uint8_t> Jpeg(int w, int h) {
  // Each length counts its own two bytes, so the APP0 segment runs from 4 to 20 and DQT from 22 to
  // 26. The additional 0xFF before 0xC2 is a fill byte, which a reader has to skip.
  std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0,
                            0xFF, 0xDB, 0, 4, 0, 0, 0xFF, 0xFF, 0xC2, 0, 11, 8, 0, 0, 0, 0, 1, 1, 0x11, 0};
  // The frame header stores the height before the width.
  PutBE(b, 32, h, 2);
  PutBE(b, 34, w, 2);
  return b;
}
std::vector<uint8_t> Ico(int w, int h) {
  // The directory has two entries, and the second is 16 x 16, so a reader taking the wrong one
  // gives a wrong size. A side of 256 does not fit the byte and is stored as 0.
  std::vector<uint8_t> b = {0, 0, 1, 0, 2, 0, static_cast<uint8_t>(w), static_cast<uint8_t>(h), 0, 0, 1, 0, 32, 0,
                            0, 0, 0, 0, 38, 0, 0, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  return b;
}
// One IFD with width as SHORT and height as LONG.
std::vector<uint8_t> Tiff(bool bigEndian, uint32_t w, uint32_t h) {
  // Header 8, entry count 2, three entries of 12 and the offset of the next directory 4: 50 bytes.
  std::vector<uint8_t> b(8 + 2 + 3 * 12 + 4);
  auto put = bigEndian ? PutBE : PutLE;
  b[0] = b[1] = bigEndian ? 'M' : 'I';
  put(b, 2, 42, 2);
  put(b, 4, 8, 4);
  put(b, 8, 3, 2);
  put(b, 10, 254, 2);  // NewSubfileType, skipped
  put(b, 12, 4, 2);
  put(b, 14, 1, 4);
  put(b, 22, 256, 2);
  put(b, 24, 3, 2);
  put(b, 26, 1, 4);
  // A SHORT fills the first two bytes of the four-byte value field in either byte order, so only
  // two are written here. The height needs a LONG, as the 70000 of one sample exceeds 16 bits.
  put(b, 30, w, 2);
  put(b, 34, 257, 2);
  put(b, 36, 4, 2);
  put(b, 38, 1, 4);
  put(b, 42, h, 4);
  return b;
}

struct TFormatCase {
  const char* name;
  std::vector<uint8_t> bytes;
  TPictureFormat format;
  TSize size;
};

std::vector<TFormatCase> FormatCases() {
  // Some sizes are derived: a width of 200 with a 100 x 50 view box gives a height of 100, and 1in
  // and 72pt are both 96 pixels.
  return {
      {"Png", Png(640, 480), TPictureFormat::pfPNG, {640, 480}},
      {"Gif", Gif(17, 300), TPictureFormat::pfGIF, {17, 300}},
      {"Bmp", Bmp(100, 50), TPictureFormat::pfBMP, {100, 50}},
      {"BmpTopDown", Bmp(100, -50), TPictureFormat::pfBMP, {100, 50}},
      {"BmpCoreHeader", CoreBmp(20, 10), TPictureFormat::pfBMP, {20, 10}},
      {"JpegAfterOtherSegments", Jpeg(1024, 768), TPictureFormat::pfJPEG, {1024, 768}},
      {"IcoFirstEntry", Ico(48, 32), TPictureFormat::pfICO, {48, 32}},
      {"IcoZeroMeans256", Ico(0, 0), TPictureFormat::pfICO, {256, 256}},
      {"TiffLittleEndian", Tiff(false, 300, 200), TPictureFormat::pfTIFF, {300, 200}},
      {"TiffBigEndian", Tiff(true, 7, 70000), TPictureFormat::pfTIFF, {7, 70000}},
      {"SvgWidthHeight", Bytes("<svg xmlns='http://www.w3.org/2000/svg' width=\"120\" height=\"80px\"/>"),
       TPictureFormat::pfSVG, {120, 80}},
      {"SvgViewBoxOnly", Bytes("<?xml version=\"1.0\"?>\n<!-- x -->\n<svg viewBox=\"0 0 300 150\"></svg>"),
       TPictureFormat::pfSVG, {300, 150}},
      {"SvgWidthAndViewBoxRatio", Bytes("<svg width=\"200\" viewBox=\"0,0,100,50\"/>"), TPictureFormat::pfSVG,
       {200, 100}},
      {"SvgUnits", Bytes("<svg width=\"1in\" height=\"72pt\"/>"), TPictureFormat::pfSVG, {96, 96}},
      {"SvgPercentFallsBackToViewBox", Bytes("<svg width=\"100%\" height=\"100%\" viewBox=\"0 0 40 30\"/>"),
       TPictureFormat::pfSVG, {40, 30}},
      {"SvgNoSize", Bytes("<svg><rect/></svg>"), TPictureFormat::pfSVG, {0, 0}},
      {"NotAnImage", Bytes("hello world"), TPictureFormat::pfUnknown, {0, 0}},
      {"HtmlIsNotSvg", Bytes("<html><body>svg</body></html>"), TPictureFormat::pfUnknown, {0, 0}},
  };
}

class PictureFormatTest : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(PictureFormatTest, SniffsTheFormatAndReadsTheNaturalSize) {
  const TFormatCase& c = GetParam();
  TGDIPPicture picture;
  picture.LoadFromBytes(c.bytes);
  EXPECT_EQ(picture.Format(), c.format);
  EXPECT_EQ(picture.Width(), c.size.cx);
  EXPECT_EQ(picture.Height(), c.size.cy);
  // Holds for the unrecognised samples as well: a picture with bytes is not empty, even when its
  // format is unknown and its size zero.
  EXPECT_FALSE(picture.Empty());
  EXPECT_EQ(picture.Data(), c.bytes) << "bytes are kept exactly as loaded";
}

// Every prefix of every sample: a cut-short header gives no size or the
// right one, never a read out of bounds (the sanitizer build checks that).
TEST_P(PictureFormatTest, CutShortBytesNeverReadOutOfBounds) {
  const TFormatCase& c = GetParam();
  for (size_t n = 0; n < c.bytes.size(); ++n) {
    std::vector<uint8_t> prefix(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(n));
    // Asks for the spare capacity to be dropped, so that a read past the last byte leaves the
    // allocation and the sanitizer can report it.
    prefix.shrink_to_fit();
    // The format of the whole sample is passed in, so prefixes too short to be recognised still
    // reach that format's parser.
    const TSize size = ReadPictureSize(prefix, c.format);
    EXPECT_TRUE(size == TSize{} || size == c.size) << "prefix " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureFormatTest, ::testing::ValuesIn(FormatCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureTest, NewAndClearedPicturesAreEmptyWithoutSize) {
  TGDIPPicture picture;
  EXPECT_TRUE(picture.Empty());
  EXPECT_EQ(picture.Format(), TPictureFormat::pfNone);
  picture.LoadFromBytes(Png(5, 5));
  picture.Clear();
  EXPECT_TRUE(picture.Empty());
  EXPECT_EQ(picture.Width(), 0);
  // Loading no bytes at all gives the same empty state as Clear.
  picture.LoadFromBytes({});
  EXPECT_TRUE(picture.Empty());
}

TEST(PictureTest, AssignCopiesBytesFormatAndSize) {
  TGDIPPicture source, copy;
  source.LoadFromBytes(Gif(3, 4));
  copy.Assign(source);
  EXPECT_EQ(copy, source);
  EXPECT_EQ(copy.Width(), 3);
  // Compares addresses, not contents, to prove that the bytes were not duplicated.
  EXPECT_EQ(copy.Data().data(), source.Data().data()) << "copies (undo steps among them) share the bytes";
  source.LoadFromBytes(Png(5, 5));
  EXPECT_EQ(copy.Width(), 3) << "loading into one leaves the other as it was";
  EXPECT_EQ(copy.Format(), TPictureFormat::pfGIF);
  EXPECT_EQ(copy.Data(), Gif(3, 4));
}

TEST(PictureTest, MissingFileLeavesThePictureEmpty) {
  TGDIPPicture picture;
  picture.LoadFromBytes(Png(5, 5));
  // A failed load returns false and also drops the picture that was there before.
  EXPECT_FALSE(picture.LoadFromFile("/nonexistent/picture.png"));
  EXPECT_TRUE(picture.Empty());
}

TEST(PictureTest, MalformedHeadersGiveNoSize) {
  // A JPEG whose segment length points past the end, a TIFF whose IFD
  // offset is huge, a PNG with a zero width, a BMP with INT_MIN height.
  std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xF0, 1, 2};
  std::vector<uint8_t> tiff = Tiff(false, 1, 1);
  // Overwrites the directory offset at byte 4. It lies so close to the 32-bit limit that adding 16
  // to it in 32 bits would wrap round to zero.
  PutLE(tiff, 4, 0xFFFFFFF0u, 4);
  // INT32_MIN has no positive counterpart in 32 bits, so its sign cannot simply be flipped. The
  // PNG has a height of 10, but one zero side makes both sides zero.
  for (const auto& bytes : {jpeg, tiff, Png(0, 10), Bmp(10, INT32_MIN)}) {
    TGDIPPicture picture;
    picture.LoadFromBytes(bytes);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
  }
}

// Seeded random bytes behind each signature: the parsers must stay in bounds.
TEST(PictureTest, RandomBytesAfterEachSignatureAreSafe) {
  // A fixed seed repeats the same bytes on every run, so a failure can be reproduced.
  std::mt19937 random(1234);
  const std::vector<std::vector<uint8_t>> signatures = {
      Bytes("\x89PNG\r\n\x1A\n"), Bytes("GIF89a"), Bytes("BM"), {0xFF, 0xD8, 0xFF}, {0, 0, 1, 0}, Bytes("II*"),
      Bytes("MM"), Bytes("<svg ")};
  for (int round = 0; round < 3000; ++round) {
    // The eight signatures take turns, 375 rounds each.
    std::vector<uint8_t> bytes = signatures[round % signatures.size()];
    // The two TIFF marks contain a zero byte, which a plain literal passed to Bytes would lose, so
    // they are completed here to "II*" and zero, or "MM", zero and "*".
    if (bytes == Bytes("II*")) bytes.push_back(0);
    if (bytes == Bytes("MM")) bytes.insert(bytes.end(), {0, '*'});
    const size_t extra = random() % 64;
    for (size_t i = 0; i < extra; ++i) bytes.push_back(static_cast<uint8_t>(random()));
    bytes.shrink_to_fit();
    TGDIPPicture picture;
    picture.LoadFromBytes(bytes);
    // Random bytes may happen to form a valid size, so only a negative one is ruled out.
    EXPECT_GE(picture.Width(), 0);
  }
}

}  // namespace
}  // namespace kest
