// The box-font canvas keeps the promise layout tests rely on.
#include <gtest/gtest.h>

#include "editor/platform/FixedMetricsCanvas.h"

namespace kest {
namespace {

// Checks that the test canvas measures by character count times pixel size and logs each drawing
// call with the font and brush set at that moment.
TEST(FixedMetricsCanvas, EveryCharacterAdvancesByThePixelSize) {
  TFixedMetricsCanvas canvas;
  canvas.Font.Height = -15;
  EXPECT_EQ(canvas.TextWidth(u"abc def"), 7 * 15);
  EXPECT_EQ(canvas.TextHeight(u"x"), 15);
  EXPECT_EQ(canvas.GetTextMetrics(), (TTextMetric{15, 12, 3, 0, 0}));
  // The emoji takes two code units but one advance, so both units report 30.
  EXPECT_EQ(canvas.GetTextExtentExPoint(u"a\U0001F600b"), (std::vector<int>{15, 30, 30, 45}));
  canvas.Font.Height = 0;
  // 8 points are 8 * 96 / 72 = 10.67, so 11 pixels for each character.
  EXPECT_EQ(canvas.TextWidth(u"ab"), 22) << "height 0 measures as 8 points";
}

TEST(FixedMetricsCanvas, LogsDrawingWithItsState) {
  TFixedMetricsCanvas canvas;
  canvas.Brush = {clYellow, TBrushStyle::bsSolid};
  canvas.FillRect({1, 2, 3, 4});
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Style = {TFontStyle::fsBold};
  canvas.Font.Color = clRed;
  canvas.TextOut(5, 6, u"hi");
  TRect box{0, 0, 100, 20};
  canvas.Font.Height = -10;
  // Logged as a TextOut at the worked-out place: (100 - 30) / 2 = 35 across, 20 - 10 = 10 down.
  canvas.DrawText(u"abc", box, DrawTextFlags::DT_CENTER | DrawTextFlags::DT_BOTTOM | DrawTextFlags::DT_SINGLELINE);
  EXPECT_EQ(canvas.Log, (std::vector<std::string>{
                            "FillRect 1,2,3,4 brush=#ffff00",
                            "TextOut 5,6 \"hi\" font=Tahoma/0/B color=#ff0000 brush=clear",
                            "TextOut 35,10 \"abc\" font=Tahoma/-10/B color=#ff0000 brush=clear",
                        }));
}

}  // namespace
}  // namespace kest
