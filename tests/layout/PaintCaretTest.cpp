// The records a paint leaves: the caret's place and metrics, the caret and
// drop caret drawn on the window, the clipped start of a scrolled view, the
// margin bands, the empty document, and rendering onto another canvas.
#include <gtest/gtest.h>

#include "PaintFixture.h"

namespace kest::testing {
namespace {

struct TCaretRow {
  const char* name;
  int element;
  int index;
  TPoint xy;
  bool endOfLine = false;
};

void PrintTo(const TCaretRow& row, std::ostream* os) { *os << row.name; }

class PaintCaretRows : public PaintTest, public ::testing::WithParamInterface<TCaretRow> {};

// "ab cd" / "ef" after a break, and "abc def" wrapped before "def".
TEST_P(PaintCaretRows, CaretStandsWhereWorkedOutByHand) {
  const TCaretRow& row = GetParam();
  Load("ab cd|\n|ef|\n|abc def");
  Editor.PageWidth = 62;
  Editor.Caret().MoveTo(At(row.element), row.index);
  Editor.Caret().EndOfLine = row.endOfLine;
  Paint();
  EXPECT_EQ(Editor.Caret().XY, row.xy);
  EXPECT_EQ(Editor.Caret().LH, 10);
  EXPECT_EQ(Editor.Caret().Descent, 2);
}

const TCaretRow kCaretRows[] = {
    {"StartOfRun", 0, 0, {2, 2}},
    {"WordBoundaryGoesToTheNextWord", 0, 3, {32, 2}},
    {"InsideAWord", 0, 4, {42, 2}},
    {"EndOfRun", 0, 5, {52, 2}},
    {"BeforeABreak", 1, 0, {52, 2}},
    {"AfterABreakStartsTheNextLine", 1, 1, {2, 12}},
    {"SecondParagraph", 2, 1, {12, 12}},
    {"WrappedWordStartsTheSecondLine", 4, 4, {2, 32}},
    {"EndOfLineKeepsItOnTheFirstLine", 4, 4, {42, 22}, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, PaintCaretRows, ::testing::ValuesIn(kCaretRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintTest, CaretIsDrawnOnTheWindowAsTallAsItsFont) {
  Load("ab|{size:15}cd");
  Editor.Caret().MoveTo(At(0), 1);
  Paint();
  // Line 20 high, descents 4 (line) and 2 (caret font): the caret of 10
  // pixels stands on the common baseline, 2 pixels above its own descent.
  ASSERT_EQ(Window.Log.size(), 2u);
  EXPECT_EQ(Window.Log[0], "Draw 0,0 bitmap 300x200");
  EXPECT_EQ(Window.Log[1], "Line 12,19-12,10 pen=#000000/2");
}

TEST_F(PaintTest, CaretBlinkReusesTheBufferUntilARefresh) {
  Load("ab");
  Editor.Caret().MoveTo(At(0), 1);
  Paint();
  Editor.FCaretUpdate = true;
  EXPECT_TRUE(Paint().empty()) << "nothing drawn into the buffer";
  EXPECT_EQ(Window.Log.front(), "Draw 0,0 bitmap 300x200");
  Editor.FDoCaret = false;  // the caret's hidden phase
  Paint();
  EXPECT_EQ(Window.Log.size(), 1u);
  Editor.DoRefresh();
  EXPECT_FALSE(Paint().empty());
  EXPECT_EQ(Window.Log.size(), 2u);
}

TEST_F(PaintTest, UnfocusedOrReadOnlyControlShowsNoCaret) {
  Load("ab");
  Editor.Caret().MoveTo(At(0), 1);
  Host.Focused = false;
  Paint();
  EXPECT_EQ(Window.Log, (std::vector<std::string>{"Draw 0,0 bitmap 300x200"}));
  Host.Focused = true;
  Editor.ReadOnly = true;
  Paint();
  EXPECT_EQ(Window.Log, (std::vector<std::string>{"Draw 0,0 bitmap 300x200"}));
}

TEST_F(PaintTest, CaretInsideASelectionTakesTheSelectionTextColour) {
  Load("abcd");
  Editor.Selection().SetFrom(At(0), 1);
  Editor.Selection().SetTo(At(0), 3);
  Editor.Caret().MoveTo(At(0), 3);
  Paint();
  // White on the white page would not show: the caret turns black.
  EXPECT_EQ(Editor.Caret().Color, clBlack);
  Editor.SelectionTextColor = clYellow;
  Paint();
  EXPECT_EQ(Editor.Caret().Color, clYellow);
  Editor.Caret().MoveTo(At(0), 0);
  Paint();
  EXPECT_EQ(ColorToRGB(Editor.Caret().Color), ColorToRGB(clBlack));
}

TEST_F(PaintTest, EmptyDocumentPaintsBackgroundMarginsAndACaret) {
  Editor.PageMargin().SetHorizontal(4);
  const auto log = Paint();
  EXPECT_EQ(log, (std::vector<std::string>{"Rectangle 4,0,296,200 brush=#ffffff pen=#ffffff/1",
                                           "FillRect 0,0,4,200 brush=#808080",
                                           "FillRect 296,0,300,200 brush=#808080"}));
  EXPECT_EQ(Editor.Caret().XY, (TPoint{6, 2}));
  EXPECT_EQ(Window.Log.back(), "Line 6,11-6,2 pen=#000000/2");
}

TEST_F(PaintTest, ScrolledViewStartsAtThePartlyVisibleLineUnderTheMarginBand) {
  std::string notation = "l0";
  for (int i = 1; i < 40; ++i) notation += "|\n|l" + std::to_string(i);
  Load(notation);
  Editor.PageMargin().SetVertical(5);  // lines start at y = 7
  Editor.UpdateSize();
  Paint();  // records the positions the clipped start uses
  Editor.SetTopLeft({0, 100});
  ASSERT_EQ(Editor.TopLeft().Y, 100);
  const auto log = Paint();
  std::vector<std::string> texts;
  for (const auto& line : log)
    if (line.rfind("TextOut", 0) == 0) texts.push_back(line.substr(0, line.find(" font")));
  // Line 9 spans 97..107: three of its pixels are hidden above the view.
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "TextOut 2,-3 \"l9\"");
  EXPECT_EQ(texts.back(), "TextOut 2,197 \"l29\"");
  EXPECT_EQ(log.front(), "Rectangle 0,-95,283,200 brush=#ffffff pen=#ffffff/1");
  EXPECT_EQ(log.back(), "FillRect 0,0,283,5 brush=#808080");
}

TEST_F(PaintTest, ScrolledViewPaintsARunThatWrapsIntoItFromAbove) {
  // One run of 30 words, one word per line (lines 2 + 10k), then a break.
  std::string run;
  for (int i = 0; i < 30; ++i) run += (i < 10 ? "w0" : "w") + std::to_string(i) + " ";
  Load(run + "|\n|end");
  Editor.PageWidth = 62;
  Editor.UpdateSize();
  Paint();
  Editor.SetTopLeft({0, 100});
  const auto log = PaintOnly("TextOut");
  ASSERT_FALSE(log.empty());
  // Line 9 (92..102) is the first that reaches into the view.
  EXPECT_EQ(log.front().substr(0, log.front().find(" font")), "TextOut 2,-8 \"w09  \"");
}

TEST_F(PaintTest, DropCaretIsDrawnInsideTheView) {
  Load("ab");
  Editor.Caret().MoveTo(At(0), 0);
  Editor.DragCaret().Element = At(0);
  Editor.DragCaret().XY = {12, 2};
  Editor.DragCaret().LH = 10;
  Paint();
  EXPECT_EQ(Window.Log.back(), "Line 12,3-12,11 pen=#000000/2");
}

TEST_F(PaintTest, RenderToDrawsEverythingWithoutSelectionAndKeepsTheScreenRecords) {
  Load("ab|\n|{center}cd");
  Editor.Selection().SetFrom(At(0), 0);
  Editor.Selection().SetTo(At(2), 2);
  Editor.Caret().MoveTo(At(0), 1);
  Paint();
  const TPoint caret = Editor.Caret().XY;
  const TPoint second = At(2)->XY;
  TFixedMetricsCanvas target(TRect{0, 0, 400, 400});
  // Inside (10, 20)-(210, 220): 180 wide after the side margins.
  EXPECT_EQ(Editor.RenderTo(target, {10, 20, 210, 220}, false), 20);
  std::vector<std::string> texts;
  for (const auto& line : target.Log)
    if (line.rfind("TextOut", 0) == 0) texts.push_back(line);
  EXPECT_EQ(texts, (std::vector<std::string>{"TextOut 12,20 \"ab\" font=Tahoma/-10 color=#000000 brush=clear",
                                             "TextOut 90,30 \"cd\" font=Tahoma/-10 color=#000000 brush=clear"}));
  EXPECT_EQ(Editor.Caret().XY, caret);
  EXPECT_EQ(At(2)->XY, second);
  EXPECT_EQ(Editor.Selection().FromElement(), At(0));
  EXPECT_EQ(Editor.Selection().ToElement(), At(2));

  // Measuring draws nothing, not even a rule.
  Load("ab|<line>|cd");
  TFixedMetricsCanvas measuring(TRect{0, 0, 400, 400});
  EXPECT_EQ(Editor.RenderTo(measuring, {0, 0, 200, 200}, true), 20);
  EXPECT_TRUE(measuring.Log.empty());
}

TEST_F(PaintTest, LocateCaretFindsTheCaretWithoutDrawing) {
  Load("ab|\n|cd|\n|ef");
  Editor.Caret().MoveTo(At(4), 1);
  Editor.Caret().XY = {-1, -1};
  EXPECT_EQ(Editor.LocateCaretWalk(), 10);
  EXPECT_EQ(Editor.Caret().XY, (TPoint{12, 22}));
  EXPECT_EQ(Host.LastBitmap, nullptr);  // nothing was painted
}

}  // namespace
}  // namespace kest::testing
