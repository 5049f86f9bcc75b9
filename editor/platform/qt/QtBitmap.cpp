// The Qt off-screen bitmap.
#include "QtBitmap.h"

#include "QtConvert.h"

namespace kest {

TQtBitmap::~TQtBitmap() { End(); }

void TQtBitmap::SetSize(int width, int height) {
  if (width == FImage.width() && height == FImage.height() && !FImage.isNull()) return;
  End();
  FCanvas.reset();
  FImage = QImage(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
  FImage.fill(Qt::white);
}

TCanvas& TQtBitmap::Canvas() {
  Begin();
  return *FCanvas;
}

const QImage& TQtBitmap::Image() {
  End();
  return FImage;
}

void TQtBitmap::Begin() {
  if (FImage.isNull()) SetSize(1, 1);
  if (!FPainter.isActive()) FPainter.begin(&FImage);
  if (!FCanvas) FCanvas = std::make_unique<TQtCanvas>(&FPainter, FromQRect(FImage.rect()), FPixelsPerInch);
}

void TQtBitmap::End() {
  if (FPainter.isActive()) FPainter.end();
}

}  // namespace kest
