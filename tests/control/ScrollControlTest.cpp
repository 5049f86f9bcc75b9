// The scrolling frame's scroll rules, input forwarding and paint path,
// driven through a recording host.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "editor/frame/KestScrollControl.h"
#include "support/LoggingControl.h"
#include "support/RecordingHost.h"

namespace kest {
namespace {

using testing::TLoggingControl;
using testing::TRecordingHost;

class ScrollControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Control.AttachHost(&Host);
    Log.clear();
  }
  // Content of the given extent, and a clean log.
  void GiveContent(TSize size) {
    Control.UpdateScrollRange(size);
    Log.clear();
  }

  std::vector<std::string> Log;
  // The outer size is 300 x 200. The single border takes 2 from each direction, leaving 298 x 198,
  // and a shown bar takes 17 more.
  TRecordingHost Host{Log, {300, 200}};
  TLoggingControl Control{Log};
};

TEST_F(ScrollControlTest, TopLeftIsClampedToTheRangesAndWhatTheBarsAllow) {
  GiveContent({500, 2000});
  Control.SetTopLeft({-5, 1000000});
  EXPECT_EQ(Control.TopLeft().X, 0);
  EXPECT_LE(Control.TopLeft().Y, 2000);
  // Inside a one-pixel frame with both bars shown the client is 281 x 181.
  EXPECT_EQ(Control.ClientWidth(), 300 - 2 - 17);
  EXPECT_EQ(Control.ClientHeight(), 200 - 2 - 17);
  // The largest offset is content minus client: 2000 - 181 = 1819. The requested 1000000 ends
  // there, and the bar gets the same value.
  EXPECT_EQ(Control.TopLeft().Y, 2000 - Control.ClientHeight());
  EXPECT_EQ(Host.Bars[TScrollBarKind::sbVertical].Position, Control.TopLeft().Y);
}

TEST_F(ScrollControlTest, PageDownOnShortContentChangesNothing) {
  // 100 x 150 fits into 298 x 198, so there is no offset to move to; the empty log shows that no
  // repaint was asked for either.
  GiveContent({100, 150});
  EXPECT_FALSE(Control.PageDown());
  EXPECT_EQ(Control.TopLeft(), (TPoint{0, 0}));
  EXPECT_FALSE(Control.PageUp());
  EXPECT_TRUE(Log.empty());
}

TEST_F(ScrollControlTest, PagesMoveByTheOuterHeight) {
  GiveContent({100, 1000});
  EXPECT_TRUE(Control.PageDown());
  // A page is the full 200 of the window, not the 198 of the client. The limit of 1000 - 198 = 802
  // does not interfere.
  EXPECT_EQ(Control.TopLeft().Y, 200);
  EXPECT_TRUE(Control.PageUp());
  EXPECT_EQ(Control.TopLeft().Y, 0);
  EXPECT_FALSE(Control.PageUp());
}

TEST_F(ScrollControlTest, ScrollToBottomAndTopResetTheHorizontalOffset) {
  GiveContent({1000, 1000});
  Control.SetTopLeft({50, 10});
  EXPECT_TRUE(Control.ScrollToBottom());
  // The bottom is reckoned with the outer height too: 800, where the 181-pixel client would permit
  // up to 819.
  EXPECT_EQ(Control.TopLeft(), (TPoint{0, 1000 - 200}));
  Control.SetLeftPos(70);
  EXPECT_TRUE(Control.ScrollToTop());
  EXPECT_EQ(Control.TopLeft(), (TPoint{0, 0}));
  Control.SetLeftPos(70);
  EXPECT_FALSE(Control.ScrollToTop()) << "only the vertical offset counts";
  EXPECT_EQ(Control.TopLeft().X, 0);
}

TEST_F(ScrollControlTest, ScrollUpAndDownReportWhetherTheVerticalOffsetChanged) {
  GiveContent({100, 400});
  EXPECT_TRUE(Control.ScrollDown(30));
  EXPECT_EQ(Control.TopLeft().Y, 30);
  EXPECT_TRUE(Control.ScrollDown(10000));
  // Clamped at 202. Moving from 30 to 202 still counts as a change; the next call starts at the
  // limit and reports false.
  EXPECT_EQ(Control.TopLeft().Y, 400 - 198);
  EXPECT_FALSE(Control.ScrollDown(1));
  EXPECT_TRUE(Control.ScrollUp(10000));
  EXPECT_FALSE(Control.ScrollUp(1));
  Control.SetTopPos(12);
  EXPECT_EQ(Control.TopLeft().Y, 12);
}

TEST_F(ScrollControlTest, UpdateScrollRangeWithTheStoredSizeLeavesTheBarsAlone) {
  GiveContent({100, 1000});
  EXPECT_FALSE(Control.UpdateScrollRange({100, 1000}));
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(Control.Range(), (TSize{100, 1000}));
}

TEST_F(ScrollControlTest, UpdateScrollRangeReportsTheVerticalBarAppearingAndGoing) {
  GiveContent({100, 100});
  EXPECT_FALSE(Control.HasVerticalScrollBar());
  EXPECT_TRUE(Control.UpdateScrollRange({100, 1000}));
  EXPECT_TRUE(Control.HasVerticalScrollBar());
  EXPECT_EQ(Control.VertScrollBarWidth(), TRecordingHost::kBarExtent);
  // The size changes but the bar stays, so the result is false: it reports the bar coming or
  // going, not a new size.
  EXPECT_FALSE(Control.UpdateScrollRange({100, 1200}));
  EXPECT_TRUE(Control.UpdateScrollRange({100, 50}));
  EXPECT_EQ(Control.VertScrollBarWidth(), 0);
}

TEST_F(ScrollControlTest, AHorizontalBarCanMakeTheVerticalOneNecessary) {
  // 190 rows fit the 198-pixel inner height, but not once the horizontal bar
  // takes 17 of them.
  GiveContent({1000, 190});
  EXPECT_TRUE(Control.HasHorizontalScrollBar());
  EXPECT_TRUE(Control.HasVerticalScrollBar());
  EXPECT_EQ(Control.HorzScrollBarHeight(), TRecordingHost::kBarExtent);
}

TEST_F(ScrollControlTest, ShrinkingContentPullsThePositionBack) {
  GiveContent({100, 1000});
  Control.SetTopPos(700);
  Control.UpdateScrollRange({100, 300});
  // 700 was valid while the limit was 802. With 300 rows the limit is 102, and with 100 rows
  // everything fits and it is 0.
  EXPECT_EQ(Control.TopLeft().Y, 300 - 198);
  Control.UpdateScrollRange({100, 100});
  EXPECT_EQ(Control.TopLeft().Y, 0);
}

TEST_F(ScrollControlTest, UserScrollingRunsDoScrollInTheFrameOrder) {
  GiveContent({1000, 1000});
  Control.ScrollBarMoved(TScrollBarKind::sbVertical, 40);
  // The order differs by bar: a vertical move calls DoScroll before Invalidate, a horizontal one
  // after it. Code in DoScroll that depends on the repaint request must allow for both.
  EXPECT_EQ(Log, (std::vector<std::string>{"DoScroll", "Invalidate"}));
  EXPECT_EQ(Control.TopLeft().Y, 40);
  Log.clear();
  Control.ScrollBarMoved(TScrollBarKind::sbHorizontal, 25);
  EXPECT_EQ(Log, (std::vector<std::string>{"Invalidate", "DoScroll"}));
  EXPECT_EQ(Control.TopLeft().X, 25);
}

TEST_F(ScrollControlTest, WheelScrollsTwoHundredPixelsAndIsNotHandled) {
  GiveContent({100, 2000});
  // A full notch is 120, and a negative delta moves down. The false result means not handled, even
  // though the position has moved.
  EXPECT_FALSE(Control.MouseWheel({}, -120, {5, 5}));
  EXPECT_EQ(Control.TopLeft().Y, 200);
  EXPECT_FALSE(Control.MouseWheel({}, 120, {5, 5}));
  EXPECT_EQ(Control.TopLeft().Y, 0);
}

TEST_F(ScrollControlTest, PartsOfANotchScrollTheirPartAndAddUpToTheNotch) {
  GiveContent({100, 2000});
  // A touchpad's small turn scrolls an eighth of a notch, not a whole one.
  Control.MouseWheel({}, -15, {5, 5});
  EXPECT_EQ(Control.TopLeft().Y, 25);
  for (int i = 0; i < 7; ++i) Control.MouseWheel({}, -15, {5, 5});
  EXPECT_EQ(Control.TopLeft().Y, 200);
  // Turns too small for a pixel each are kept until they make one.
  for (int i = 0; i < 120; ++i) Control.MouseWheel({}, 1, {5, 5});
  // Each turn is worth 200 / 120, about 1.67 pixels. Dropping the fractions would move 120 pixels
  // in total and stop at 80.
  EXPECT_EQ(Control.TopLeft().Y, 0);
}

TEST(WheelPixelsTest, ProportionalWithTheRemainderKept) {
  struct Case {
    std::vector<int> deltas;
    int notchPixels;
    std::vector<int> pixels;
  };
  // Worked case {40, 40, 40} at 20: 40 * 20 = 800 gives 6 pixels and leaves 80 of 120; 880 gives 7
  // and leaves 40; 840 gives 7 and leaves 0. The sum is the 20 of a full notch. Negative turns
  // mirror this by rounding toward zero, and in the last row the rest of +50 is cancelled by -50.
  const Case cases[] = {
      {{120, -120}, 200, {200, -200}},
      {{-240}, 20, {-40}},
      {{40, 40, 40}, 20, {6, 7, 7}},
      {{1, 1, 1}, 200, {1, 2, 2}},
      {{-1, -1, -1}, 200, {-1, -2, -2}},
      {{50, -50}, 17, {7, -7}},
  };
  for (const Case& c : cases) {
    TWheelRest rest;
    std::vector<int> got;
    for (int delta : c.deltas) got.push_back(WheelPixels(delta, c.notchPixels, rest));
    EXPECT_EQ(got, c.pixels) << "notch " << c.notchPixels << ", first turn " << c.deltas.front();
  }
}

TEST_F(ScrollControlTest, EventsFireBeforeHandlersAndHandlersSeeAZeroedKey) {
  // The event takes key by reference, so the zero written here is what HandleKeyDown receives: the
  // log shows 65 for the event and 0 for the handler.
  Control.OnKeyDown = [this](uint16_t& key, TShiftState) {
    Log.push_back("OnKeyDown " + std::to_string(key));
    key = 0;
  };
  Control.OnMouseDown = [this](TMouseButton, TShiftState, int, int) { Log.emplace_back("OnMouseDown"); };
  Control.OnKeyPress = [this](char16_t&) { Log.emplace_back("OnKeyPress"); };
  uint16_t key = 65;
  Control.KeyDown(key, {});
  Control.MouseDown(TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, 3, 4);
  char16_t ch = u'x';
  Control.KeyPress(ch);
  // The remaining calls have no event assigned, and their handlers run all the same.
  uint16_t up = 66;
  Control.KeyUp(up, {});
  Control.MouseMove({}, 1, 1);
  Control.MouseUp(TMouseButton::mbLeft, {}, 3, 4);
  EXPECT_EQ(Log, (std::vector<std::string>{"OnKeyDown 65", "HandleKeyDown 0", "OnMouseDown", "HandleMouseDown 3,4",
                                           "OnKeyPress", "HandleKeyPress 120", "HandleKeyUp 66", "HandleMouseMove",
                                           "HandleMouseUp"}));
}

TEST_F(ScrollControlTest, DoubleClickGoesOnlyToItsHandler) {
  Control.OnMouseDown = [this](TMouseButton, TShiftState, int, int) { Log.emplace_back("OnMouseDown"); };
  Control.DblClick(7, 9);
  EXPECT_EQ(Log, (std::vector<std::string>{"HandleDblClick 7,9"}));
}

TEST_F(ScrollControlTest, PaintHandsItsCanvasToDoPaintOnlyWhilePainting) {
  TFixedMetricsCanvas paintCanvas;
  Control.PaintWindow(paintCanvas);
  EXPECT_EQ(Control.CanvasDuringPaint, &paintCanvas);
  // Outside PaintWindow, Canvas() falls back to the host's measuring canvas, so text can be
  // measured between paints and no pointer to the paint canvas stays behind.
  EXPECT_EQ(Control.Canvas(), &Host.Measuring);
  Control.ThrowInPaint = true;
  EXPECT_THROW(Control.PaintWindow(paintCanvas), std::runtime_error);
  EXPECT_EQ(Control.Canvas(), &Host.Measuring) << "the paint canvas is taken back also when DoPaint fails";
}

TEST_F(ScrollControlTest, BorderIsAOnePixelOutlineInBorderColorOrGrey) {
  struct Row {
    TColor borderColor;
    const char* pen;
  };
  // clNone stands for the default grey, and clBtnFace comes out as a concrete colour, #f0f0f0.
  // Each row paints a new canvas, so the log holds one outline.
  for (const Row row : {Row{clNone, "pen=#808080/1"}, Row{clRed, "pen=#ff0000/1"}, Row{clBtnFace, "pen=#f0f0f0/1"}}) {
    Control.SetBorderColor(row.borderColor);
    TFixedMetricsCanvas window;
    Control.DrawBorder(window);
    const std::string pen = row.pen;
    // The last pixels of a 300 x 200 window are 299 and 199. The four lines run clockwise, each
    // starting where the previous one ended.
    EXPECT_EQ(window.Log, (std::vector<std::string>{"Line 0,0-299,0 " + pen, "Line 299,0-299,199 " + pen,
                                                    "Line 299,199-0,199 " + pen, "Line 0,199-0,0 " + pen}));
    EXPECT_EQ(window.Pen, TPen{}) << "the canvas pen is restored";
  }
}

TEST_F(ScrollControlTest, BorderStyleNoneDrawsNoFrameAndWidensTheClient) {
  GiveContent({100, 100});
  Control.SetBorderStyle(TBorderStyle::bsNone);
  EXPECT_EQ(Host.Border, TBorderStyle::bsNone);
  // Without the frame its 2 pixels come back, and 100 x 100 content needs no bar.
  EXPECT_EQ(Control.ClientWidth(), 300);
  TFixedMetricsCanvas window;
  Control.DrawBorder(window);
  EXPECT_TRUE(window.Log.empty());
  Log.clear();
  Control.SetBorderStyle(TBorderStyle::bsNone);
  EXPECT_TRUE(Log.empty()) << "setting the same style does nothing";
}

TEST(ScrollControlWithoutWindow, ScrollingDoesNothing) {
  std::vector<std::string> log;
  TLoggingControl control(log);
  // Range is set directly so that the vertical position staying at 0 comes from the missing host
  // and not from an empty range.
  control.VertScrollBar.Range = 5000;
  control.SetTopLeft({10, 10});
  EXPECT_EQ(control.TopLeft(), (TPoint{0, 0}));
  EXPECT_FALSE(control.ScrollDown(50));
  EXPECT_FALSE(control.PageUp());
  EXPECT_FALSE(control.ScrollToBottom());
  EXPECT_FALSE(control.UpdateScrollRange({10, 10}));
  EXPECT_EQ(control.Range(), (TSize{0, 0}));
  EXPECT_EQ(control.VertScrollBarWidth(), 0);
  EXPECT_EQ(control.Canvas(), nullptr);
  EXPECT_FALSE(control.CanFocus());
}

TEST(ScrollControlDefaults, MatchTheFrameContract) {
  std::vector<std::string> log;
  TLoggingControl control(log);
  EXPECT_EQ(control.BorderStyle(), TBorderStyle::bsSingle);
  EXPECT_EQ(control.BorderColor(), clNone);
  EXPECT_TRUE(control.HorzScrollBar.Tracking);
  EXPECT_TRUE(control.VertScrollBar.Tracking);
  EXPECT_TRUE(control.AllowFocus());
  EXPECT_FALSE(control.TabStop());
  EXPECT_FALSE(control.ReadOnly);
  EXPECT_EQ(control.Range(), (TSize{0, 0}));
}

}  // namespace
}  // namespace kest
