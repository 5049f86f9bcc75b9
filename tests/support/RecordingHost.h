// A window stand-in for control tests: a fixed outer size, 17-pixel scroll
// bars, and a log of every call the control makes on its host.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "editor/frame/ScrollingHost.h"
#include "editor/platform/FixedMetricsBitmap.h"
#include "editor/platform/FixedMetricsCanvas.h"

namespace kest::testing {

// Answers a control's questions from public fields that a test can set beforehand, and writes most
// of its requests as text lines into a vector the test supplies. Scroll bars, border, cursor and
// size are also stored, so a test can check the order of calls in the log or the end state in the
// fields. Queries, cursor changes and bitmap creation add no line. The vector is held by reference
// and must outlive the host.
class TRecordingHost : public IScrollingHost {
 public:
  explicit TRecordingHost(std::vector<std::string>& log, TSize outer = {300, 200}) : Outer(outer), FLog(log) {}

  TSize Outer;
  static constexpr int kBarExtent = 17;
  std::map<TScrollBarKind, TScrollBarView> Bars;
  TBorderStyle Border = TBorderStyle::bsSingle;
  TCursor CursorShown = crDefault;
  TFixedMetricsCanvas Measuring;

  [[nodiscard]] TSize OuterSize() const override { return Outer; }
  [[nodiscard]] int SystemScrollBarExtent(TScrollBarKind) const override { return kBarExtent; }
  void ShowScrollBar(TScrollBarKind kind, const TScrollBarView& view) override {
    // A visible vertical bar at 5 of 120 logs "ShowScrollBar V shown 5/120"; the other members of
    // the view can be checked only through Bars.
    FLog.push_back(std::string(kind == TScrollBarKind::sbVertical ? "ShowScrollBar V " : "ShowScrollBar H ") +
                   (view.Visible ? "shown " : "hidden ") + std::to_string(view.Position) + "/" +
                   std::to_string(view.MaxPosition));
    Bars[kind] = view;
  }
  void InvalidateAll() override { FLog.emplace_back("Invalidate"); }
  void ApplyBorderStyle(TBorderStyle style) override {
    Border = style;
    FLog.push_back(style == TBorderStyle::bsSingle ? "Border single" : "Border none");
  }
  void ApplyCursor(TCursor cursor) override { CursorShown = cursor; }
  void ApplyFocusPolicy(bool canFocus, bool tabStop) override {
    FLog.push_back(std::string("Focus ") + (canFocus ? "yes" : "no") + (tabStop ? " tab" : ""));
  }
  void ApplyOuterSize(TSize size) override {
    // Later OuterSize calls report the new size, as a resized window would.
    Outer = size;
    FLog.push_back("Resize " + std::to_string(size.cx) + "x" + std::to_string(size.cy));
  }
  TCanvas* MeasuringCanvas() override { return &Measuring; }
  // Bitmaps have the box font; the last one made stays reachable.
  std::unique_ptr<TBitmap> CreateBitmap() override {
    auto bitmap = std::make_unique<TFixedMetricsBitmap>();
    // The caller owns the bitmap, so LastBitmap is valid only while the caller keeps it alive.
    LastBitmap = bitmap.get();
    return bitmap;
  }
  [[nodiscard]] bool HasFocus() const override { return Focused; }
  TFixedMetricsBitmap* LastBitmap = nullptr;
  bool Focused = true;

 private:
  std::vector<std::string>& FLog;
};

}  // namespace kest::testing
