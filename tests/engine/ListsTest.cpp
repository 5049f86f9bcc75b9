// Lists: made from the selected paragraphs, retyped, toggled off, dissolved
// and cut in two around one item.
#include "EditorTestFixture.h"

namespace kest {
namespace {

using testing::Indented;
using testing::RowName;
using testing::TEditCase;
using testing::TEditingTest;
using testing::TEditTable;
using testing::TTestEditor;

// The type letter and index of every bullet, e.g. "n0 n1" (n number,
// c circle, s square).
std::string Bullets(const TTestEditor& editor) {
  std::string out;
  for (const auto& e : editor.Context().Content) {
    // Only bullets are looked at, in document order, with no sign of where one list ends and the
    // next begins: two lists of one numbered item would read "n0 n0".
    if (const auto* b = dynamic_cast<const TBulletElement*>(e.get())) {
      if (!out.empty()) out += ' ';
      // A type without a letter shows up as '?', so it fails a comparison instead of passing
      // unseen.
      out += b->Type == btNumber ? 'n' : b->Type == btCircle ? 'c' : b->Type == btSquare ? 's' : '?';
      out += std::to_string(b->Index);
    }
  }
  return out;
}

// The type is copied into the action, which runs only when its row is tested.
auto MakeList(TBulletType type) {
  return [type](TTestEditor& e) { e.SetSelectionBullets(type); };
}
auto RemoveItem = [](TTestEditor& e) { e.RemoveSelectionBullets(); };

// --- making lists ---

class MakeListTest : public TEditTable {};
TEST_P(MakeListTest, GivesDocument) { RunRow(); }

// A list is formed from whole paragraphs, so "a|b^c|d" goes in complete although the caret is in
// the middle run. A selection that ends right behind a break does not take the next paragraph, and
// that break then stays outside, after the end marker. An empty paragraph within the range keeps
// its break but gets no bullet. A list touched by the selection is taken whole and its old markers
// vanish, leaving one start and one end; a list that merely stands before the paragraph is not
// joined.
INSTANTIATE_TEST_SUITE_P(
    Rows, MakeListTest,
    ::testing::Values(
        TEditCase{"TwoSelectedParagraphs", "x|\n|[ab|\n|cd^]|\n|y", MakeList(btNumber),
                  "x|\n|" + Indented("[<start>|<bullet>|ab|\n|<bullet>|cd^|<end>]") + "|\n|y"},
        TEditCase{"CaretTakesItsWholeParagraph", "x|\n|a|b^c|d|\n|y", MakeList(btCircle),
                  "x|\n|" + Indented("<start>|<bullet>|a|b^c|d|<end>") + "|\n|y"},
        TEditCase{"SelectionInsideAParagraphTakesItWhole", "ab[c^]d|\n|y", MakeList(btCircle),
                  Indented("[<start>|<bullet>|ab|^c|d|<end>]") + "|\n|y"},
        TEditCase{"SelectionEndingAtTheNextParagraphStartLeavesIt", "[ab|\n|^]cd", MakeList(btCircle),
                  Indented("[<start>|<bullet>|ab|<end>]") + "|\n|^cd"},
        TEditCase{"EmptyParagraphsGetNoBullet", "[a|\n|\n|b^]", MakeList(btCircle),
                  Indented("[<start>|<bullet>|a|\n|\n|<bullet>|b^|<end>]")},
        TEditCase{"CaretAfterPictureAtTheEndAppendsAList", "a|\n|<pic>^", MakeList(btCircle),
                  "a|\n|<pic>|" + Indented("<start>|<bullet>|^<end>")},
        TEditCase{"EmptyDocumentGetsAnEmptyList", "", MakeList(btSquare), Indented("<start>|<bullet>|^<end>")},
        TEditCase{"SelectionOverAListMergesItIn", "[a|\n|<start>|<bullet>|b|\n|<bullet>|c|<end>^]",
                  MakeList(btNumber), Indented("[<start>|<bullet>|a|\n|<bullet>|b|\n|<bullet>|c|<end>^]")},
        TEditCase{"SelectionEndingInsideAListTakesTheWholeList", "[^a|\n|<start>|<bullet>|b]|\n|<bullet>|c|<end>|z",
                  MakeList(btNumber), Indented("[<start>|<bullet>|^a|\n|<bullet>|b|\n|<bullet>|c|<end>]") + "|z"},
        TEditCase{"ParagraphRightAfterAListMakesAListOfItsOwn", Indented("<start>|<bullet>|a|<end>") + "|z^",
                  MakeList(btNumber),
                  Indented("<start>|<bullet>|a|<end>") + "|" + Indented("<start>|<bullet>|z^|<end>")}),
    RowName);

TEST_F(TEditingTest, NumberedListNumbersItsItemsAndKeepsTheIndentItStartedFrom) {
  // The paragraphs begin with an indent of 10, to which the list adds 24: the marker and the text
  // both come to 34, while StartIndent keeps the 10.
  Load("{indent:10}[ab|{indent:10}\n|{indent:10}cd^]");
  Editor.SetSelectionBullets(btNumber);
  EXPECT_EQ(Bullets(Editor), "n0 n1");
  const auto* start = dynamic_cast<const TBulletStart*>(Editor.FirstElement());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->StartIndent, 10);
  EXPECT_EQ(start->LeftIndent(), 34);
  // Element 0 is the start marker and 1 the first bullet, so 2 is the text "ab".
  EXPECT_EQ(Editor.ElementAt(2)->LeftIndent(), 34);
  EXPECT_EQ(Editor.GetSelectionBullet(), btNumber);
}

TEST_F(TEditingTest, SameTypeAgainRemovesTheListAnotherTypeRetypesIt) {
  Load("[ab|\n|cd^]");
  Editor.SetSelectionBullets(btNumber);
  // The notation does not write the bullet type, so this string must still match after the
  // retyping below; the types themselves are checked through Bullets.
  const std::string list = Show();
  Editor.SetSelectionBullets(btCircle);
  EXPECT_EQ(Bullets(Editor), "c0 c1");
  EXPECT_EQ(Show(), list);
  // The list is of circles by now, so asking for circles again takes it off, markers, bullets and
  // indents included.
  Editor.SetSelectionBullets(btCircle);
  EXPECT_EQ(testing::Describe(Editor.Context().Content), "ab|\n|cd");
  EXPECT_EQ(Editor.GetSelectionBullet(), btNone);
  // Three steps, each undone on its own.
  Editor.Undo();
  EXPECT_EQ(Bullets(Editor), "c0 c1");
  Editor.Undo();
  EXPECT_EQ(Bullets(Editor), "n0 n1");
  Editor.Undo();
  // The last undo takes back the making of the list and so leads to the plain paragraphs.
  EXPECT_EQ(testing::Describe(Editor.Context().Content), "ab|\n|cd");
}

TEST_F(TEditingTest, ListBulletsTakeTheRequestedSymbolFont) {
  Load("[ab^]");
  Editor.SetSelectionBullets(btCircle, u"Symbols");
  const auto* bullet = dynamic_cast<const TBulletElement*>(Editor.ElementAt(1));
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->Style().BulletFont, u"Symbols");
  // The empty document is tried separately because there the list is newly made instead of being
  // put around a paragraph. The bullet is element 1 in both cases, right behind the start marker.
  Load("");
  Editor.SetSelectionBullets(btCircle, u"Symbols");
  EXPECT_EQ(dynamic_cast<const TBulletElement*>(Editor.ElementAt(1))->Style().BulletFont, u"Symbols");
}

// --- taking items out ---

class RemoveListTest : public TEditTable {};
TEST_P(RemoveListTest, GivesDocument) { RunRow(); }

// Counted from zero, the texts a, b and c are elements 2, 5 and 8 and the end marker is 9. The
// string carries no indents, so tests that compare or load an indented list wrap it in Indented.
const std::string kThreeItems = "<start>|<bullet>|a|\n|<bullet>|b|\n|<bullet>|c|<end>";

// An item taken out becomes a plain paragraph without bullet or indent, and the markers close
// around what is left. For the middle item, a new end marker goes in front of b and a new start
// marker in front of c. At either edge only one marker has to move, and no empty list may stay
// behind. With a selection inside the list the whole list is dissolved, not just one item. A list
// that only borders on the caret's paragraph is left alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, RemoveListTest,
    ::testing::Values(
        TEditCase{"MiddleItemCutsTheListInTwo", Indented("<start>|<bullet>|a|\n|<bullet>|b^|\n|<bullet>|c|<end>"),
                  RemoveItem,
                  Indented("<start>|<bullet>|a|\n") + "|{indent:24}<end>|b^|\n|" + Indented("<start>|<bullet>|c|<end>")},
        TEditCase{"LastItemMovesTheEndUp", Indented("<start>|<bullet>|a|\n|<bullet>|b^|<end>"), RemoveItem,
                  Indented("<start>|<bullet>|a|\n") + "|<end>|b^"},
        TEditCase{"OnlyItemTakesTheListAway", Indented("<start>|<bullet>|a^|<end>"), RemoveItem, "a^"},
        TEditCase{"FirstItemLeavesNoEmptyList", Indented("<start>|<bullet>|a^|\n|<bullet>|b|<end>"), RemoveItem,
                  "a^|\n|" + Indented("<start>|<bullet>|b|<end>")},
        TEditCase{"WithSelectionTheWholeListGoes", "x|" + Indented("<start>|<bullet>|[a|\n|<bullet>|b^]|<end>") + "|y",
                  [](TTestEditor& e) {
                    // Element 0 is x, so element 1 is the start marker of the list.
                    e.NumberBulletList(e.ElementAt(1));  // the list's bullet indent
                    e.RemoveSelectionBullets();
                  },
                  "x|[a|\n|b^]|y"},
        TEditCase{"OutsideAListNothingHappens", "x^|" + Indented("<start>|<bullet>|a|<end>"), RemoveItem,
                  "x^|" + Indented("<start>|<bullet>|a|<end>")},
        TEditCase{"BetweenTwoListsNothingHappens",
                  Indented("<start>|<bullet>|a|<end>") + "|[x^]|" + Indented("<start>|<bullet>|b|<end>"), RemoveItem,
                  Indented("<start>|<bullet>|a|<end>") + "|[x^]|" + Indented("<start>|<bullet>|b|<end>")}),
    RowName);

TEST_F(TEditingTest, TheListsACutLeavesAreNumberedAfresh) {
  Load(Indented(kThreeItems));
  Editor.Caret().MoveTo(Editor.ElementAt(5), 1);  // in "b"
  Editor.SetSelectionBullets(btNumber);           // retype first, so the items are numbered
  Editor.Caret().MoveTo(Editor.ElementAt(8), 1);  // in "c"
  Editor.CaretToSelection();
  Editor.RemoveSelectionBullets();
  // Cutting the last item leaves a and b with their numbers. The elements before the cut have not
  // shifted, so "a" is still element 2 below.
  EXPECT_EQ(Bullets(Editor), "n0 n1");
  Editor.Caret().MoveTo(Editor.ElementAt(2), 0);  // in "a"
  Editor.CaretToSelection();
  Editor.RemoveSelectionBullets();
  // Now the first item goes, and b, which was number 1, must start again at 0.
  EXPECT_EQ(Bullets(Editor), "n0");
  EXPECT_EQ(testing::Describe(Editor.Context().Content),
            "a|\n|" + Indented("<start>|<bullet>|b|\n") + "|<end>|c");
}

TEST_F(TEditingTest, RemovingAnItemIsOneUndoStep) {
  Load(Indented(kThreeItems));
  Editor.Caret().MoveTo(Editor.ElementAt(5), 1);
  Editor.CaretToSelection();
  Editor.RemoveSelectionBullets();
  // The cut removes a bullet, adds an end and a start marker and changes indents, yet it must be
  // recorded as a single step that one undo reverses completely.
  EXPECT_EQ(Editor.UndoCount(), 1);
  Editor.Undo();
  EXPECT_EQ(testing::Describe(Editor.Context().Content), Indented(kThreeItems));
}

TEST_F(TEditingTest, FindListBulletGivesTheFirstBulletOfTheList) {
  // The leading x moves the elements up by one: the start marker is 1, b is 6, c is 9 and the end
  // marker 10.
  Load("x|" + kThreeItems + "|y");
  for (const auto& e : Editor.Context().Content) {
    // The type cannot be written in the notation, so it is set on the elements directly.
    if (auto* b = dynamic_cast<TBulletElement*>(e.get())) b->Type = btSquare;
  }
  // The start marker, a bullet and the texts of later items must give the same answer, so the
  // search has to go back past breaks and other bullets.
  for (int at : {1, 2, 6, 9}) {
    Editor.Caret().MoveTo(Editor.ElementAt(at), 0);
    EXPECT_EQ(Editor.GetSelectionBullet(), btSquare) << at;
  }
  // The end marker counts as outside here even at index 0, whereas IsCaretInBulletList still
  // treats that position as part of the list.
  for (int at : {0, 10, 11}) {  // before, the end marker, after
    Editor.Caret().MoveTo(Editor.ElementAt(at), 0);
    EXPECT_EQ(Editor.GetSelectionBullet(), btNone) << at;
  }
}

}  // namespace
}  // namespace kest
