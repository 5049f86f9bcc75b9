// The rich-text editor control placed on the main window. For now it is the
// scrolling frame with a white page; the document engine slots in between
// this class and the frame.
#pragma once

#include "KestScrollControl.h"

namespace kest {

class TKestRichEditor : public TCustomScrollingControl {
 public:
  TKestRichEditor();

  void UpdateSize() override;
  [[nodiscard]] int GetVisibleWidth() override { return ClientWidth(); }
  [[nodiscard]] int GetVisibleHeight() override { return ClientHeight(); }

 protected:
  void HandleMouseDown(TMouseButton, TShiftState, int, int) override {}
  void HandleMouseMove(TShiftState, int, int) override {}
  void HandleMouseUp(TMouseButton, TShiftState, int, int) override {}
  void HandleKeyDown(uint16_t&, TShiftState) override {}
  void HandleKeyUp(uint16_t&, TShiftState) override {}
  void HandleKeyPress(char16_t&) override {}
  // Fills the client area with the page colour.
  void DoPaint() override;
};

}  // namespace kest
