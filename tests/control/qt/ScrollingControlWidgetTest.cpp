// The Qt window of the scrolling frame: Qt events reach the control's
// handlers, and the control's decisions show in Qt's scroll bars and frame.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "editor/control/qt/ScrollingControlWidget.h"
#include "support/LoggingControl.h"

namespace kest {
namespace {

using testing::TLoggingControl;

// Log is declared before Widget because the control built in the constructor writes its entries
// there. Members are initialised in declaration order, so Control, which refers to the object
// inside Widget, must stay last.
class ScrollingControlWidgetTest : public ::testing::Test {
 protected:
  // The static_cast holds only because Widget is given a TLoggingControl here. Clearing Log at the
  // end drops whatever the resize and the colour change recorded, so each test starts with an
  // empty log.
  ScrollingControlWidgetTest()
      : Widget(std::make_unique<TLoggingControl>(Log)), Control(static_cast<TLoggingControl&>(Widget.Control())) {
    Widget.resize(200, 150);
    Control.Color = clWhite;
    Log.clear();
  }
  QPoint Center() const { return Widget.viewport()->rect().center(); }

  std::vector<std::string> Log;
  TScrollingControlWidget Widget;
  TLoggingControl& Control;
};

TEST_F(ScrollingControlWidgetTest, ScrollBarsShowWhatTheControlDecided) {
  // Content of 100 by 1000 in a 200 by 150 widget is too tall but not too wide, so only the
  // vertical bar is expected.
  EXPECT_TRUE(Control.UpdateScrollRange({100, 1000})) << "the vertical bar appeared";
  EXPECT_EQ(Widget.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(Widget.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(Widget.verticalScrollBar()->maximum(), 1000 - Control.ClientHeight());
  Control.SetTopPos(300);
  EXPECT_EQ(Widget.verticalScrollBar()->value(), 300);
  EXPECT_TRUE(Widget.verticalScrollBar()->hasTracking());
}

TEST_F(ScrollingControlWidgetTest, MovingTheBarScrollsTheControl) {
  Control.UpdateScrollRange({100, 1000});
  // Only entries caused by the bar itself may remain for the exact comparison below.
  Log.clear();
  Widget.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(Control.TopLeft().Y, Control.ClientHeight());
  EXPECT_EQ(Log, (std::vector<std::string>{"DoScroll"}));
}

TEST_F(ScrollingControlWidgetTest, TheWheelScrollsTwoHundredPixels) {
  Control.UpdateScrollRange({100, 1000});
  // The angle delta of -120 is one wheel notch towards the user; the pixel delta is left empty.
  QWheelEvent wheel(Center(), Widget.viewport()->mapToGlobal(Center()), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(Widget.viewport(), &wheel);
  EXPECT_EQ(Control.TopLeft().Y, 200);
}

TEST_F(ScrollingControlWidgetTest, ALeftDoubleClickReachesOnlyTheDoubleClickHandler) {
  QTest::mouseDClick(Widget.viewport(), Qt::LeftButton, {}, {10, 20});
  const std::vector<std::string> expected{"HandleDblClick 10,20"};
  std::vector<std::string> mouse;
  // Moves are filtered out because only button handling matters here; a separate press or release
  // entry would still fail the comparison.
  for (const auto& entry : Log)
    if (entry != "HandleMouseMove") mouse.push_back(entry);
  EXPECT_EQ(mouse, expected);
}

TEST_F(ScrollingControlWidgetTest, KeysArriveAsVirtualKeysThenCharacters) {
  QTest::keyClick(&Widget, Qt::Key_A);
  QTest::keyClick(&Widget, Qt::Key_Left, Qt::ShiftModifier);
  // 65 is the virtual key of A, while 97 is the character 'a'. Shift (16) goes down before Left
  // (37) and up after it, and neither yields a HandleKeyPress.
  EXPECT_EQ(Log, (std::vector<std::string>{"HandleKeyDown 65", "HandleKeyPress 97", "HandleKeyUp 65",
                                           "HandleKeyDown 16", "HandleKeyDown 37", "HandleKeyUp 37",
                                           "HandleKeyUp 16"}));
}

TEST_F(ScrollingControlWidgetTest, TheFrameIsAOnePixelOutlineInTheBorderColour) {
  EXPECT_EQ(Widget.grab().toImage().pixel(0, 0) & 0xFFFFFF, 0x808080u);
  // (199, 149) is the last pixel of the 200 by 150 widget; the mask drops the alpha byte.
  EXPECT_EQ(Widget.grab().toImage().pixel(199, 149) & 0xFFFFFF, 0x808080u);
  EXPECT_EQ(Widget.grab().toImage().pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
  Control.SetBorderColor(clRed);
  EXPECT_EQ(Widget.grab().toImage().pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  Control.SetBorderStyle(TBorderStyle::bsNone);
  EXPECT_EQ(Widget.frameStyle(), int(QFrame::NoFrame));
  EXPECT_EQ(Widget.grab().toImage().pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << "the page reaches the edge";
}

}  // namespace
}  // namespace kest
