// The rich-text editor control placed on the main window: the engine plus
// what needs the platform, here measuring on the canvas.
#pragma once

#include "../engine/KestRichEditorBase.h"

namespace kest {

class TKestRichEditor : public TKestRichEditorBase {
 public:
  TKestRichEditor();

  [[nodiscard]] int GetVisibleWidth() override { return ClientWidth(); }
  [[nodiscard]] int GetVisibleHeight() override { return ClientHeight(); }

  // Measuring on the canvas interface (any TCanvas keeps the contract).
  using TKestRichEditorBase::CalcContentSize;
  [[nodiscard]] TTextMeasure MeasureText(TCanvas& canvas, const TREElement* element,
                                         const std::u16string& text) override;
  [[nodiscard]] int GetTextDescent(TCanvas& canvas, const TREElement* element) override;
  [[nodiscard]] int GetDefaultLineHeight(const TREElement* element) override;
  [[nodiscard]] TSize MeasureBullet(const TREElement* element, const std::u16string& text) override;
  [[nodiscard]] int GetCharsInWidth(const TREElement* element, const std::u16string& text, int width) override;
  [[nodiscard]] int GetCharOffsetWidth(const std::u16string& word, int n) override;

  // Spoils the line-height cache, stores the zoom, re-measures and repaints.
  void SetZoomFactor(double value);
  // One tick of the 500 ms caret timer: every tenth tick runs a pending
  // deferred size update.
  void CaretTimerTick();

  // Set while the control renders to an outside canvas or prints.
  bool FIsPainting = false;
  bool FIsPrinting = false;

 protected:
  TSize CalcContentSize() override { return CalcContentSize(false, 0); }
  void HandleMouseDown(TMouseButton, TShiftState, int, int) override {}
  void HandleMouseMove(TShiftState, int, int) override {}
  void HandleMouseUp(TMouseButton, TShiftState, int, int) override {}
  void HandleKeyDown(uint16_t&, TShiftState) override {}
  void HandleKeyUp(uint16_t&, TShiftState) override {}
  void HandleKeyPress(char16_t&) override {}
  // Fills the client area with the page colour.
  void DoPaint() override;

 private:
  // One-entry cache of the zoomed height-probe height of the last font.
  TFont FCacheFont;
  int FCacheHeight = 0;
  int FCaretTicks = 0;
};

}  // namespace kest
