// Colour resolution and font size arithmetic.
#include <gtest/gtest.h>

#include "editor/platform/Color.h"
#include "editor/platform/Font.h"

namespace kest {
namespace {

// Checks how colour values resolve to RGB and how font heights convert to point sizes and back,
// including rounding and zero input.
TEST(ColorToRGB, ResolvesSystemColoursAndPassesOthersThrough) {
  struct Row {
    TColor in, out;
  };
  for (const Row row : {Row{clBtnFace, RGB(240, 240, 240)}, Row{clWindow, clWhite}, Row{clWindowText, clBlack},
                        Row{clHighlight, RGB(0, 120, 215)}, Row{clHighlightText, clWhite},
                        Row{clNone, clNone}, Row{clRed, clRed}, Row{0x00123456, 0x00123456},
                        Row{SystemColor(200), clBlack}}) {
    EXPECT_EQ(ColorToRGB(row.in), row.out) << std::hex << row.in;
  }
}

TEST(ColorChannels, RedIsTheLowByte) {
  EXPECT_EQ(clRed, RGB(255, 0, 0));
  EXPECT_EQ(GetRValue(RGB(1, 2, 3)), 1);
  EXPECT_EQ(GetGValue(RGB(1, 2, 3)), 2);
  EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}

TEST(FontSize, ConvertsBetweenPointsAndPixelHeightAt96Dpi) {
  struct Row {
    int height, size;
  };
  // A size is the height times 72 / 96, rounded to the nearest: 15 gives 11.25, so 11, and 13
  // gives 9.75, so 10. Negative heights are pixel heights of the characters.
  for (const Row row : {Row{-15, 11}, Row{-12, 9}, Row{-11, 8}, Row{0, 0}, Row{-16, 12}, Row{-13, 10}}) {
    TFont font;
    font.Height = row.height;
    EXPECT_EQ(font.Size(), row.size) << "height " << row.height;
  }
  TFont font;
  font.SetSize(11);
  // 11 * 96 / 72 = 14.67 rounds to 15, stored as negative.
  EXPECT_EQ(font.Height, -15);
  font.SetSize(9);
  EXPECT_EQ(font.Height, -12);
}

TEST(FontDefaults, ReportSizeZero) {
  const TFont font;
  EXPECT_EQ(font.Name, u"Tahoma");
  // The default height is 0, which converts to size 0.
  EXPECT_EQ(font.Size(), 0);
  EXPECT_EQ(font.Charset, DEFAULT_CHARSET);
  EXPECT_EQ(font.Color, clWindowText);
  EXPECT_TRUE(font.Style.Empty());
}

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(MulDiv(5, 1, 4), 1);
  // A zero divisor gives -1 instead of a division fault.
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

}  // namespace
}  // namespace kest
