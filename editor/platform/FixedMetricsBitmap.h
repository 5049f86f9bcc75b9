// The bitmap of the box-font canvas family: no pixels, only a size and a
// logging canvas, so tests read what painting drew into the buffer.
#pragma once

#include "editor/platform/Bitmap.h"
#include "editor/platform/FixedMetricsCanvas.h"

namespace kest {

class TFixedMetricsBitmap : public TBitmap {
 public:
  void SetSize(int width, int height) override {
    FSize = {width, height};
    FCanvas.SetClipRect({0, 0, width, height});
  }
  [[nodiscard]] TSize Size() const override { return FSize; }
  [[nodiscard]] TFixedMetricsCanvas& Canvas() override { return FCanvas; }

 private:
  TSize FSize;
  TFixedMetricsCanvas FCanvas{TRect{0, 0, 0, 0}};
};

}  // namespace kest
