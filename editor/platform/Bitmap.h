// An off-screen bitmap with a canvas of its own: painting draws into one the
// size of the view and copies it to the window in one step.
#pragma once

#include "editor/platform/Canvas.h"
#include "editor/platform/Geometry.h"

namespace kest {

// Identity type (it owns its device). SetSize keeps nothing of the old
// content; callers repaint the whole bitmap afterwards.
class TBitmap {
 public:
  TBitmap() = default;
  virtual ~TBitmap() = default;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  virtual void SetSize(int width, int height) = 0;
  [[nodiscard]] virtual TSize Size() const = 0;
  [[nodiscard]] virtual TCanvas& Canvas() = 0;
};

}  // namespace kest
