// What the scrolling frame needs from the window that shows it: its size,
// scroll bars, repainting, frame, cursor and focus. The Qt widget implements
// it; tests pass a recording fake.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/platform/Bitmap.h"
#include "editor/platform/Canvas.h"
#include "editor/platform/Geometry.h"
#include "editor/frame/InputTypes.h"

namespace kest {

enum class TScrollBarKind : uint8_t { sbHorizontal, sbVertical };
enum class TBorderStyle : uint8_t { bsNone, bsSingle };

// What one scroll bar shows: positions run from 0 to MaxPosition, a page is
// PageSize pixels, and a hidden bar keeps its values.
struct TScrollBarView {
  bool Visible = false;
  int MaxPosition = 0;
  int Position = 0;
  int PageSize = 0;
  int LineStep = 8;
  bool Tracking = false;
  bool operator==(const TScrollBarView&) const = default;
};

class IScrollingHost {
 public:
  virtual ~IScrollingHost() = default;

  // Outer size of the control, frame and scroll bars included.
  [[nodiscard]] virtual TSize OuterSize() const = 0;
  // Thickness the window system gives a scroll bar of this kind when shown.
  [[nodiscard]] virtual int SystemScrollBarExtent(TScrollBarKind kind) const = 0;
  virtual void ShowScrollBar(TScrollBarKind kind, const TScrollBarView& view) = 0;
  virtual void InvalidateAll() = 0;
  // The border style changed: rebuild the frame (outline or none).
  virtual void ApplyBorderStyle(TBorderStyle style) = 0;
  virtual void ApplyCursor(TCursor cursor) = 0;
  // Whether and how the window takes the focus changed (AllowFocus, TabStop).
  virtual void ApplyFocusPolicy(bool canFocus, bool tabStop) = 0;
  // Resizes the window to an outer size (frame and scroll bars included).
  virtual void ApplyOuterSize(TSize size) = 0;
  // A canvas on the window's device for measuring outside a paint; null when
  // the window cannot measure.
  virtual TCanvas* MeasuringCanvas() = 0;
  // A new off-screen bitmap of the window's canvas family, for painting
  // without flicker; null paints straight onto the window.
  [[nodiscard]] virtual std::unique_ptr<TBitmap> CreateBitmap() { return nullptr; }
  // Whether the window has the keyboard focus.
  [[nodiscard]] virtual bool HasFocus() const { return false; }
};

}  // namespace kest
