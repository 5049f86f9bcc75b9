// A scrolling control for tests that writes every handler call into a
// shared log, so tests see the order of frame actions.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "editor/frame/KestScrollControl.h"

namespace kest::testing {

// Stands in for a real control in frame tests: input, paint and scroll handlers append a line to a
// log, while the document queries answer with fixed empty values and the editing operations do
// nothing. The log belongs to the caller and is held by reference, so it must outlive the control,
// and several objects can write to it in one common order. Painting also keeps the canvas it was
// given and can be made to throw.
class TLoggingControl : public TCustomScrollingControl {
 public:
  explicit TLoggingControl(std::vector<std::string>& log) : Log(log) {}
  std::vector<std::string>& Log;
  // Null until the first paint, then the canvas of the latest one; it is not reset when painting
  // ends.
  TCanvas* CanvasDuringPaint = nullptr;
  bool ThrowInPaint = false;

  void UpdateSize() override {}
  int GetVisibleWidth() override { return ClientWidth(); }
  int GetVisibleHeight() override { return ClientHeight(); }
  // The engine's operations the frame declares; this frame has no document.
  bool HasSelection() const override { return false; }
  int ElementCount() const override { return 0; }
  void SelectAll() override {}
  bool IsSelectionForward() const override { return true; }
  void DoSelectionChanged() override {}
  void ClearSelection() override {}
  TPoint GetSelectionFromXY() const override { return {}; }
  TPoint GetSelectionToXY() const override { return {}; }
  TPoint GetCaretXY() const override { return {}; }
  int GetCaretLineHeight() const override { return 0; }
  void DeleteBackward() override {}
  void InsertChar(char16_t) override {}
  void InsertChar(const std::u16string&) override {}
  void DeleteSelection() override {}

 protected:
  void HandleMouseDown(TMouseButton, TShiftState, int x, int y) override {
    Log.push_back("HandleMouseDown " + std::to_string(x) + "," + std::to_string(y));
  }
  void HandleMouseMove(TShiftState, int, int) override { Log.emplace_back("HandleMouseMove"); }
  void HandleMouseUp(TMouseButton, TShiftState, int, int) override { Log.emplace_back("HandleMouseUp"); }
  // Key codes are logged as decimal numbers, so key 65 gives "HandleKeyDown 65".
  void HandleKeyDown(uint16_t& key, TShiftState) override { Log.push_back("HandleKeyDown " + std::to_string(key)); }
  void HandleKeyUp(uint16_t& key, TShiftState) override { Log.push_back("HandleKeyUp " + std::to_string(key)); }
  void HandleKeyPress(char16_t& key) override { Log.push_back("HandleKeyPress " + std::to_string(int(key))); }
  void HandleDblClick(int x, int y) override {
    Log.push_back("HandleDblClick " + std::to_string(x) + "," + std::to_string(y));
  }
  void DoPaint() override {
    CanvasDuringPaint = Canvas();
    Log.emplace_back("DoPaint");
    CanvasDuringPaint->Brush = TBrush{Color, TBrushStyle::bsSolid};
    CanvasDuringPaint->FillRect(CanvasDuringPaint->ClipRect());
    // Throws only after the log entry, the stored canvas and the fill, so a test can still check
    // all three when a paint fails.
    if (ThrowInPaint) throw std::runtime_error("paint failed");
  }
  void DoScroll() override { Log.emplace_back("DoScroll"); }
};

}  // namespace kest::testing
