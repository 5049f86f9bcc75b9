// Rasterizing a picture with the cached Qt decode: drawn stretched onto a
// white ARGB image, read back row by row.
#include "editor/platform/qt/QtPictureRaster.h"

#include <QImage>
#include <QPainter>

#include "editor/platform/PictureRaster.h"
#include "editor/platform/qt/QtPicture.h"

namespace kest {
namespace {

// image is written only once the painting is done, so a false return leaves it as it was.
bool RasterizeWithQt(const TGDIPPicture& picture, int width, int height, TRasterImage& image) {
  if (width <= 0 || height <= 0 || picture.Empty()) return false;
  const auto decoded = DecodedPicture(picture);
  if (!decoded || !decoded->IsValid()) return false;
  QImage target(width, height, QImage::Format_ARGB32);
  // QImage comes out null when the pixels cannot be allocated.
  if (target.isNull()) return false;
  // A new QImage holds uninitialized pixels; the white also shows through wherever the picture is
  // transparent.
  target.fill(Qt::white);
  {
    // The inner scope ends the painter before the pixels are read.
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    decoded->Paint(painter, QRectF(0, 0, width, height));
  }
  image.Width = width;
  image.Height = height;
  image.Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(target.constScanLine(y));
    // Row y starts at y * width: with a width of 10, row 2 goes to pixels 20 to 29.
    std::copy(row, row + width, image.Pixels.begin() + static_cast<ptrdiff_t>(y) * width);
  }
  return true;
}

}  // namespace

void InstallQtPictureRasterizer() noexcept { SetPictureRasterizer(&RasterizeWithQt); }

}  // namespace kest
