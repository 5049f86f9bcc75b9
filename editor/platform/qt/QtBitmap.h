// The off-screen bitmap of the Qt canvas family: a QImage with a painter and
// a TQtCanvas on it, copied to a window canvas in one drawImage.
#pragma once

#include <QImage>
#include <QPainter>

#include <memory>

#include "../Bitmap.h"
#include "QtCanvas.h"

namespace kest {

// Owns its image, painter and canvas. The painter is open while the bitmap
// is drawn on and is closed before the image is copied out.
class TQtBitmap : public TBitmap {
 public:
  explicit TQtBitmap(int pixelsPerInch = 96) : FPixelsPerInch(pixelsPerInch) {}
  ~TQtBitmap() override;

  void SetSize(int width, int height) override;
  [[nodiscard]] TSize Size() const override { return {FImage.width(), FImage.height()}; }
  // The canvas on the image; opens the painter again after a copy.
  [[nodiscard]] TCanvas& Canvas() override;
  // The image with every drawing so far flushed into it.
  [[nodiscard]] const QImage& Image();

 private:
  void Begin();
  void End();

  int FPixelsPerInch;
  QImage FImage;
  QPainter FPainter;
  std::unique_ptr<TQtCanvas> FCanvas;
};

}  // namespace kest
