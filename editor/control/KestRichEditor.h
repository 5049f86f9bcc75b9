// The rich-text editor control placed on the main window: the engine plus
// what needs the platform. For now it paints only the white page.
#pragma once

#include "../engine/KestRichEditorBase.h"

namespace kest {

class TKestRichEditor : public TKestRichEditorBase {
 public:
  TKestRichEditor();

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
