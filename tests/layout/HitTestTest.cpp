// Hit testing against positions laid down as a paint records them, on the
// 10-pixel box font: every character is 10 wide, lines are 10 high and a
// line starts at x = 2.
#include "editor/platform/Utf.h"
#include "LayoutFixture.h"

namespace kest::testing {
namespace {

class HitTestTest : public LayoutTest {
 protected:
  // Records where element index was painted: its start, its line height and
  // the point after its last piece.
  void Place(int index, TPoint xy, int lineHeight, TPoint end) {
    TREElement* e = Editor.ElementAt(index);
    e->XY = xy;
    e->LH = lineHeight;
    e->XYE = end;
  }
  // "abc def" on line 1, a break, "ghi" on line 2.
  void LoadTwoParagraphs() {
    Load("abc def|\n|ghi");
    Place(0, {2, 2}, 10, {72, 12});
    Place(1, {72, 2}, 10, {72, 12});
    Place(2, {2, 12}, 10, {32, 22});
  }
  // The caret after a click at view point (x, y), as "element:index".
  std::string ClickAt(int x, int y) {
    bool selected = false;
    Editor.XYToCaret(x, y, false, selected);
    return std::to_string(Editor.IndexOfElement(Editor.Caret().Element)) + ":" +
           std::to_string(Editor.Caret().CharIndex());
  }
};

TEST_F(HitTestTest, ClicksPlaceTheCaretWhereAUserExpects) {
  struct Row {
    const char* name;
    int x, y;
    const char* caret;
  };
  for (const Row& row : {
           Row{"within the first two pixels of a word: before it", 3, 5, "0:0"},
           Row{"past the right edge less half an n: after the character", 18, 5, "0:2"},
           Row{"short of that: before it", 16, 5, "0:1"},
           Row{"on the second word", 55, 5, "0:5"},
           Row{"right of the paragraph's end: before its break", 200, 5, "1:0"},
           Row{"left margin of the second line: its start", 0, 15, "2:0"},
           Row{"inside the second paragraph", 24, 15, "2:2"},
           Row{"below the last line: the document's end", 100, 150, "2:3"},
           Row{"the first pixel row of the second line: on that line", 24, 12, "2:2"},
           Row{"the first pixel row of the first line: on it", 24, 2, "0:2"},
           Row{"above the first line: on the first line", 24, 0, "0:2"},
       }) {
    LoadTwoParagraphs();
    EXPECT_EQ(ClickAt(row.x, row.y), row.caret) << row.name;
    EXPECT_TRUE(Editor.Check());
  }
  LoadTwoParagraphs();
  EXPECT_EQ(ClickAt(-40, -7), ClickAt(2, 2)) << "negative coordinates count as 2";
}

TEST_F(HitTestTest, ClicksMatchTheDrawnFontAtOddPixelHeights) {
  // 10 pixels is 7.5 points: going through whole points would measure an
  // 11-pixel font and put the caret one character short.
  LoadTwoParagraphs();
  EXPECT_EQ(ClickAt(38, 5), "0:4");
  Editor.ZoomFactor = 2.0;
  Place(0, {2, 2}, 20, {142, 22});
  Place(1, {142, 2}, 20, {142, 22});
  Place(2, {2, 22}, 20, {62, 42});
  EXPECT_EQ(ClickAt(2 + 20 * 3 + 15, 5), "0:4") << "zoomed: 20 pixels a character";
}

TEST_F(HitTestTest, APastTheEndClickOnAWrappedLineLandsBeforeItsClosingSpace) {
  const int limit = Editor.GetMaxLineWidth();
  ASSERT_GT(limit, 202);
  ASSERT_LT(limit, 302) << "three 10-letter words do not fit one line, even with their spaces hanging";
  Load("aaaaaaaaaa bbbbbbbbbb cccccccccc ddd");
  Place(0, {2, 2}, 10, {142, 22});
  EXPECT_EQ(ClickAt(250, 5), "0:21");
  EXPECT_EQ(ClickAt(15, 15), "0:23") << "second line, inside its first word";
  EXPECT_EQ(ClickAt(250, 15), "0:36") << "past the element's last line";
}

TEST_F(HitTestTest, PicturesTabsAndBulletsTakeTheCaretBesideThem) {
  Load("<pic:40x20>|x|<tab>|y");
  Place(0, {2, 2}, 20, {42, 22});
  Place(1, {42, 2}, 20, {52, 22});
  Editor.ElementAt(2)->TH = 10;
  static_cast<TTabElement*>(Editor.ElementAt(2))->Width = 40;
  Place(2, {52, 2}, 20, {92, 22});
  Place(3, {92, 2}, 20, {102, 22});
  EXPECT_EQ(ClickAt(10, 10), "0:0") << "left half of the picture";
  EXPECT_EQ(ClickAt(30, 10), "0:1") << "right half";
  EXPECT_EQ(ClickAt(60, 10), "2:0") << "left half of the tab";
  EXPECT_EQ(ClickAt(85, 10), "2:1") << "right half of the tab";

  Load("<start>|<bullet>|item|<end>");
  Place(0, {2, 2}, 10, {2, 12});
  Place(1, {2, 2}, 10, {26, 12});
  Place(2, {26, 2}, 10, {66, 12});
  Place(3, {66, 2}, 10, {66, 12});
  EXPECT_EQ(ClickAt(1, 5), "1:1") << "on the bullet: after it";
}

TEST_F(HitTestTest, ATestReportsTheSelectionAndMovesNothing) {
  LoadTwoParagraphs();
  Editor.Caret().MoveTo(Editor.ElementAt(2), 1);
  TREElement* run = Editor.ElementAt(0);
  run->Selected = true;
  run->SelFrom = 1;
  run->SelTo = 5;
  bool selected = false;
  Editor.XYToCaret(28, 5, true, selected);
  EXPECT_TRUE(selected) << "index 2 lies in 1..5";
  Editor.XYToCaret(64, 5, true, selected);
  EXPECT_FALSE(selected) << "index 6 lies beyond";
  run->SelTo = 1;
  Editor.XYToCaret(14, 5, true, selected);
  EXPECT_FALSE(selected) << "an empty selected part selects nothing";
  EXPECT_EQ(Editor.Caret().Element, Editor.ElementAt(2));
  EXPECT_EQ(Editor.Caret().CharIndex(), 1);
}

TEST_F(HitTestTest, ElementsAndWordsUnderAPoint) {
  LoadTwoParagraphs();
  TREElement* found = nullptr;
  EXPECT_TRUE(Editor.XYToElement(50, 5, found));
  EXPECT_EQ(found, Editor.ElementAt(0));
  EXPECT_EQ(Editor.XYToWord(15, 5), u"abc ");
  EXPECT_EQ(Editor.XYToWord(55, 5), u"def");
  EXPECT_EQ(Editor.XYToWord(15, 15), u"ghi");
  EXPECT_EQ(Editor.XYToWord(200, 5), u"") << "right of the text";

  Editor.Clear();
  EXPECT_FALSE(Editor.XYToElement(5, 5, found));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(ClickAt(5, 5), "-1:0");
}

TEST_F(HitTestTest, AnElementNeverPaintedEndsTheSearchBeforeIt) {
  Load("one|\n|two|\n|three");
  Place(0, {2, 2}, 10, {32, 12});
  Place(1, {32, 2}, 10, {32, 12});
  Place(2, {2, 12}, 10, {32, 22});
  // Elements 3 and 4 lie below the painted area: XY stays (0, 0).
  TREElement* found = nullptr;
  EXPECT_TRUE(Editor.XYToElement(10, 500, found));
  EXPECT_EQ(found, Editor.ElementAt(2));
}

// A paragraph wrapped by a narrow page, or by a narrow window, as the engine
// itself lays it out (no paint beforehand): a click right of the first line
// and End on it stop at that line's end, as on the Qt widget.
TEST_F(LayoutTest, AWrappedFirstLineEndsWhereLayoutEndedItWithoutAPaint) {
  const auto firstLineEnd = [this](const char* how) {
    Editor.Caret().MoveTo(Editor.ElementAt(0), 0);
    Editor.CaretToSelection();
    bool selected = false;
    Editor.XYToCaret(85, 5, false, selected);
    EXPECT_EQ(Editor.Caret().CharIndex(), 7) << how << ": a click right of the first line, \"aaa bbb \"";
    Editor.Caret().MoveTo(Editor.ElementAt(0), 1);
    Editor.CaretToSelection();
    Editor.RunCommand(TEditorCommand::ecLineEnd);
    EXPECT_EQ(Editor.Caret().CharIndex(), 7) << how << ": End on the first line";
  };
  Load("aaa bbb ccc");
  Editor.SetPageWidth(90);
  Editor.UpdateLayoutSize();
  firstLineEnd("page width");

  Load("aaa bbb ccc");
  Editor.SetPageWidth(0);
  Host.Outer = {90, 200};
  Editor.Resized();
  Editor.UpdateLayoutSize();
  firstLineEnd("window width");
}

}  // namespace
}  // namespace kest::testing
