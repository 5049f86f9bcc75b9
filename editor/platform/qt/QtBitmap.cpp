// The Qt off-screen bitmap.
#include "editor/platform/qt/QtBitmap.h"

#include <cmath>

#include "editor/platform/qt/QtConvert.h"

namespace kest {

// Keeps an image, a painter and a canvas in step. Drawing goes through Canvas(), which opens the
// painter when needed. Replacing, reading or destroying the image closes the painter first, since
// a QImage must not go away while it is being painted on.
TQtBitmap::~TQtBitmap() { End(); }

void TQtBitmap::SetSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  const double ratio = FSource.DevicePixelRatio ? std::max(1.0, FSource.DevicePixelRatio()) : 1.0;
  if (width == FSize.cx && height == FSize.cy && ratio == FImage.devicePixelRatio() && !FImage.isNull()) return;
  End();
  FCanvas.reset();
  FSize = {width, height};
  // Rounded up so that a fraction of a pixel is not cut off: width 101 at ratio 1.5 gets 152
  // pixels.
  FImage = QImage(static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(height * ratio)),
                  QImage::Format_ARGB32_Premultiplied);
  FImage.setDevicePixelRatio(ratio);
  FImage.fill(Qt::white);
}

TCanvas& TQtBitmap::Canvas() {
  Begin();
  if (FSource.SystemColors) FCanvas->SetSystemColors(FSource.SystemColors());
  return *FCanvas;
}

const QImage& TQtBitmap::Image() {
  End();
  return FImage;
}

void TQtBitmap::Begin() {
  if (FImage.isNull()) SetSize(1, 1);
  if (!FPainter.isActive()) FPainter.begin(&FImage);
  if (!FCanvas) FCanvas = std::make_unique<TQtCanvas>(&FPainter, TRect{0, 0, FSize.cx, FSize.cy}, FPixelsPerInch);
}

void TQtBitmap::End() {
  if (FPainter.isActive()) FPainter.end();
}

}  // namespace kest
