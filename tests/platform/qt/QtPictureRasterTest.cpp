// The Qt picture rasterizer: a decoded picture stretched over a white image,
// read back as pixels; bytes that do not decode give nothing.
#include <gtest/gtest.h>

#include <QImage>

#include "editor/platform/PictureRaster.h"
#include "editor/platform/qt/QtPictureRaster.h"
#include "support/EncodedImages.h"

namespace kest {
namespace {

TGDIPPicture TwoColourPng() {
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(255, 0, 0, 255));
  image.setPixel(1, 0, qRgba(0, 0, 255, 0));  // transparent: white shows through
  TGDIPPicture picture;
  picture.LoadFromBytes(test::EncodedImage(image));
  return picture;
}

TEST(QtPictureRasterTest, DrawsThePictureStretchedOverWhite) {
  InstallQtPictureRasterizer();
  ASSERT_NE(PictureRasterizer(), nullptr);
  TRasterImage image;
  ASSERT_TRUE(PictureRasterizer()(TwoColourPng(), 4, 2, image));
  ASSERT_EQ(image.Width, 4);
  ASSERT_EQ(image.Height, 2);
  EXPECT_EQ(image.Pixels[0] & 0xFFFFFFu, 0xFF0000u);  // left half red
  EXPECT_EQ(image.Pixels[4] & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(image.Pixels[3] & 0xFFFFFFu, 0xFFFFFFu);  // right half white
}

TEST(QtPictureRasterTest, UndecodableBytesAndEmptySizesGiveNothing) {
  InstallQtPictureRasterizer();
  TGDIPPicture junk;
  junk.LoadFromBytes({'n', 'o', 'p', 'e'});
  TRasterImage image;
  EXPECT_FALSE(PictureRasterizer()(junk, 4, 2, image));
  EXPECT_FALSE(PictureRasterizer()(TwoColourPng(), 0, 2, image));
}

}  // namespace
}  // namespace kest
