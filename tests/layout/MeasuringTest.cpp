// The control's measuring on the box-font canvas: zoomed widths, the
// one-entry line-height cache, descent, bullets and list numbering.
#include <gtest/gtest.h>

#include "LayoutFixture.h"

namespace kest::testing {
namespace {

// The box font that remembers which text it was asked to measure last.
class TRememberingCanvas : public TFixedMetricsCanvas {
 public:
  // Keeps the string exactly as it reaches the canvas, after the editor's own changes to it, then
  // leaves the width to the box font.
  int TextWidth(const std::u16string& text) override {
    Measured = text;
    return TFixedMetricsCanvas::TextWidth(text);
  }
  std::u16string Measured;
};

// Each call is judged by the text handed to the canvas, not by the returned size. The strings go
// beyond ASCII so that accented, Cyrillic and Greek letters must change case as well.
TEST_F(LayoutTest, MeasuredTextShowsItsCaseAndATrailingSpaceAsUAboveScreenResolution) {
  Load("{}|{}");
  auto* upper = dynamic_cast<TTextElement*>(Editor.ElementAt(0));
  // Tag 1 measures the run in upper case and tag 2, on the next element, in lower case. The stored
  // text is not involved, since the string is passed in directly.
  upper->StyleTag = 1;
  dynamic_cast<TTextElement*>(Editor.ElementAt(1))->StyleTag = 2;
  TRememberingCanvas canvas;
  (void)Editor.MeasureText(canvas, upper, u"abé ");
  EXPECT_EQ(canvas.Measured, u"ABÉ ");
  (void)Editor.MeasureText(canvas, Editor.ElementAt(1), u"AbC\u0100\u0141\u0416\u0394");
  EXPECT_EQ(canvas.Measured, u"abc\u0101\u0142\u0436\u03B4");
  // From here on a closing space is measured as the letter u. A null element has no case to apply,
  // so "a b " arrives as "a bu" with its inner space untouched.
  Editor.DPIratio = 1.5;
  (void)Editor.MeasureText(canvas, nullptr, u"a b ");
  EXPECT_EQ(canvas.Measured, u"a bu") << "only the last space";
  (void)Editor.MeasureText(canvas, upper, u"x ");
  EXPECT_EQ(canvas.Measured, u"XU") << "the letter u takes the run's case too";
}

TEST_F(LayoutTest, LineHeightComesFromACacheThatOnlyAFontChangeOrTheZoomSetterRefreshes) {
  Load("ab|{size:15}cd");
  TCanvas& canvas = Host.Measuring;
  EXPECT_EQ(Editor.MeasureText(canvas, Editor.ElementAt(0), u"ab"), (TTextMeasure{20, 10, 0, 0}));
  EXPECT_EQ(Editor.MeasureText(canvas, Editor.ElementAt(0), u""), (TTextMeasure{0, 10, 0, 0}))
      << "an empty string still has the full line height";
  Editor.ZoomFactor = 2;  // the field alone: widths scale, the cached height does not
  EXPECT_EQ(Editor.MeasureText(canvas, Editor.ElementAt(0), u"ab"), (TTextMeasure{40, 10, 0, 0}));
  // The field already holds 2, so the setter has to drop the cached height even when the value
  // does not change. An early return for an equal value would leave the height at 10 instead of
  // 20.
  Editor.SetZoomFactor(2);
  EXPECT_EQ(Editor.MeasureText(canvas, Editor.ElementAt(0), u"ab"), (TTextMeasure{40, 20, 0, 0}));
  // 15 points are 20 pixels, doubled by the zoom to 40.
  EXPECT_EQ(Editor.MeasureText(canvas, Editor.ElementAt(1), u"cd").Height, 40) << "another font refreshes";
  EXPECT_EQ(Editor.GetTextDescent(canvas, nullptr), 4) << "the descent of the font measured last";
}

TEST_F(LayoutTest, TwoPixelHeightsOfOnePointSizeEachGetTheirOwnLineHeight) {
  // 10 and 11 pixels both round to 8 points; the cache must not take one
  // for the other, or a line's height depends on what was measured before.
  Load("ab|{size:8}cd");
  // Both conditions are needed for the test to mean anything: equal point sizes, yet different
  // pixel heights.
  ASSERT_EQ(Editor.ElementAt(0)->Style().Font.Size(), Editor.ElementAt(1)->Style().Font.Size());
  ASSERT_NE(Editor.ElementAt(0)->Style().Font.Height, Editor.ElementAt(1)->Style().Font.Height);
  TCanvas& canvas = Host.Measuring;
  EXPECT_EQ(Editor.MeasureText(canvas, Editor.ElementAt(0), u"ab").Height, 10);
  EXPECT_EQ(Editor.MeasureText(canvas, Editor.ElementAt(1), u"cd").Height, 11);
  // Going back to the first font shows that the 11 just cached is not reused for it.
  EXPECT_EQ(Editor.MeasureText(canvas, Editor.ElementAt(0), u"ab").Height, 10);
}

// The printer's canvas measures each font itself: the screen's cache may
// hold another font (or nothing, before the first paint).
TEST_F(LayoutTest, PrintingMeasuresEveryFontWithoutTheScreensCache) {
  Load("ab|{size:15}cd");
  TCanvas& canvas = Host.Measuring;
  // The larger font is measured first, then the smaller, so a height carried over from one to the
  // other would show.
  Editor.FIsPrinting = true;
  EXPECT_EQ(Editor.MeasureText(canvas, Editor.ElementAt(1), u"cd"), (TTextMeasure{40, 20, 0, 0}));
  EXPECT_EQ(Editor.MeasureText(canvas, Editor.ElementAt(0), u"ab").Height, 10);
  Editor.FIsPrinting = false;
  // The last font measured while printing was the 10-pixel one; back on screen, this run must
  // still get its own 20.
  EXPECT_EQ(Editor.MeasureText(canvas, Editor.ElementAt(1), u"cd").Height, 20);
}

TEST_F(LayoutTest, DefaultLineHeightIsUnzoomedPlusLineSpacing) {
  Load("{size:15}ab");
  Editor.SetZoomFactor(2);
  Editor.SetLineSpacing(3);
  // 20 pixels for 15 points plus 3 of spacing; with the zoom counted it would be 43.
  EXPECT_EQ(Editor.GetDefaultLineHeight(Editor.ElementAt(0)), 23);
  EXPECT_EQ(Editor.GetDefaultLineHeight(nullptr), 13) << "the control's font";
}

TEST_F(LayoutTest, MeasureBulletUsesTheSymbolFontAndAddsSpacing) {
  Load("<bullet>");
  auto* bullet = dynamic_cast<TBulletElement*>(Editor.ElementAt(0));
  bullet->Spacing = 5;
  // One character of 10 plus the spacing of 5 gives the width; the spacing does not touch the
  // height.
  EXPECT_EQ(Editor.MeasureBullet(bullet, u"x"), (TSize{15, 10}));
  EXPECT_EQ(Host.Measuring.Font.Name, TKestRichEditor::kBulletSymbolFont);
  EXPECT_EQ(Editor.MeasureBullet(nullptr, u""), (TSize{0, 10})) << "empty text: the probe's height";
}

TEST_F(LayoutTest, NumberBulletListIndexesBulletsAndIndentsTheList) {
  Load("ab|<start>|<bullet>|x|\n|<bullet>|{indent:7}y|<end>|cd");
  // The type is set by hand because a plain bullet from the notation is measured as a symbol, one
  // glyph wide, and not as a number.
  for (int i : {2, 5}) dynamic_cast<TBulletElement*>(Editor.ElementAt(i))->Type = btNumber;
  // Starting from a run in the middle, the call has to find the list's start and end around it.
  Editor.NumberBulletList(Editor.ElementAt(3));
  auto* first = dynamic_cast<TBulletElement*>(Editor.ElementAt(2));
  auto* second = dynamic_cast<TBulletElement*>(Editor.ElementAt(5));
  EXPECT_EQ(first->Index, 0);
  EXPECT_EQ(second->Index, 1);
  EXPECT_EQ(first->Width, 20) << "\"1.\" in the box font";
  // The label's 20 plus a gap of 20 makes 40, shared by the elements from the start marker to the
  // last run.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(Editor.ElementAt(i)->Style().BulletIndent, 40) << i;
  EXPECT_EQ(Editor.ElementAt(1)->LeftIndent(), 24) << "set before the first bullet widened the indent";
  EXPECT_EQ(Editor.ElementAt(3)->LeftIndent(), 40);
  EXPECT_EQ(Editor.ElementAt(6)->LeftIndent(), 7) << "an indent already there stays";
  EXPECT_EQ(Editor.ElementAt(0)->LeftIndent(), 0) << "outside the list";
  EXPECT_EQ(Editor.ElementAt(8)->LeftIndent(), 0);
}

// Without an end marker the call leaves the run's indent at 0.
TEST_F(LayoutTest, NumberBulletListNeedsBothMarkers) {
  Load("<start>|<bullet>|x");
  Editor.NumberBulletList(Editor.ElementAt(2));
  EXPECT_EQ(Editor.ElementAt(2)->LeftIndent(), 0);
}

TEST_F(LayoutTest, SymbolBulletsWidenTheIndentByTheirGlyph) {
  Load("<start>|<bullet>|x|<end>");
  Editor.NumberBulletList(Editor.ElementAt(2));
  EXPECT_EQ(Editor.ElementAt(2)->Style().BulletIndent, 30) << "one 10-pixel glyph + 20";
}

}  // namespace
}  // namespace kest::testing
