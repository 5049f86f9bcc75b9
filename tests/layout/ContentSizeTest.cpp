// The content pass and what follows from it: content extent, wrap width,
// paragraph count, and the size update with its deferred request.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LayoutFixture.h"

namespace kest::testing {
namespace {

// Checks the pass that lays out a whole document and what is kept from it: text width, paragraph
// count, content height and Range(). CalcContentSize returns the size, UpdateSize brings Range()
// up to date, and RequestSizeUpdate leaves that to a later caret tick. Heights add up as 2 above,
// 10 for each line of default text and 4 below. The text width found by one pass can widen the
// wrapping of the next, so the order of measuring and changing text matters in these tests.
TEST_F(LayoutTest, EmptyDocumentIsTheTopMarginPlusFour) {
  Load("");
  EXPECT_EQ(Editor.CalcContentSize(false, 0), (TSize{2, 6}));
  EXPECT_EQ(Editor.LineCount(), 0);
}

TEST_F(LayoutTest, WrappedLinesAddUpAndEveryElementKeepsItsLineHeight) {
  Load("ab cd ef|{size:15}g");
  Editor.PageWidth = 70;
  // Line 1: "ab cd " (extent 62, 10 high); line 2: "ef" + "g" (extent 42,
  // 20 high).
  EXPECT_EQ(Editor.CalcContentSize(false, 0), (TSize{70, 2 + 10 + 20 + 4}));
  // The widest line has an extent of 62, and 2 more are added at the right.
  EXPECT_EQ(Editor.TextWidth(), 64);
  EXPECT_EQ(Editor.ElementAt(0)->LH, 20) << "a run spanning lines keeps the last line's height";
  EXPECT_EQ(Editor.ContentHeight(), 36);
}

TEST_F(LayoutTest, FinalBreakAddsOneLine) {
  Load("ab");
  const int without = Editor.ContentHeight();
  Load("ab|\n");
  // The break ends the line of "ab" and leaves an empty line behind it, which counts as 10 more
  // pixels.
  EXPECT_EQ(Editor.ContentHeight(), without + 10);
}

TEST_F(LayoutTest, LineCountCountsParagraphsNotWrappedLines) {
  Load("abc def|\n|ghi|<line>|jkl mno");
  // So narrow a page wraps at each word, while the count stays at three: the break and the rule
  // each end one paragraph.
  Editor.PageWidth = 5;
  EXPECT_EQ(Editor.LineCount(), 3);
}

TEST_F(LayoutTest, OverlongWordWidensTheWrapWidthOfTheNextPass) {
  Load(std::string(34, 'w') + " x");
  ASSERT_EQ(Editor.GetMaxLineWidth(), 298);
  const TSize size = Editor.CalcContentSize(false, 0);
  // 34 letters and the space are 350 pixels, and with the 2 at the left the extent is 352. The
  // result replaces 298 as the wrap width, because it is larger.
  EXPECT_EQ(Editor.TextWidth(), 2 + 352);
  EXPECT_EQ(Editor.GetMaxLineWidth(), 354);
  // Wider than the control: Width + (widest - Width) div 2 + M.
  EXPECT_EQ(size.cx, 300 + (352 - 300) / 2 + 2);
}

TEST_F(LayoutTest, SettingPageWidthRemeasures) {
  Load(std::string(35, 'w'));
  Editor.UpdateSize();
  ASSERT_EQ(Editor.Range().cx, 328);
  Editor.ElementAt(0)->Text = std::u16string(40, u'w');
  // 0 is the value the page width already has, so the setter measures even when nothing changes.
  // Writing Text directly did not: Range() would still be 328, and the 40 letters now give 353.
  Editor.SetPageWidth(0);
  EXPECT_EQ(Editor.Range().cx, 300 + (402 - 300) / 2 + 2);
}

// A setting written to its field takes effect at the next update that
// reuses the line table, as through its setter.
TEST_F(LayoutTest, LayoutSettingsChangedThroughTheirFieldsTakeEffect) {
  Load("ab cd ef gh|\n|ij|\n|kl");
  Editor.UpdateSize();
  const std::function<void()> changes[] = {
      [&] { Editor.LineSpacing = 6; },
      [&] { Editor.ZoomFactor = 2; },
      [&] { Editor.PageWidth = 40; },
  };
  // The changes pile up, so the page width is tested with the new spacing and zoom still in force.
  // The last check in the loop matters as much as the one before it: if a setting had no effect at
  // all, the two updates would agree anyway.
  for (const auto& change : changes) {
    const TSize before = Editor.Range();
    change();
    Editor.UpdateLayoutSize();
    const TSize reused = Editor.Range();
    Editor.UpdateSize();  // every line laid out again
    EXPECT_EQ(reused, Editor.Range());
    EXPECT_NE(reused, before);
  }
}

TEST_F(LayoutTest, PageWidthFixesTheWrapWidthLessTheRightMargins) {
  Editor.PageWidth = 500;
  Editor.PageMargin().SetHorizontal(5);
  Editor.PageMargin().SetRight(10);
  // 500 - 5 - 10 = 485. With a fixed page width the size of the control plays no part, as the
  // second check shows.
  EXPECT_EQ(Editor.GetMaxLineWidth(), 485);
  Host.Outer = {100, 100};
  EXPECT_EQ(Editor.GetMaxLineWidth(), 485);
}

TEST_F(LayoutTest, StopAtHeightEndsThePassBelowTheControl) {
  std::string notation = "a";
  for (int i = 0; i < 29; ++i) notation += "|\n|a";
  Load(notation);
  // After 19 lines y is 192, still inside the control's height of 200; the twentieth brings it to
  // 202 and ends the pass.
  EXPECT_EQ(Editor.CalcContentSize(true, 0).cy, 2 + 20 * 10 + 4) << "stops once y passes 200";
  EXPECT_EQ(Editor.CalcContentSize(false, 0).cy, 2 + 30 * 10 + 4);
}

TEST_F(LayoutTest, WithoutAWindowNothingIsMeasured) {
  Load("ab cd");
  Editor.AttachHost(nullptr);
  EXPECT_EQ(Editor.CalcContentSize(false, 0), (TSize{0, 0}));
  EXPECT_EQ(Editor.GetMaxLineWidth(), 0) << "the control's Width";
  TFixedMetricsCanvas canvas;
  // Even with a usable canvas passed in, an editor without a host measures nothing.
  EXPECT_EQ(Editor.MeasureText(canvas, Editor.ElementAt(0), u"ab"), TTextMeasure{});
}

TEST_F(LayoutTest, UpdateSizeSetsTheVerticalRangeFirstAndTheWidthOnlyWhenWider) {
  Load("ab");
  Editor.UpdateSize();
  // "ab" is narrower than the control, so the width stays 0 while the height is already set to 2 +
  // 10 + 4.
  EXPECT_EQ(Editor.Range(), (TSize{0, 16}));
  Load(std::string(35, 'w'));
  Editor.UpdateSize();
  EXPECT_EQ(Editor.Range().cx, 328);
}

TEST_F(LayoutTest, DeferredSizeUpdateRunsOnTheTenthCaretTick) {
  Load(std::string(35, 'w'));
  Editor.UpdateSize();
  ASSERT_EQ(Editor.Range().cx, 328);
  Editor.BeginUpdate();
  Editor.RequestSizeUpdate();
  EXPECT_FALSE(Editor.SizeUpdatePending()) << "not inside an update bracket";
  Editor.EndUpdate();
  // The text changes without being measured, so Range() keeps the old 328 and shows exactly on
  // which tick the update runs.
  Editor.ElementAt(0)->Text = std::u16string(40, u'w');
  Editor.RequestSizeUpdate();
  for (int tick = 1; tick < 10; ++tick) Editor.CaretTimerTick();
  EXPECT_TRUE(Editor.SizeUpdatePending());
  EXPECT_EQ(Editor.Range().cx, 328);
  Editor.CaretTimerTick();
  EXPECT_FALSE(Editor.SizeUpdatePending());
  EXPECT_EQ(Editor.Range().cx, 300 + (402 - 300) / 2 + 2);
}

TEST_F(LayoutTest, SetPageSizeResizesTheControlButNotThePage) {
  Editor.SetPageSize(TPageSize::psA4);
  EXPECT_EQ(Host.Outer, (TSize{794, 1122}));
  Editor.DPIratio = 2;
  Editor.SetPageSize(TPageSize::psLetter);
  // Letter is 8.5 x 11 inches: at 96 pixels per inch and a ratio of 2 that is 1632 x 2112.
  EXPECT_EQ(Host.Outer, (TSize{1632, 2112}));
  EXPECT_EQ(Editor.PageWidth, 0);
  EXPECT_EQ(Editor.PageHeight, 0);
  Editor.SetPageSize(static_cast<TPageSize>(9));
  EXPECT_EQ(Host.Outer, (TSize{1632, 2112})) << "an unknown size does nothing";
}

TEST_F(LayoutTest, DeviceRatioScalesIndentsAndReachesPictures) {
  Load("{indent:3}ab|<pic:30x40>");
  Editor.DPIratio = 1.5;
  const TLineInfo info = Editor.CalcLine(Host.Measuring, 0, 0, 0, 200, 0);
  // The picture takes its 30 pixels plus 4; scaled by the device ratio it would have taken 45 plus
  // 4.
  EXPECT_EQ(info.Extent, 2 + 4 + 20 + 34) << "indent 3 x 1.5 rounds half to even: 4; pictures scale by zoom only";
  EXPECT_EQ(dynamic_cast<TCustomGraphicElement*>(Editor.ElementAt(1))->DPIratio, 1.5);
}

}  // namespace
}  // namespace kest::testing
