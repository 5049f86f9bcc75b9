// Painting text runs on the 10-pixel box font: where each word lands, its
// font and colours, and how a selection splits a word.
#include <gtest/gtest.h>

#include "PaintFixture.h"

namespace kest::testing {
namespace {

// Paints text runs and checks the logged TextOut and Line calls against values worked out by hand.
// The table rows cover placement, fonts and colours of plain runs; the single tests after them set
// selections, flags or a page width between loading and painting. Every character is as wide as
// the font's pixel height, so a position is the left margin of 2 plus the characters before it
// times that height. Selection and element coordinates are checked after the paint that records
// them.
struct TTextRow {
  const char* name;
  const char* notation;
  std::vector<std::string> textOuts;
};

// Names the row in failure output in place of a byte dump of the struct.
void PrintTo(const TTextRow& row, std::ostream* os) { *os << row.name; }

class PaintTextRows : public PaintTest, public ::testing::WithParamInterface<TTextRow> {};

TEST_P(PaintTextRows, DrawsEachWordWhereWorkedOutByHand) {
  Load(GetParam().notation);
  // With {size:15} the font is 15 * 96 / 72 = 20 pixels high with a descent of 4, so the baseline
  // lies at 2 + 16 = 18; a 10-pixel word has 8 above its baseline and starts at y = 10. Colour
  // numbers hold red in the low byte: 255 is logged as #ff0000 and 65535 as #ffff00.
  EXPECT_EQ(PaintOnly("TextOut"), GetParam().textOuts);
}

// Lines start at y = 2 (top margin) and x = 2; a word is drawn with one
// extra space when more words of its run follow, bottom-aligned so its
// baseline lies lineHeight - maxDescent below the line's top.
const TTextRow kTextRows[] = {
    {"WordsOfARunFollowEachOther", "ab cd",
     {"TextOut 2,2 \"ab  \" font=Tahoma/-10 color=#000000 brush=clear",
      "TextOut 32,2 \"cd\" font=Tahoma/-10 color=#000000 brush=clear"}},
    {"RunsInTwoFontsShareTheBaseline", "ab |{size:15}cd",
     {"TextOut 2,10 \"ab \" font=Tahoma/-10 color=#000000 brush=clear",
      "TextOut 32,2 \"cd\" font=Tahoma/-20 color=#000000 brush=clear"}},
    {"SubscriptLineRaisesRegularText", "ab |{sub}cd",
     {"TextOut 2,2 \"ab \" font=Tahoma/-10 color=#000000 brush=clear",
      "TextOut 32,4 \"cd\" font=Tahoma/-10 color=#000000 brush=clear"}},
    {"SuperscriptRisesAboveASubscript", "{sup}ab |{sub}cd",
     {"TextOut 2,2 \"ab \" font=Tahoma/-10 color=#000000 brush=clear",
      "TextOut 32,6 \"cd\" font=Tahoma/-10 color=#000000 brush=clear"}},
    {"StylesAndColours", "{b}{i}{textcolor:255}{color:65535}ab",
     {"TextOut 2,2 \"ab\" font=Tahoma/-10/BI color=#ff0000 brush=#ffff00"}},
    {"LinkInURLColourUnderlined", "{textcolor:255}{url:x}ab",
     {"TextOut 2,2 \"ab\" font=Tahoma/-10/U color=#0000ff brush=clear"}},
    {"HighlightOnYellow", "{hl}ab", {"TextOut 2,2 \"ab\" font=Tahoma/-10 color=#000000 brush=#ffff00"}},
    {"MergeFieldOnSilverInBlackOverHighlight", "{hl}{textcolor:255}{merge:F}ab",
     {"TextOut 2,2 \"\u00ABab\u00BB\" font=Tahoma/-10 color=#000000 brush=#c0c0c0"}},
    {"AlignmentChangeStartsANewLine", "ab|{right}cd",
     {"TextOut 2,2 \"ab\" font=Tahoma/-10 color=#000000 brush=clear",
      "TextOut 277,12 \"cd\" font=Tahoma/-10 color=#000000 brush=clear"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, PaintTextRows, ::testing::ValuesIn(kTextRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintTest, StyleTagShowsTheCase) {
  Load("aB|\n|Cd");
  static_cast<TTextElement*>(At(0))->StyleTag = 1;
  static_cast<TTextElement*>(At(2))->StyleTag = 2;
  const auto log = PaintOnly("TextOut");
  // Stops the test here if a call is missing, since the next checks index the log. Tag 1 draws
  // upper case, tag 2 lower case.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("\"AB\""), std::string::npos);
  EXPECT_NE(log[1].find("\"cd\""), std::string::npos);
}

TEST_F(PaintTest, LinesStopAtWhereLayoutBrokeThem) {
  // 62 wide: "abc " fits, "def" does not and goes to the next line.
  Load("abc def");
  // Has to be set before the paint, which is where the lines in the log come from.
  Editor.PageWidth = 62;
  EXPECT_EQ(PaintOnly("TextOut"),
            (std::vector<std::string>{"TextOut 2,2 \"abc  \" font=Tahoma/-10 color=#000000 brush=clear",
                                      "TextOut 2,12 \"def\" font=Tahoma/-10 color=#000000 brush=clear"}));
  // Both lines belong to one element: it starts at the top left of "abc" and ends at the bottom
  // right of "def", 2 + 30 = 32 across and 12 + 10 = 22 down.
  EXPECT_EQ(At(0)->XY, (TPoint{2, 2}));
  EXPECT_EQ(At(0)->XYE, (TPoint{32, 22}));
}

TEST_F(PaintTest, SelectionInsideOneWordPaintsThreePartsWithTheZigzagUnderAll) {
  Load("{err}abcdef");
  Editor.Selection().SetFrom(At(0), 2);
  Editor.Selection().SetTo(At(0), 4);
  // The whole log is needed, as text and zigzag calls are both taken from the same paint.
  const auto log = Paint();
  std::vector<std::string> texts;
  int zigzags = 0;
  for (const auto& line : log) {
    if (line.rfind("TextOut", 0) == 0) texts.push_back(line);
    // The red pen marks the zigzag segments; the selection is painted in blue and is not counted.
    if (line.find("pen=#ff0000/1") != std::string::npos) ++zigzags;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"TextOut 2,2 \"ab\" font=Tahoma/-10 color=#000000 brush=clear",
                                             "TextOut 22,2 \"cd\" font=Tahoma/-10 color=#ffffff brush=#0000ff",
                                             "TextOut 42,2 \"ef\" font=Tahoma/-10 color=#000000 brush=clear"}));
  // Three marks of 20 pixels, one segment per 2 pixels.
  EXPECT_EQ(zigzags, 30);
  // The start is the top left of the first selected character, 2 + 2 * 10 = 22; the end is the
  // bottom right of the last one, 2 + 4 * 10 = 42.
  EXPECT_EQ(Editor.Selection().FromXY, (TPoint{22, 2}));
  EXPECT_EQ(Editor.Selection().ToXY, (TPoint{42, 12}));
}

TEST_F(PaintTest, BackwardSelectionRecordsTheSameEnds) {
  Load("abcdef");
  Editor.Selection().SetFrom(At(0), 4);
  Editor.Selection().SetTo(At(0), 2);
  const auto log = PaintOnly("TextOut");
  ASSERT_EQ(log.size(), 3u);
  // The middle of the three parts is the selected one, although the selection was made from 4 back
  // to 2.
  EXPECT_NE(log[1].find("\"cd\" font=Tahoma/-10 color=#ffffff brush=#0000ff"), std::string::npos);
  // The recorded points follow the order in the text, not the direction of the selection: from is
  // the left end here too.
  EXPECT_EQ(Editor.Selection().FromXY, (TPoint{22, 2}));
  EXPECT_EQ(Editor.Selection().ToXY, (TPoint{42, 12}));
}

TEST_F(PaintTest, SelectedLinkPaintsInSelectionTextColour) {
  Load("{url:x}ab|cd");
  Editor.Selection().SetFrom(At(0), 0);
  Editor.Selection().SetTo(At(1), 1);
  // The selection replaces the link's colour but keeps its underline. It ends inside the second
  // element, so "cd" is split and "d" keeps its normal colours.
  EXPECT_EQ(PaintOnly("TextOut"),
            (std::vector<std::string>{"TextOut 2,2 \"ab\" font=Tahoma/-10/U color=#ffffff brush=#0000ff",
                                      "TextOut 22,2 \"c\" font=Tahoma/-10 color=#ffffff brush=#0000ff",
                                      "TextOut 32,2 \"d\" font=Tahoma/-10 color=#000000 brush=clear"}));
}

TEST_F(PaintTest, ErrorMarkIsAZigzagPhasedOnAbsoluteX) {
  Load("{err}a");
  // A 10-pixel word gives five segments. The height depends on x itself (11 at 2, 13 at 4, 11 at
  // 6), so the marks of a word painted in parts meet without a jump.
  const auto log = PaintOnly("Line");
  // x = 2, bottom 12: the phase at x = 2 starts low (y + 1 = 11).
  EXPECT_EQ(log, (std::vector<std::string>{"Line 2,11-4,13 pen=#ff0000/1", "Line 4,13-6,11 pen=#ff0000/1",
                                           "Line 6,11-8,13 pen=#ff0000/1", "Line 8,13-10,11 pen=#ff0000/1",
                                           "Line 10,11-12,13 pen=#ff0000/1"}));
}

TEST_F(PaintTest, LineFlagDrawsABlackLineToTheRightLimit) {
  Load("a");
  static_cast<TTextElement*>(At(0))->Line = true;
  // The line starts at the word's left edge, runs along the bottom of the text line at 2 + 10 = 12
  // and ends at 300 - 2 = 298, far past the word.
  EXPECT_EQ(PaintOnly("Line"), (std::vector<std::string>{"Line 2,12-298,12 pen=#000000/1"}));
}

}  // namespace
}  // namespace kest::testing
