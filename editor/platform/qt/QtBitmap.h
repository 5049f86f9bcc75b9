// The off-screen bitmap of the Qt canvas family: a QImage with a painter and
// a TQtCanvas on it, copied to a window canvas in one drawImage.
#pragma once

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

#include "editor/platform/Bitmap.h"
#include "editor/platform/qt/QtCanvas.h"

namespace kest {

// What a bitmap asks its window for each time it is sized or drawn on: the
// window's device pixel ratio (the image holds that many pixels per unit,
// so text and lines stay sharp on a high-density screen) and the values of
// the system colours. Unset: a ratio of 1 and the classic colours.
struct TQtBitmapSource {
  std::function<double()> DevicePixelRatio;
  std::function<TSystemColorTable()> SystemColors;
};

// Owns its image, painter and canvas. The painter is open while the bitmap
// is drawn on and is closed before the image is copied out. Sizes and
// coordinates are in device-independent units.
class TQtBitmap : public TBitmap {
 public:
  explicit TQtBitmap(int pixelsPerInch = 96, TQtBitmapSource source = {})
      : FPixelsPerInch(pixelsPerInch), FSource(std::move(source)) {}
  ~TQtBitmap() override;

  void SetSize(int width, int height) override;
  [[nodiscard]] TSize Size() const override { return FSize; }
  // The canvas on the image; opens the painter again after a copy.
  [[nodiscard]] TCanvas& Canvas() override;
  // The image with every drawing so far flushed into it.
  [[nodiscard]] const QImage& Image();

 private:
  void Begin();
  void End();

  int FPixelsPerInch;
  TQtBitmapSource FSource;
  TSize FSize;
  QImage FImage;
  QPainter FPainter;
  std::unique_ptr<TQtCanvas> FCanvas;
};

}  // namespace kest
