// Scroll bar bookkeeping, scroll operations, input forwarding and the paint
// path of the scrolling frame.
#include "editor/frame/KestScrollControl.h"

#include <algorithm>

namespace kest {

namespace {

// The distance for one full wheel notch, which WheelPixels counts as a delta of 120.
constexpr int kWheelScrollPixels = 200;

// Restores the previous paint canvas however DoPaint ends.
class TPaintCanvasScope {
 public:
  // FSaved is initialised before the body overwrites the slot, so a nested paint gives the outer
  // paint its canvas back.
  TPaintCanvasScope(TCanvas*& slot, TCanvas& canvas) : FSlot(slot), FSaved(slot) { FSlot = &canvas; }
  ~TPaintCanvasScope() { FSlot = FSaved; }
  // A copy would restore the slot a second time, possibly after another paint had set it.
  TPaintCanvasScope(const TPaintCanvasScope&) = delete;
  TPaintCanvasScope& operator=(const TPaintCanvasScope&) = delete;

 private:
  TCanvas*& FSlot;
  TCanvas* FSaved;
};

}  // namespace

TCustomScrollingControl::TCustomScrollingControl() {
  HorzScrollBar.Tracking = true;
  VertScrollBar.Tracking = true;
}

TCustomScrollingControl::~TCustomScrollingControl() = default;

// Settings made without a host only rest in the fields; attaching one hands them over. The bars
// are computed last because their layout needs the host's size and bar extents. Null detaches the
// host.
void TCustomScrollingControl::AttachHost(IScrollingHost* host) {
  FHost = host;
  if (!FHost) return;
  FHost->ApplyBorderStyle(FBorderStyle);
  FHost->ApplyCursor(FCursor);
  FHost->ApplyFocusPolicy(FAllowFocus, FTabStop);
  UpdateScrollBars();
}

void TCustomScrollingControl::SetBorderStyle(TBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  if (FHost) {
    FHost->ApplyBorderStyle(value);
    UpdateScrollBars();  // the space inside the frame changed
    FHost->InvalidateAll();
  }
}

void TCustomScrollingControl::SetBorderColor(TColor value) {
  FBorderColor = value;
  if (FHost) FHost->InvalidateAll();
}

void TCustomScrollingControl::SetAllowFocus(bool value) {
  FAllowFocus = value;
  if (FHost) FHost->ApplyFocusPolicy(FAllowFocus, FTabStop);
}

void TCustomScrollingControl::SetTabStop(bool value) {
  FTabStop = value;
  if (FHost) FHost->ApplyFocusPolicy(FAllowFocus, FTabStop);
}

void TCustomScrollingControl::SetCursor(TCursor value) {
  FCursor = value;
  if (FHost) FHost->ApplyCursor(value);
}

TPoint TCustomScrollingControl::TopLeft() const noexcept {
  return {HorzScrollBar.ScrollPos(), VertScrollBar.ScrollPos()};
}

void TCustomScrollingControl::SetTopLeft(TPoint value) {
  if (!FHost) return;
  // This clamp only bounds the request by the content size; SetScrollPosition then applies the
  // tighter limit FMaxPosition. The inner max keeps the bounds ordered for std::clamp when Range
  // is negative.
  SetScrollPosition(HorzScrollBar, std::clamp(value.X, 0, std::max(0, HorzScrollBar.Range)));
  SetScrollPosition(VertScrollBar, std::clamp(value.Y, 0, std::max(0, VertScrollBar.Range)));
}

int TCustomScrollingControl::HorzScrollBarHeight() const {
  if (!FHost || !HorzScrollBar.IsScrollBarVisible()) return 0;
  return FHost->SystemScrollBarExtent(TScrollBarKind::sbHorizontal);
}

int TCustomScrollingControl::VertScrollBarWidth() const {
  if (!FHost || !VertScrollBar.IsScrollBarVisible()) return 0;
  return FHost->SystemScrollBarExtent(TScrollBarKind::sbVertical);
}

void TCustomScrollingControl::SetOuterSize(TSize size) {
  if (FHost) FHost->ApplyOuterSize(size);
}

int TCustomScrollingControl::Width() const { return FHost ? FHost->OuterSize().cx : 0; }
int TCustomScrollingControl::Height() const { return FHost ? FHost->OuterSize().cy : 0; }

TSize TCustomScrollingControl::InnerSize() const {
  if (!FHost) return {};
  const TSize outer = FHost->OuterSize();
  // One pixel on each side, matching the one-pixel line that DrawBorder draws.
  const int frame = FBorderStyle == TBorderStyle::bsSingle ? 2 : 0;
  return {std::max(0, outer.cx - frame), std::max(0, outer.cy - frame)};
}

int TCustomScrollingControl::ClientWidth() const { return std::max(0, InnerSize().cx - VertScrollBarWidth()); }
int TCustomScrollingControl::ClientHeight() const { return std::max(0, InnerSize().cy - HorzScrollBarHeight()); }

TCanvas* TCustomScrollingControl::Canvas() const {
  // While PaintWindow runs, drawing and measuring share the paint canvas; at other times the
  // host's measuring canvas is used. Without a host the result is null, so callers outside
  // painting must allow for that.
  if (FPaintCanvas) return FPaintCanvas;
  return FHost ? FHost->MeasuringCanvas() : nullptr;
}

// Tells whether the view moved, by comparing the position after clamping. With height 300, range
// 1000 and a greatest position of 700, a call at 600 stops at 700 and returns true; the next
// returns false.
bool TCustomScrollingControl::PageDown() {
  if (Height() >= VertScrollBar.Range) return false;
  const TPoint p = TopLeft();
  SetTopLeft({p.X, p.Y + Height()});
  return TopLeft().Y != p.Y;
}

bool TCustomScrollingControl::PageUp() {
  const TPoint p = TopLeft();
  SetTopLeft({p.X, p.Y - Height()});
  return TopLeft().Y != p.Y;
}

// A negative delta moves the other way, as the target is only added to and then clamped.
bool TCustomScrollingControl::ScrollDown(int delta) {
  const TPoint p = TopLeft();
  SetTopLeft({p.X, p.Y + delta});
  return TopLeft().Y != p.Y;
}

bool TCustomScrollingControl::ScrollUp(int delta) {
  const TPoint p = TopLeft();
  SetTopLeft({p.X, p.Y - delta});
  return TopLeft().Y != p.Y;
}

bool TCustomScrollingControl::ScrollToBottom() {
  const TPoint p = TopLeft();
  // When the content is shorter than the control the difference is negative and clamps to 0. The
  // horizontal position goes back to the left edge too.
  SetTopLeft({0, VertScrollBar.Range - Height()});
  return TopLeft().Y != p.Y;
}

bool TCustomScrollingControl::ScrollToTop() {
  const TPoint p = TopLeft();
  SetTopLeft({0, 0});
  return TopLeft().Y != p.Y;
}

void TCustomScrollingControl::SetLeftPos(int x) { SetTopLeft({x, TopLeft().Y}); }
void TCustomScrollingControl::SetTopPos(int y) { SetTopLeft({TopLeft().X, y}); }

// Returns true when the vertical bar appeared or vanished, which changes ClientWidth and so
// concerns anything laid out to that width.
bool TCustomScrollingControl::UpdateScrollRange(TSize size) {
  if (!FHost) return false;
  // Must be read before UpdateScrollBars runs, since the result compares the widths before and
  // after.
  const int noted = VertScrollBarWidth();
  if (size != FRange) {
    HorzScrollBar.Range = size.cx;
    VertScrollBar.Range = size.cy;
    UpdateScrollBars();
  }
  FRange = size;
  return VertScrollBarWidth() != noted;
}

void TCustomScrollingControl::UpdateScrollBars() {
  if (!FHost) return;
  const TSize inner = InnerSize();
  const int barWidth = FHost->SystemScrollBarExtent(TScrollBarKind::sbVertical);
  const int barHeight = FHost->SystemScrollBarExtent(TScrollBarKind::sbHorizontal);
  // Each bar takes space from the other direction, so a shown horizontal bar
  // can make the vertical one necessary.
  bool showV = VertScrollBar.Visible && VertScrollBar.Range > inner.cy;
  // With an inner size of 100 x 100, bars of 17 and content of 90 x 200, the vertical bar leaves
  // 83 pixels, so the horizontal bar is shown as well.
  const bool showH = HorzScrollBar.Visible && HorzScrollBar.Range > inner.cx - (showV ? barWidth : 0);
  // With content of 120 x 95 the horizontal bar leaves a height of 83, which brings in the
  // vertical one. No third check is needed, because the horizontal bar is already shown in this
  // case.
  if (showH && !showV) showV = VertScrollBar.Visible && VertScrollBar.Range > inner.cy - barHeight;

  const int clientWidth = std::max(0, inner.cx - (showV ? barWidth : 0));
  const int clientHeight = std::max(0, inner.cy - (showH ? barHeight : 0));
  const auto settle = [](TControlScrollBar& bar, bool shown, int extent) {
    bar.FShown = shown;
    bar.FPageSize = extent;
    // Content 120 wide in an extent of 83 can scroll by 37. A hidden bar gets 0, so the clamp
    // below moves its position back to the start; the limit must therefore be set before the
    // clamp.
    bar.FMaxPosition = shown ? std::max(0, bar.Range - extent) : 0;
    bar.FPosition = std::clamp(bar.FPosition, 0, bar.FMaxPosition);
  };
  settle(HorzScrollBar, showH, clientWidth);
  settle(VertScrollBar, showV, clientHeight);
  PushScrollBar(TScrollBarKind::sbHorizontal, HorzScrollBar);
  PushScrollBar(TScrollBarKind::sbVertical, VertScrollBar);
}

void TCustomScrollingControl::SetScrollPosition(TControlScrollBar& bar, int position) {
  const int clamped = std::clamp(position, 0, bar.FMaxPosition);
  // An unchanged position returns early, which avoids a needless repaint.
  if (clamped == bar.FPosition) return;
  bar.FPosition = clamped;
  if (!FHost) return;
  // The bar is identified by its address, so callers must pass one of the two members and not a
  // copy.
  PushScrollBar(&bar == &HorzScrollBar ? TScrollBarKind::sbHorizontal : TScrollBarKind::sbVertical, bar);
  FHost->InvalidateAll();
}

// Uses FHost without a test; both callers return early when there is none.
void TCustomScrollingControl::PushScrollBar(TScrollBarKind kind, const TControlScrollBar& bar) {
  TScrollBarView view;
  view.Visible = bar.FShown;
  view.MaxPosition = bar.FMaxPosition;
  view.Position = bar.FPosition;
  view.PageSize = bar.FPageSize;
  view.LineStep = bar.Increment;
  view.Tracking = bar.Tracking;
  FHost->ShowScrollBar(kind, view);
}

void TCustomScrollingControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // The event handler runs before the control's own handling, so state it changes is already in
  // effect there.
  if (OnMouseDown) OnMouseDown(button, shift, x, y);
  HandleMouseDown(button, shift, x, y);
}

void TCustomScrollingControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(shift, x, y);
  HandleMouseMove(shift, x, y);
}

void TCustomScrollingControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(button, shift, x, y);
  HandleMouseUp(button, shift, x, y);
}

// The handlers run even when an event handler zeroed the key; they decide
// what a zero key means.
void TCustomScrollingControl::KeyDown(uint16_t& key, TShiftState shift) {
  // The key is passed by reference, so a change made by the event handler reaches HandleKeyDown
  // and, in the end, the caller.
  if (OnKeyDown) OnKeyDown(key, shift);
  HandleKeyDown(key, shift);
}

void TCustomScrollingControl::KeyUp(uint16_t& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(key, shift);
  HandleKeyUp(key, shift);
}

void TCustomScrollingControl::KeyPress(char16_t& key) {
  if (OnKeyPress) OnKeyPress(key);
  HandleKeyPress(key);
}

void TCustomScrollingControl::DblClick(int x, int y) { HandleDblClick(x, y); }

bool TCustomScrollingControl::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  return DoMouseWheel(shift, wheelDelta, mousePos);
}

// Turns wheel movement into whole pixels and carries the remainder in rest, so small steps lose
// nothing. Three deltas of 40 at 200 pixels a notch give 66, 67 and 67 pixels, with remainders of
// 80, 40 and 0: exactly 200 in total.
int WheelPixels(int wheelDelta, int notchPixels, TWheelRest& rest) {
  constexpr int kNotch = 120;
  // The product is formed in long long because delta times notch size could exceed the int range.
  const long long units = static_cast<long long>(rest.Units) + static_cast<long long>(wheelDelta) * notchPixels;
  const long long pixels = units / kNotch;
  // Division truncates toward zero, so the remainder keeps the sign of the units and works the
  // same in both directions.
  rest.Units = static_cast<int>(units - pixels * kNotch);
  return static_cast<int>(pixels);
}

void TCustomScrollingControl::ScrollByWheel(int wheelDelta, int notchPixels, TWheelRest& rest) {
  const int pixels = WheelPixels(wheelDelta, notchPixels, rest);
  // A negative delta moves down through the content; zero pixels leave the position alone, with
  // the movement kept in rest.
  if (pixels < 0) ScrollDown(-pixels);
  else if (pixels > 0) ScrollUp(pixels);
}

bool TCustomScrollingControl::DoMouseWheel(TShiftState, int wheelDelta, TPoint) {
  ScrollByWheel(wheelDelta, kWheelScrollPixels, FWheelRest);
  // The result is false whether or not the view moved.
  return false;
}

// The host reports a new bar position here, so it is not pushed back to the host as
// SetScrollPosition would do. The position is stored before DoScroll, which therefore sees the new
// TopLeft.
void TCustomScrollingControl::ScrollBarMoved(TScrollBarKind kind, int position) {
  if (!FHost) return;
  if (kind == TScrollBarKind::sbHorizontal) {
    HorzScrollBar.FPosition = std::clamp(position, 0, HorzScrollBar.FMaxPosition);
    FHost->InvalidateAll();
    DoScroll();
  } else {
    VertScrollBar.FPosition = std::clamp(position, 0, VertScrollBar.FMaxPosition);
    DoScroll();
    FHost->InvalidateAll();
  }
}

// A new size changes the space inside the frame, so bar visibility, limits and positions are all
// settled again.
void TCustomScrollingControl::Resized() { UpdateScrollBars(); }

void TCustomScrollingControl::PaintWindow(TCanvas& canvas) {
  // Canvas() returns this canvas until the scope ends, even when DoPaint throws.
  TPaintCanvasScope scope(FPaintCanvas, canvas);
  DoPaint();
}

TColor TCustomScrollingControl::FrameColor() const noexcept {
  // clNone stands for the default grey; other colours are resolved to RGB first.
  return FBorderColor == clNone ? RGB(0x80, 0x80, 0x80) : ColorToRGB(FBorderColor);
}

void TCustomScrollingControl::DrawBorder(TCanvas& windowCanvas) {
  // Works in outer window coordinates, so it needs a canvas that covers the frame, not only the
  // client area.
  if (FBorderStyle != TBorderStyle::bsSingle || !FHost) return;
  const TSize outer = FHost->OuterSize();
  const TRect r{0, 0, outer.cx, outer.cy};
  const TPen saved = windowCanvas.Pen;
  windowCanvas.Pen = TPen{FrameColor(), 1, TPenStyle::psSolid};
  // Right and Bottom lie one past the last pixel, so a width of 100 puts the right edge at 99. The
  // first point is repeated to close the outline.
  windowCanvas.Polyline({{r.Left, r.Top},
                         {r.Right - 1, r.Top},
                         {r.Right - 1, r.Bottom - 1},
                         {r.Left, r.Bottom - 1},
                         {r.Left, r.Top}});
  // The caller's pen is put back, as the canvas belongs to the caller.
  windowCanvas.Pen = saved;
}

}  // namespace kest
