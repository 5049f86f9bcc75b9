// Deleting content: Backspace, Delete, the selection and the selected
// picture, with the list repairs, each checked against the notation.
#include "EditorTestFixture.h"

namespace kest {
namespace {

using testing::Describe;
using testing::Indented;
using testing::RowName;
using testing::TEditCase;
using testing::TEditingTest;
using testing::TEditTable;
using testing::TTestEditor;

// Runs the editor's delete commands on small documents written as text, where `|` separates
// elements, `^` marks the caret and `[` and `]` mark where the selection starts and ends. The free
// functions give the commands one signature, so a table row can hold a command between its input
// and its expected result. Three parameterised suites pass such rows to RunRow. The remaining
// tests drive the fixture's Editor directly for what a row has no place for: undo steps,
// notifications, the selected picture and the list helpers.
void Backspace(TTestEditor& e) { e.DeleteBackward(); }
void Delete(TTestEditor& e) { e.DeleteForward(false); }
void DeleteSelection(TTestEditor& e) { e.DeleteSelection(); }

// The empty subclass gives these rows a suite of their own. Googletest runs each TEST_P of a suite
// with each row bound to it, so sharing one class would mix the three tables.
class BackspaceTest : public TEditTable {};
TEST_P(BackspaceTest, GivesDocument) { RunRow(); }

// A run that loses its last character is removed, and the caret goes to the end of the run before
// it: `ab|c^` gives `ab^`. After a line break it stays behind the break, so it doesn't jump up a
// line. Removing a break gives the following text the indent of the paragraph it joins, 5 instead
// of 9. At the start of a second list item only the bullet goes; its break remains, and `cd`
// becomes a line without a bullet inside the list.
INSTANTIATE_TEST_SUITE_P(
    Rows, BackspaceTest,
    ::testing::Values(
        TEditCase{"InsideRun", "ab^c", Backspace, "a^c"},
        TEditCase{"OneCharacterRunAfterRun", "ab|c^", Backspace, "ab^"},
        TEditCase{"OneCharacterRunAfterBreakKeepsCaretOnItsLine", "ab|\n|c^|d", Backspace, "ab|\n^|d"},
        TEditCase{"OneCharacterRunFirstInDocument", "c^|\n|d", Backspace, "^\n|d"},
        TEditCase{"SurrogatePairGoesWhole", "a\U0001F600^b", Backspace, "a^b"},
        TEditCase{"SurrogatePairAloneInRun", "ab|\U0001F600^", Backspace, "ab^"},
        TEditCase{"AfterLineBreakJoinsParagraphs", "{indent:5}ab|{indent:5}\n|{indent:9}^cd", Backspace,
                  "{indent:5}ab|{indent:5}^cd"},
        TEditCase{"AfterPicture", "a|<pic:5x5>^|b", Backspace, "a^|b"},
        TEditCase{"BeforePictureDeletesCharacterBeforeIt", "ab|^<pic:5x5>", Backspace, "a^|<pic:5x5>"},
        TEditCase{"AtDocumentStartClearsIndent", "{indent:20}^ab", Backspace, "^ab"},
        TEditCase{"LineBreakAfterIt", "ab|\n^|cd", Backspace, "ab^|cd"},
        TEditCase{"OnlyListItemLeavesPlainText", Indented("x|\n|<start>|<bullet>|^ab|<end>"), Backspace,
                  "x|\n|^ab"},
        TEditCase{"FirstListItemBecomesTextBeforeList", Indented("<start>|<bullet>|^ab|\n|<bullet>|cd|<end>"),
                  Backspace, "^ab|" + Indented("\n|<start>|<bullet>|cd|<end>")},
        TEditCase{"SecondListItemJoinsFirst", Indented("<start>|<bullet>|ab|\n|<bullet>|^cd|<end>"), Backspace,
                  Indented("<start>|<bullet>|ab|\n|^cd|<end>")},
        TEditCase{"EmptyList", "x|<start>^|<end>", Backspace, "x^"},
        TEditCase{"WithSelectionDeletesIt", "a[bc]d", Backspace, "a^d"}),
    RowName);

class DeleteForwardTest : public TEditTable {};
TEST_P(DeleteForwardTest, GivesDocument) { RunRow(); }

// At the end of a run the next run loses its first character: `ab^|cd` gives `ab|^d`. Deleting a
// break before a list item takes the bullet too. If that item was the first of several, the list
// start moves behind the joined text and a new break separates them; if it was the only one, both
// list markers go. An emptied run leaves the caret at the start of the next run, while a deleted
// picture leaves it at the end of the run before.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeleteForwardTest,
    ::testing::Values(
        TEditCase{"InsideRun", "a^bc", Delete, "a^c"},
        TEditCase{"AtRunEndGoesIntoNextRun", "ab^|cd", Delete, "ab|^d"},
        TEditCase{"LastCharacterOfRun", "ab|^c|d", Delete, "ab|^d"},
        TEditCase{"SurrogatePairGoesWhole", "a^\U0001F600b", Delete, "a^b"},
        TEditCase{"AtDocumentEnd", "ab^", Delete, "ab^"},
        TEditCase{"ParagraphEnd", "ab|^\n|cd", Delete, "ab|^cd"},
        TEditCase{"ParagraphEndBeforeListItemTakesBullet", Indented("<start>|<bullet>|ab|^\n|<bullet>|cd|<end>"),
                  Delete, Indented("<start>|<bullet>|ab|^cd|<end>")},
        TEditCase{"ParagraphEndBeforeListJoinsTheFirstItemAndKeepsTheRest",
                  "ab|^\n|" + Indented("<start>|<bullet>|cd|\n|<bullet>|ef|<end>"), Delete,
                  "ab|^cd|\n|" + Indented("<start>|<bullet>|ef|<end>")},
        TEditCase{"ParagraphEndBeforeOneItemListJoinsItAndEndsTheList",
                  "ab|^\n|" + Indented("<start>|<bullet>|cd|<end>"), Delete, "ab|^cd"},
        TEditCase{"PictureBeforeCaret", "a|^<pic:5x5>|b", Delete, "a^|b"},
        TEditCase{"ListEndPullsFollowingTextIntoLastItem", Indented("<start>|<bullet>|ab|^<end>|cd"), Delete,
                  Indented("<start>|<bullet>|ab") + "|^cd|<end>"},
        TEditCase{"BeforeBulletRemovesBullet", Indented("<start>|<bullet>|ab|\n|^<bullet>|cd|<end>"), Delete,
                  Indented("<start>|<bullet>|ab|\n|^cd|<end>")},
        TEditCase{"BeforeEmptyItemsBulletRemovesItsBreakToo",
                  Indented("<start>|<bullet>|ab|\n|^<bullet>|\n|<bullet>|cd|<end>"), Delete,
                  Indented("<start>|<bullet>|ab|\n|^<bullet>|cd|<end>")}),
    RowName);

class DeleteSelectionTest : public TEditTable {};
TEST_P(DeleteSelectionTest, GivesDocument) { RunRow(); }

// Cutting through list markers must leave them paired. In the two-list row the cut takes the first
// list's end and the second list's start, and a break is put in so that `cd` is still an item of
// its own. Where only the end is cut, a new one follows the remaining text `y`. A picture between
// the selection's ends goes with the text, but a range over one picture alone removes nothing
// unless the picture is also the selected element.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeleteSelectionTest,
    ::testing::Values(
        TEditCase{"InsideRun", "a[bc]d", DeleteSelection, "a^d"},
        TEditCase{"BackwardSelection", "a]bc[d", DeleteSelection, "a^d"},
        TEditCase{"AcrossParagraphs", "a[b|\n|c]d", DeleteSelection, "a^|d"},
        TEditCase{"WholeRunsInside", "a[b|x|<pic:5x5>|\n|c]d", DeleteSelection, "a^|d"},
        TEditCase{"EndingOnLineBreakTakesIt", "a[b|]\n|cd", DeleteSelection, "a^|cd"},
        TEditCase{"WholeDocument", "[ab|\n|cd]", DeleteSelection, ""},
        TEditCase{"TwoListsCutBecomeOne",
                  Indented("<start>|<bullet>|a[b|<end>") + "|x|" + Indented("<start>]|<bullet>|cd|<end>"),
                  DeleteSelection, Indented("<start>|<bullet>|a^|\n|<bullet>|cd|<end>")},
        TEditCase{"ListLosingEndGetsOneAfterTheText", Indented("<start>|<bullet>|a[b|<end>") + "|x]y", DeleteSelection,
                  Indented("<start>|<bullet>|a^|y|<end>")},
        TEditCase{"SamePictureNotSelectedStays", "a|[<pic:5x5>]|b", DeleteSelection, "a|[<pic:5x5>]|b"},
        // Starting after a break or a tab: that element stays, and the caret
        // stays where the selection began rather than at the document start.
        TEditCase{"StartingAfterALineBreakKeepsIt", "ab|\n[|cd|\n|e]f", DeleteSelection, "ab|\n^|f"},
        TEditCase{"StartingAfterATabKeepsIt", "a|<tab>[|<tab>|b]c", DeleteSelection, "a|<tab>^|c"},
        TEditCase{"StartingWithATab", "a[|<tab>|b]c", DeleteSelection, "a^|c"}),
    RowName);

TEST_F(TEditingTest, DeleteSelectionAlwaysStartsUndoStepAndReportsOnce) {
  Load("a[bc]d");
  int changes = 0;
  Editor.OnChange = [&] { ++changes; };
  Editor.DeleteSelection();
  // Checked before Undo, so that notifications from the undo itself can't enter the count.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Editor.UndoCount(), 1);
  Editor.Undo();
  EXPECT_EQ(Describe(Editor.Context().Content), "abcd");
  // An empty std::function converts to false, so this fails if the deletion or the undo left the
  // event without its handler.
  ASSERT_TRUE(Editor.OnChange) << "the handler is back";
}

TEST_F(TEditingTest, UndoAfterJoiningTwoListsGivesBothListsBack) {
  const std::string before =
      Indented("<start>|<bullet>|a[b|<end>") + "|x|" + Indented("<start>]|<bullet>|cd|<end>");
  Load(before);
  // Describe gives the content without caret and selection marks, so the loaded document is
  // described here instead of being compared with `before`, which contains them.
  const std::string original = Describe(Editor.Context().Content);
  Editor.DeleteSelection();
  Editor.Undo();
  EXPECT_EQ(Describe(Editor.Context().Content), original);
  Editor.Redo();
  EXPECT_EQ(Describe(Editor.Context().Content), Indented("<start>|<bullet>|a|\n|<bullet>|cd|<end>"));
}

// The caret stands between `a` and `b`, so the list break has to cut the run in two. One undo must
// bring back a single run with the caret in the middle.
TEST_F(TEditingTest, UndoAfterListSplitRestoresTheItem) {
  Load(Indented("<start>|<bullet>|a^b|<end>"));
  TBulletType type = btCircle;
  int index = 0;
  int indent = 0;
  ASSERT_TRUE(Editor.IsCaretInBulletList(type, index, indent));
  Editor.InsertListBreak(type, indent);
  Editor.Undo();
  EXPECT_EQ(Show(), Indented("<start>|<bullet>|a^b|<end>"));
}

// Same document as the SamePictureNotSelectedStays row; the SetSelected call is what makes the
// picture go.
TEST_F(TEditingTest, SelectedPictureGoesWithItsSelection) {
  Load("a|[<pic:5x5>]|b");
  Editor.SetSelected(Editor.ElementAt(1));
  Editor.DeleteSelection();
  EXPECT_EQ(Show(), "a^|b");
}

// The text goes from `abc` to `ab` to `a`, the caret moves in front of `a`, and Delete empties the
// document. The caret move in between must not open a second undo step.
TEST_F(TEditingTest, BackspaceAndDeleteJoinTheTypingStep) {
  Load("ab^");
  Editor.InsertChar(u'c');
  Editor.DeleteBackward();
  Editor.DeleteBackward();
  Editor.CharLeft(true);
  Editor.DeleteForward(false);
  EXPECT_EQ(Editor.UndoCount(), 1);
  EXPECT_EQ(Show(), "");
}

TEST_F(TEditingTest, BackspaceClearsDefaultChanged) {
  Load("ab^");
  Editor.DefaultChanged() = true;
  Editor.DeleteBackward();
  EXPECT_FALSE(Editor.DefaultChanged());
}

TEST_F(TEditingTest, DeleteSelectedRemovesPictureAndPutsCaretBeforeIt) {
  Load("ab|<pic:5x5>|^cd");
  Editor.SetSelected(Editor.ElementAt(1));
  Editor.DeleteSelected();
  EXPECT_EQ(Show(), "ab^|cd");
  EXPECT_EQ(Editor.Selected(), nullptr);
  // Remembers the count after the real deletion, so the second call, with nothing selected, has to
  // leave it as it is.
  const int changes = Editor.Changes;
  Editor.DeleteSelected();
  EXPECT_EQ(Editor.Changes, changes) << "nothing selected: nothing happens";
}

// With false the caret goes to the start of the next element, while DeleteCaretElement puts it at
// the end of the previous one. The third document has nothing after the picture, so even false
// falls back to the end of `ab`.
TEST_F(TEditingTest, RemoveCaretElementMovesCaretToTheRequestedSide) {
  Load("ab|<pic:5x5>^|cd");
  Editor.RemoveCaretElement(false);
  Editor.CaretToSelection();
  EXPECT_EQ(Show(), "ab|^cd");
  Load("ab|<pic:5x5>^|cd");
  Editor.DeleteCaretElement();
  Editor.CaretToSelection();
  EXPECT_EQ(Show(), "ab^|cd");
  Load("ab|<pic:5x5>^");
  Editor.RemoveCaretElement(false);
  Editor.CaretToSelection();
  EXPECT_EQ(Show(), "ab^");
}

// Elements 0 to 3 form the first list, 4 is the plain `b`, and 5 to 8 form the second list. From 2
// the forward search meets the end marker at 3 and gives up before the bullet at 6. The backward
// search from 4 stops at the same marker. A search that begins on a bullet returns that bullet.
TEST_F(TEditingTest, FindBulletStopsAtListEnd) {
  Load("<start>|<bullet>|a|<end>|b|<start>|<bullet>|c|<end>");
  EXPECT_EQ(Editor.FindBulletForward(Editor.ElementAt(0)), Editor.ElementAt(1));
  EXPECT_EQ(Editor.FindBulletForward(Editor.ElementAt(2)), nullptr);
  EXPECT_EQ(Editor.FindBulletBackward(Editor.ElementAt(2)), Editor.ElementAt(1));
  EXPECT_EQ(Editor.FindBulletBackward(Editor.ElementAt(4)), nullptr);
  EXPECT_EQ(Editor.FindBulletBackward(Editor.ElementAt(6)), Editor.ElementAt(6));
}

// The bullet at index 3 follows `a` without a break, so one is inserted in front of it with that
// bullet's indent of 7. The bullet before `c` already has its break and gets no second one.
TEST_F(TEditingTest, RepairListBreaksGivesEveryLaterItemItsBreak) {
  Load("<start>|<bullet>|a|{indent:7}<bullet>|b|\n|<bullet>|c|<end>");
  Editor.RepairListBreaks(Editor.ElementAt(2));
  EXPECT_EQ(Describe(Editor.Context().Content),
            "<start>|<bullet>|a|{indent:7}\n|{indent:7}<bullet>|b|\n|<bullet>|c|<end>");
}

}  // namespace
}  // namespace kest
