// The word services on the control: the word under a point from the
// positions a paint records, and emoticons from the control's container.
#include "LayoutFixture.h"

namespace kest::testing {
namespace {

class WordAtPointTest : public LayoutTest {
 protected:
  // "abc de" and a bold "f, x" on line 1 (10 pixels a character from x = 2),
  // a break, "ghi" on line 2; scrolled by nothing.
  void LoadLine() {
    Load("abc de|{b}f, x|\n|ghi");
    Place(0, {2, 2}, {62, 12});
    Place(1, {62, 2}, {102, 12});
    Place(2, {102, 2}, {102, 12});
    Place(3, {2, 12}, {32, 22});
  }
  void Place(int index, TPoint xy, TPoint end) {
    TREElement* e = Editor.ElementAt(index);
    e->XY = xy;
    e->LH = 10;
    e->XYE = end;
  }
};

TEST_F(WordAtPointTest, WordUnderThePointSpansRuns) {
  LoadLine();
  struct Row {
    int x;
    int y;
    std::u16string word;
  };
  for (const Row& row : {Row{25, 5, u"abc"}, Row{55, 5, u"def"}, Row{65, 5, u"def"}, Row{95, 5, u"x"},
                         Row{15, 15, u"ghi"},
                         // Below the text: the word a click there puts the caret at.
                         Row{200, 50, u"ghi"}}) {
    EXPECT_EQ(Editor.WordAtXY(row.x, row.y), row.word) << row.x << "," << row.y;
  }
  EXPECT_FALSE(Editor.HasSelection());
}

TEST_F(WordAtPointTest, SelectWordAtPointSelectsItAcrossRuns) {
  LoadLine();
  EXPECT_EQ(Editor.SelectWordAtXY(55, 5), u"def");
  const TSelection& selection = Editor.Selection();
  EXPECT_EQ(selection.FromElement(), Editor.ElementAt(0));
  EXPECT_EQ(selection.FromChar(), 4);
  EXPECT_EQ(selection.ToElement(), Editor.ElementAt(1));
  EXPECT_EQ(selection.ToChar(), 1);
  EXPECT_EQ(Editor.Caret().Element, Editor.ElementAt(1));
  EXPECT_EQ(Editor.Caret().CharIndex(), 1);
}

TEST_F(WordAtPointTest, EmptyDocumentHasNoWordAnywhere) { EXPECT_EQ(Editor.WordAtXY(5, 5), u""); }

TEST_F(WordAtPointTest, TypedEmoticonNameTakesThePictureFromTheContainer) {
  TGDIPPictureContainer container;
  TGDIPPicture smile;
  smile.LoadFromBytes(PngHeader(16, 12));
  container.Add(u":)", smile);
  Editor.Emoticons = &container;
  LoadWithCaret(Editor, "A ^");
  for (char16_t c : std::u16string(u":) :-) x")) Editor.InsertChar(c);
  EXPECT_EQ(Describe(Editor.Context().Content), "A |<emoticon>|:-) x");
  const auto* picture = dynamic_cast<const TEmoticonPictureElement*>(Editor.ElementAt(1));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Name, u":)");
  EXPECT_EQ(picture->Width, 16);
  EXPECT_EQ(picture->Height, 12);
}

}  // namespace
}  // namespace kest::testing
