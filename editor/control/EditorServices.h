// What the editor control needs from its window beyond the frame's host:
// the caret timer, focus, an immediate repaint, mouse capture, hints, the
// live shift state, the desktop's link opener, the drag seam and the
// default printer. The Qt widget implements it; tests pass a recording fake.
#pragma once

#include <memory>
#include <string>

#include "editor/platform/Geometry.h"
#include "editor/control/DragDrop.h"
#include "editor/frame/InputTypes.h"
#include "editor/control/Printer.h"

namespace kest {

class IEditorServices {
 public:
  virtual ~IEditorServices() = default;

  // Starts (or stops) the caret timer, which calls CaretTimerTick every
  // intervalMs milliseconds.
  virtual void SetCaretTimer(bool enabled, int intervalMs) = 0;
  virtual void SetFocus() = 0;
  // Repaints the window now rather than on the next event loop pass.
  virtual void UpdateNow() = 0;
  virtual void SetMouseCapture(bool capture) = 0;
  // Hides the hint being shown, so that the next one shows new text.
  virtual void CancelHint() = 0;
  // The modifier keys held at this moment.
  [[nodiscard]] virtual TShiftState KeyboardShiftState() const = 0;
  // The lines one wheel notch scrolls (the desktop's setting).
  [[nodiscard]] virtual int WheelScrollLines() const { return 3; }
  // Whether a drag and drop operation is under way on the display.
  [[nodiscard]] virtual bool IsDragging() const { return false; }
  // Opens a link with the desktop; false when refused or failed.
  virtual bool OpenURL(const std::u16string& url) = 0;
  // A window point in screen coordinates.
  [[nodiscard]] virtual TPoint ClientToScreen(TPoint p) const { return p; }
  // Runs a drag of data from this window until it is dropped or cancelled;
  // allowed: the effects offered, effect: the one the target chose. The
  // source hears the targets' feedback. Without drag support the drag is
  // cancelled at once.
  virtual TDragDropResult StartDragDrop(TRichEditorDropSource& /*source*/, const TTransferData& /*data*/,
                                        TDropEffect /*allowed*/, TDropEffect& effect) {
    effect = deNone;
    return TDragDropResult::drCancel;
  }
  // Calls the editor's LayoutSlice once when the window is next idle (one
  // pending call at a time).
  virtual void RequestLayoutSlice() {}
  // The desktop's default printer, or null when there is none.
  [[nodiscard]] virtual std::unique_ptr<IPrinter> DefaultPrinter() { return nullptr; }
};

}  // namespace kest
