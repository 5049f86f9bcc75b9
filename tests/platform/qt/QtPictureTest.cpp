// Pictures on the QPainter canvas: raster and SVG decoding, stretching, the
// decode cache and pictures that cannot be decoded.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "editor/platform/qt/QtBitmap.h"
#include "editor/platform/qt/QtCanvas.h"
#include "support/EncodedImages.h"

namespace kest {
namespace {

using test::EncodedImage;

// Encodes small images, loads the bytes as TGDIPPicture, paints them through TQtCanvas and reads
// pixels back from a white 60x40 image. Draw and StretchDraw report whether the picture could be
// painted. Painting leaves the decoded form with the picture, where copies of the same content
// find it too. The bitmap test instead draws on an offscreen canvas, copies that to the image and
// draws on it again.
TGDIPPicture Picture(std::vector<uint8_t> bytes) {
  TGDIPPicture p;
  p.LoadFromBytes(std::move(bytes));
  return p;
}

TGDIPPicture SolidPicture(int w, int h, QColor color, const char* format) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(color);
  return Picture(EncodedImage(image, format));
}

TGDIPPicture SvgSquare() {
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
      "<rect width='10' height='10' fill='#00ff00'/></svg>";
  return Picture({svg.begin(), svg.end()});
}

class QtPictureTest : public ::testing::Test {
 protected:
  QtPictureTest() : Image(60, 40, QImage::Format_RGB32) { Image.fill(Qt::white); }
  QRgb At(int x, int y) const { return Image.pixel(x, y) & 0xFFFFFF; }
  QImage Image;
};

TEST_F(QtPictureTest, RasterFormatsDrawAtNaturalSize) {
  for (const char* format : {"PNG", "BMP", "JPEG"}) {
    SCOPED_TRACE(format);
    // The rounds share one image; without this, red left by the previous format would hide a draw
    // that did nothing.
    Image.fill(Qt::white);
    const TGDIPPicture red = SolidPicture(8, 6, Qt::red, format);
    {
      QPainter painter(&Image);
      TQtCanvas canvas(&painter, {0, 0, 60, 40});
      EXPECT_TRUE(canvas.Draw(10, 5, red));
    }
    // JPEG is lossy, so the colours get a tolerance of 8. The 8x6 picture at (10,5) covers x 10 to
    // 17 and y 5 to 10, which puts (18,5) and (10,11) just outside.
    EXPECT_NEAR(qRed(Image.pixel(10, 5)), 255, 8);
    EXPECT_NEAR(qGreen(Image.pixel(17, 10)), 0, 8);
    EXPECT_EQ(At(18, 5), 0xFFFFFFu);
    EXPECT_EQ(At(10, 11), 0xFFFFFFu);
  }
}

TEST_F(QtPictureTest, SvgStretchesOverTheRectangle) {
  {
    QPainter painter(&Image);
    TQtCanvas canvas(&painter, {0, 0, 60, 40});
    EXPECT_TRUE(canvas.StretchDraw({20, 10, 50, 30}, SvgSquare()));
  }
  // The square grows threefold across and twofold down. The probes keep a little away from the
  // edges, where smoothing could blend colours.
  EXPECT_EQ(At(21, 11), 0x00FF00u);
  EXPECT_EQ(At(48, 28), 0x00FF00u);
  EXPECT_EQ(At(52, 20), 0xFFFFFFu);
  EXPECT_EQ(At(35, 32), 0xFFFFFFu);
}

TEST_F(QtPictureTest, UndecodableOrEmptyPicturesDrawNothingAndSaySo) {
  std::vector<uint8_t> cut = EncodedImage(QImage(8, 8, QImage::Format_RGB32), "PNG");
  cut.resize(30);  // the header survives, the pixels do not
  const std::string badSvg = "<svg xmlns='http://www.w3.org/2000/svg'><rect";
  const TGDIPPicture pictures[] = {TGDIPPicture{}, Picture({1, 2, 3, 4, 5}), Picture(cut),
                                   Picture({badSvg.begin(), badSvg.end()})};
  QPainter painter(&Image);
  TQtCanvas canvas(&painter, {0, 0, 60, 40});
  for (const TGDIPPicture& p : pictures) {
    EXPECT_FALSE(canvas.Draw(0, 0, p));
    // The second call meets a picture whose decoding has already failed once and must still answer
    // false.
    EXPECT_FALSE(canvas.StretchDraw({0, 0, 10, 10}, p));
  }
  // The painter is still in scope here, so painting is ended by hand before the image is read.
  painter.end();
  EXPECT_EQ(At(1, 1), 0xFFFFFFu);
}

TEST_F(QtPictureTest, DecodingIsCachedPerContentAndSharedByCopies) {
  TGDIPPicture original = SolidPicture(4, 4, Qt::blue, "PNG");
  const TGDIPPicture copy = original;  // copied before the first paint
  QPainter painter(&Image);
  TQtCanvas canvas(&painter, {0, 0, 60, 40});
  ASSERT_TRUE(canvas.Draw(0, 0, original));
  const auto decoded = original.Decoded();
  ASSERT_NE(decoded, nullptr);
  // The copy was never drawn itself; the equal pointer shows that it shares the decoding and did
  // not make its own.
  EXPECT_EQ(copy.Decoded(), decoded);
  EXPECT_TRUE(copy == original);
  // New content starts a new slot; the copy keeps the old decoding.
  original.LoadFromBytes(SolidPicture(4, 4, Qt::red, "PNG").Data());
  // Loading only stores the new bytes; nothing is decoded until the next paint.
  EXPECT_EQ(original.Decoded(), nullptr);
  EXPECT_EQ(copy.Decoded(), decoded);
  painter.end();
}

TEST_F(QtPictureTest, BitmapCopiesToTheWindowInOneStep) {
  TQtBitmap bitmap;
  bitmap.SetSize(20, 10);
  TCanvas& offscreen = bitmap.Canvas();
  offscreen.Brush = {clRed, TBrushStyle::bsSolid};
  offscreen.FillRect({0, 0, 20, 10});
  {
    QPainter painter(&Image);
    TQtCanvas canvas(&painter, {0, 0, 60, 40});
    canvas.Draw(5, 5, bitmap);
  }
  EXPECT_EQ(At(5, 5), 0xFF0000u);
  // The 20x10 bitmap placed at (5,5) ends at pixel (24,14).
  EXPECT_EQ(At(24, 14), 0xFF0000u);
  EXPECT_EQ(At(25, 15), 0xFFFFFFu);
  // The bitmap takes drawing again after the copy.
  bitmap.Canvas().Brush = {clBlue, TBrushStyle::bsSolid};
  bitmap.Canvas().FillRect({0, 0, 1, 1});
  EXPECT_EQ(bitmap.Image().pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
}

}  // namespace
}  // namespace kest
