// Line breaking by hand-worked rows on the 10-pixel box font: where a line
// ends (element, word), how far it reaches and how high it is.
#include <gtest/gtest.h>

#include "LayoutFixture.h"

namespace kest::testing {
namespace {

// Checks line breaking with a font whose characters are 10 pixels wide at the default size, so
// that each result can be worked out by hand. A row gives a document, a starting element and word,
// and a width; the parameterized test lays out one line from there and compares its end, extent
// and height. EndIndex and EndWord name the place where the next line begins, so 1 and 0 mean that
// a one-element document was placed completely. The tests after the table ask single layout
// methods about line starts, tab stops and neighbouring elements.
struct TLineRow {
  const char* name;
  const char* notation;
  int maxWidth;
  int startIndex;
  int startWord;
  int endIndex;
  int endWord;
  int extent;
  int height;
  double zoom = 1.0;
  int lineSpacing = 0;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in failures
// instead of its raw bytes.
void PrintTo(const TLineRow& row, std::ostream* os) { *os << row.name; }

class CalcLineRows : public LayoutTest, public ::testing::WithParamInterface<TLineRow> {};

TEST_P(CalcLineRows, BreaksWhereWorkedOutByHand) {
  const TLineRow& row = GetParam();
  Load(row.notation);
  Editor.SetZoomFactor(row.zoom);
  Editor.SetLineSpacing(row.lineSpacing);
  const TLineInfo info = Editor.CalcLine(Host.Measuring, 0, row.startIndex, row.startWord, row.maxWidth, 0);
  EXPECT_EQ(info.EndIndex, row.endIndex);
  EXPECT_EQ(info.EndWord, row.endWord);
  EXPECT_EQ(info.Extent, row.extent);
  EXPECT_EQ(info.Height, row.height);
}

// M = 2; a word of n characters is 10n wide; a line fits while
// extent + width < limit, the width of a piece's trailing spaces left out.
const TLineRow kRows[] = {
    {"AllWordsFit", "ab cd ef", 100, 0, 0, 1, 0, 82, 10},
    {"ThirdWordMovesOn", "ab cd ef", 70, 0, 0, 0, 2, 62, 10},
    {"ResumedRunSkipsPlacedWords", "ab cd ef", 70, 0, 2, 1, 0, 22, 10},
    {"WordEndingExactlyAtTheLimitMovesOn", "ab cd ef", 52, 0, 0, 0, 1, 32, 10},
    {"TrailingSpaceHangsPastTheLimit", "ab cd ef", 62, 0, 0, 0, 2, 52, 10},
    {"SpacesStayWithTheWordBefore", "a   b", 50, 0, 0, 0, 1, 42, 10},
    {"IdeographsBreakBetweenThemselves", "\u6211\u4EEC\u7684\u7F16\u8F91", 40, 0, 0, 0, 3, 32, 10},
    {"OverlongFirstWordStaysWithoutWidth", "abcdefghij kl", 50, 0, 0, 0, 1, 2, 10},
    {"OverlongLastWordTakesTheBreakBehindIt", "abcdefghij|\n|x", 50, 0, 0, 2, 0, 102, 10},
    {"WordWiderThanTheViewOverflows", "abcdefghijabcdefghijabcdefghijab c", 50, 0, 0, 0, 1, 332, 10},
    {"FirstWordOfANewRunMovesOn", "ab |{b}cdefg", 60, 0, 0, 1, 0, 32, 10},
    {"TabRunsToTheNextStop", "ab|<tab>|cd", 298, 0, 0, 3, 0, 120, 10},
    {"AlignmentChangeEndsTheLine", "ab|{center}cd", 200, 0, 0, 1, 0, 22, 10},
    {"PictureWithOtherAlignmentStays", "ab|{center}<pic:30x40>|cd", 200, 0, 0, 3, 0, 76, 40},
    {"BreakBelongsToItsLine", "ab|\n|cd", 200, 0, 0, 2, 0, 22, 10},
    {"EmptyLineTakesTheNextTextsHeight", "\n|{size:15}cd", 200, 0, 0, 1, 0, 2, 20},
    {"SubscriptAddsAQuarterRoundedToEven", "ab |{sub}cd", 200, 0, 0, 2, 0, 52, 12},
    {"SuperscriptAddsAQuarter", "{sup}ab", 200, 0, 0, 1, 0, 22, 12},
    {"SubAndSuperscriptBothAdd", "{sup}ab |{sub}cd", 200, 0, 0, 2, 0, 52, 14},
    {"BiggerFontRaisesTheLine", "ab |{size:15}cd", 200, 0, 0, 2, 0, 72, 20},
    {"IndentWithoutRoomPassesTheElementOver", "{indent:100}ab|cd", 80, 0, 0, 1, 0, 102, 10},
    {"IndentWithoutRoomInsideARunStillMovesOn", "{indent:100}ab cd|ef", 80, 0, 1, 1, 0, 102, 10},
    {"RightIndentNarrowsTheLimit", "{indent:1310720}ab cd", 70, 0, 0, 0, 1, 32, 10},
    {"BulletRestartsTheExtentAtItsIndent", "<start>|{indent:24}<bullet>|{indent:24}ab|<end>|cd", 200, 0, 0, 4, 0,
     46, 10},
    {"ListEndMarkerEndsItsLine", "ab|<end>|cd", 200, 0, 0, 2, 0, 22, 10},
    {"ZoomDoublesWidthsAndHeights", "ab cd", 200, 0, 0, 1, 0, 102, 20, 2.0},
    {"LineSpacingAddsBeforeTheOffsets", "{sub}ab", 200, 0, 0, 1, 0, 22, 16, 1.0, 3},
};

// GoogleTest builds test names from these strings, so a row's name must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, CalcLineRows, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, LineStartsPerAlignment) {
  TLineInfo line;
  line.Extent = 52;
  // The extent includes the 2 pixels at the left, so 52 means 50 pixels of text. The spare room is
  // 100 - 52 - 1 = 47: right alignment moves the start by all of it, centring by half.
  EXPECT_EQ(Editor.LineStartX(line, 100), 2);
  line.Alignment = taRightJustify;
  EXPECT_EQ(Editor.LineStartX(line, 100), 49) << "the line ends at 99";
  line.Alignment = taCenter;
  EXPECT_EQ(Editor.LineStartX(line, 100), 23 + 2) << "47 div 2";
  line.Extent = 104;
  EXPECT_EQ(Editor.LineStartX(line, 100), -2 + 2) << "-5 div 2 truncates toward zero";
}

TEST_F(LayoutTest, TabWidthIsTheDistanceToTheStop) {
  Load("abc|<tab>|d");
  // The returned line is ignored; the call is made because it stores Width and TH in the tab.
  // "abc" ends at 32 and the next stop is 100, hence 68.
  Editor.CalcLine(Host.Measuring, 0, 0, 0, 298, 0);
  auto* tab = dynamic_cast<TTabElement*>(Editor.ElementAt(1));
  EXPECT_EQ(tab->Width, 68);
  EXPECT_EQ(tab->TH, 10) << "a tab takes its font's line height";
}

TEST_F(LayoutTest, IndentWithoutRoomWidensTheTextWidth) {
  Load("{indent:100}ab");
  Editor.CalcLine(Host.Measuring, 0, 0, 0, 80, 0);
  EXPECT_EQ(Editor.TextWidth(), 105);
}

TEST_F(LayoutTest, TabStops) {
  EXPECT_EQ(Editor.NextTabStop(250), 300);
  EXPECT_EQ(Editor.NextTabStop(300), 400) << "a tab on a stop moves to the next";
  // The stops are added out of order, so the answers below depend on the nearest stop to the right
  // and not on the order of the collection.
  Editor.TabPositions().Add(400);
  Editor.TabPositions().Add(50);
  EXPECT_EQ(Editor.NextTabStop(60), 400);
  EXPECT_EQ(Editor.NextTabStop(10), 50) << "the nearest stop, not the first in the collection";
  EXPECT_EQ(Editor.NextTabStop(400), 500) << "past the last stop the default steps apply";
  Editor.PageMargin().SetLeft(30);
  // With a left margin of 30 the stop at 50 lies at 80, the first one beyond 60.
  EXPECT_EQ(Editor.NextTabStop(60), 80) << "stops are measured from the left page margin";
}

TEST_F(LayoutTest, TabSizeOfZeroOrBelowFallsBackToTheDefaultStep) {
  // A step of zero or less could never reach a position beyond the current one.
  Editor.TabSize = 0;
  EXPECT_EQ(Editor.NextTabStop(250), 300);
  Editor.TabSize = -5;
  EXPECT_EQ(Editor.NextTabStop(0), 100);
}

TEST_F(LayoutTest, NearestContentElementSkipsBreaksBulletsAndMarkers) {
  Load("a|<start>|<bullet>|\n|<bullet>|<end>|<pic>|b");
  EXPECT_EQ(Editor.NearestContentElement(Editor.ElementAt(0), false), Editor.ElementAt(0)) << "text is itself";
  // From the break at 3 the forward search passes the bullet and the end marker to the picture at
  // 6; the backward search passes the bullet and the start marker to the text at 0.
  EXPECT_EQ(Editor.NearestContentElement(Editor.ElementAt(3), true), Editor.ElementAt(6));
  EXPECT_EQ(Editor.NearestContentElement(Editor.ElementAt(3), false), Editor.ElementAt(0));
  Load("\n|<bullet>");
  EXPECT_EQ(Editor.NearestContentElement(Editor.ElementAt(0), false), nullptr) << "the first searches forward";
}

}  // namespace
}  // namespace kest::testing
