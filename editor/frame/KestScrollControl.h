// The scrolling frame the editor lives in: two scroll bars, an optional
// one-pixel border, one paint operation and the virtual input handlers.
#pragma once

#include <functional>
#include <string>

#include "editor/platform/Canvas.h"
#include "editor/platform/Color.h"
#include "editor/platform/Component.h"
#include "editor/platform/Font.h"
#include "editor/platform/Geometry.h"
#include "editor/frame/InputTypes.h"
#include "editor/frame/ScrollingHost.h"

namespace kest {

// One scroll bar: Range is the content extent in pixels; Position runs from 0
// to Range less the visible extent. The bar is shown when its Range exceeds
// the space the frame has for content.
class TControlScrollBar {
 public:
  int Range = 0;
  bool Tracking = false;
  bool Visible = true;  // whether the bar may be shown at all
  int Increment = 8;

  [[nodiscard]] int Position() const noexcept { return FPosition; }
  // The position while the bar is shown, else 0.
  [[nodiscard]] int ScrollPos() const noexcept { return FShown ? FPosition : 0; }
  [[nodiscard]] bool IsScrollBarVisible() const noexcept { return FShown; }
  [[nodiscard]] int MaxPosition() const noexcept { return FMaxPosition; }

 private:
  friend class TCustomScrollingControl;
  int FPosition = 0;
  int FMaxPosition = 0;
  int FPageSize = 0;
  bool FShown = false;
};

// What is left of small wheel turns that did not yet add up to a pixel.
struct TWheelRest {
  int Units = 0;
};

// The pixels a wheel turn of wheelDelta (120 a notch, positive away from
// the user) scrolls when a whole notch scrolls notchPixels: the same sign as
// wheelDelta, in proportion, with the remainder kept in rest so that many
// small turns add up to whole notches.
[[nodiscard]] int WheelPixels(int wheelDelta, int notchPixels, TWheelRest& rest);

// The frame holds no document. It is driven by its host window: the host
// forwards input and paint requests to the public entry points below, and
// the frame answers through IScrollingHost. Without a host the frame has no
// window: scrolling does nothing and UpdateScrollRange returns false.
// As a component it tells actions and toolbars that refer to it when it is
// freed.
class TCustomScrollingControl : public TComponent {
 public:
  TCustomScrollingControl();
  virtual ~TCustomScrollingControl();
  // Identity type: the host window keeps a pointer to it.
  TCustomScrollingControl(const TCustomScrollingControl&) = delete;
  TCustomScrollingControl& operator=(const TCustomScrollingControl&) = delete;

  // Attaches the window (null detaches it). The host must outlive the attachment.
  void AttachHost(IScrollingHost* host);
  [[nodiscard]] bool HandleAllocated() const noexcept { return FHost != nullptr; }
  [[nodiscard]] IScrollingHost* Host() const noexcept { return FHost; }

  // --- properties ---
  TControlScrollBar HorzScrollBar;
  TControlScrollBar VertScrollBar;
  TFont Font;
  TColor Color = clWindow;
  bool ReadOnly = false;
  bool UseVCLStyles = false;
  bool ShowHint = false;

  [[nodiscard]] TBorderStyle BorderStyle() const noexcept { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  [[nodiscard]] TColor BorderColor() const noexcept { return FBorderColor; }
  void SetBorderColor(TColor value);
  [[nodiscard]] bool AllowFocus() const noexcept { return FAllowFocus; }
  void SetAllowFocus(bool value);
  [[nodiscard]] bool TabStop() const noexcept { return FTabStop; }
  void SetTabStop(bool value);
  [[nodiscard]] TCursor Cursor() const noexcept { return FCursor; }
  void SetCursor(TCursor value);
  [[nodiscard]] bool CanFocus() const noexcept { return HandleAllocated() && FAllowFocus; }

  // The content extent last given to the scroll bars.
  [[nodiscard]] TSize Range() const noexcept { return FRange; }

  // The scroll offset in pixels; writing clamps each coordinate to 0..Range
  // and then to what the bar allows. Without a window writing does nothing.
  [[nodiscard]] TPoint TopLeft() const noexcept;
  void SetTopLeft(TPoint value);
  [[nodiscard]] bool HasVerticalScrollBar() const noexcept { return VertScrollBar.IsScrollBarVisible(); }
  [[nodiscard]] bool HasHorizontalScrollBar() const noexcept { return HorzScrollBar.IsScrollBarVisible(); }
  [[nodiscard]] int HorzScrollBarHeight() const;
  [[nodiscard]] int VertScrollBarWidth() const;

  // Outer size (frame and scroll bars included) and the client area inside
  // the frame less the shown scroll bars.
  // Asks the window for a new outer size; nothing without a window.
  void SetOuterSize(TSize size);
  [[nodiscard]] int Width() const;
  [[nodiscard]] int Height() const;
  [[nodiscard]] int ClientWidth() const;
  [[nodiscard]] int ClientHeight() const;

  // The canvas handed to DoPaint while a paint runs; otherwise the window's
  // measuring canvas, or null without a window.
  [[nodiscard]] TCanvas* Canvas() const;

  // Scroll operations: each returns whether the vertical offset changed.
  bool PageDown();
  bool PageUp();
  bool ScrollDown(int delta);
  bool ScrollUp(int delta);
  bool ScrollToBottom();
  bool ScrollToTop();
  void SetLeftPos(int x);
  void SetTopPos(int y);

  // Gives the scroll bars a new content extent. Returns false without a
  // window; otherwise whether the vertical bar appeared or disappeared.
  virtual bool UpdateScrollRange(TSize size);

  // --- entry points for the host window ---
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void MouseMove(TShiftState shift, int x, int y);
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void KeyDown(uint16_t& key, TShiftState shift);
  void KeyUp(uint16_t& key, TShiftState shift);
  void KeyPress(char16_t& key);
  void DblClick(int x, int y);
  // Returns whether the wheel was handled (the frame's own scrolling is not).
  bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
  // The user moved a scroll bar to position.
  void ScrollBarMoved(TScrollBarKind kind, int position);
  // The window's size changed.
  void Resized();
  // Paints the client area on canvas through DoPaint.
  void PaintWindow(TCanvas& canvas);
  // Draws the one-pixel frame over the whole window rectangle, after the
  // window system drew its own frame; nothing when BorderStyle is bsNone.
  void DrawBorder(TCanvas& windowCanvas);
  // The colour of the drawn frame: BorderColor resolved, grey for clNone.
  [[nodiscard]] TColor FrameColor() const noexcept;

  // Events fired before the matching handler.
  std::function<void(TMouseButton, TShiftState, int, int)> OnMouseDown;
  std::function<void(TShiftState, int, int)> OnMouseMove;
  std::function<void(TMouseButton, TShiftState, int, int)> OnMouseUp;
  std::function<void(uint16_t&, TShiftState)> OnKeyDown;
  std::function<void(uint16_t&, TShiftState)> OnKeyUp;
  std::function<void(char16_t&)> OnKeyPress;

  // Brackets of a batch of changes; the engine defers size updates between them.
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}
  // Measures the content and hands its extent to UpdateScrollRange.
  virtual void UpdateSize() = 0;
  [[nodiscard]] virtual int GetVisibleWidth() = 0;
  [[nodiscard]] virtual int GetVisibleHeight() = 0;

  // The engine's common operations, so that a reference to the frame is
  // enough to drive an editor.
  [[nodiscard]] virtual bool HasSelection() const = 0;
  [[nodiscard]] virtual int ElementCount() const = 0;
  virtual void SelectAll() = 0;
  // True when the selection's start is not after its end.
  [[nodiscard]] virtual bool IsSelectionForward() const = 0;
  virtual void DoSelectionChanged() = 0;
  virtual void ClearSelection() = 0;
  [[nodiscard]] virtual TPoint GetSelectionFromXY() const = 0;
  [[nodiscard]] virtual TPoint GetSelectionToXY() const = 0;
  [[nodiscard]] virtual TPoint GetCaretXY() const = 0;
  [[nodiscard]] virtual int GetCaretLineHeight() const = 0;
  // Editing the engine implements: Backspace, the typed-character path (one
  // character, or a composed string) and deleting the selection.
  virtual void DeleteBackward() = 0;
  virtual void InsertChar(char16_t ch) = 0;
  virtual void InsertChar(const std::u16string& s) = 0;
  virtual void DeleteSelection() = 0;

 protected:
  virtual void HandleMouseDown(TMouseButton button, TShiftState shift, int x, int y) = 0;
  virtual void HandleMouseMove(TShiftState shift, int x, int y) = 0;
  virtual void HandleMouseUp(TMouseButton button, TShiftState shift, int x, int y) = 0;
  virtual void HandleKeyDown(uint16_t& key, TShiftState shift) = 0;
  virtual void HandleKeyUp(uint16_t& key, TShiftState shift) = 0;
  virtual void HandleKeyPress(char16_t& key) = 0;
  virtual void HandleDblClick(int /*x*/, int /*y*/) {}
  virtual void DoPaint() = 0;
  // Called after every scroll made by the user through a scroll bar.
  virtual void DoScroll() {}
  // The wheel: a notch (wheelDelta 120) down scrolls down 200 pixels, up
  // scrolls up, and a part of a notch (a touchpad, a smooth wheel) scrolls
  // that part; never handled.
  virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
  // Scrolls by the pixels WheelPixels gives for this turn.
  void ScrollByWheel(int wheelDelta, int notchPixels, TWheelRest& rest);
  [[nodiscard]] virtual int GetContentOffset() { return 0; }
  [[nodiscard]] virtual int GetReservedWidth() { return 0; }
  [[nodiscard]] virtual int GetReservedHeight() { return 0; }

 private:
  // Decides which bars show, their page sizes and position limits, clamps
  // the positions and pushes the result to the host.
  void UpdateScrollBars();
  void SetScrollPosition(TControlScrollBar& bar, int position);
  void PushScrollBar(TScrollBarKind kind, const TControlScrollBar& bar);
  [[nodiscard]] TSize InnerSize() const;

  IScrollingHost* FHost = nullptr;
  TCanvas* FPaintCanvas = nullptr;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  TColor FBorderColor = clNone;
  TSize FRange;
  bool FAllowFocus = true;
  bool FTabStop = false;
  TCursor FCursor = crDefault;
  TWheelRest FWheelRest;
};

}  // namespace kest
