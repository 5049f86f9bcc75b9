// The engine's document state: positions, selection by position and text,
// list access, removal and tidying, caret moves, notifications and Check().
#include <gtest/gtest.h>

#include "support/EngineDocument.h"
#include "support/RecordingHost.h"

namespace kest {
namespace {

using testing::Describe;
using testing::LoadDocument;
using testing::Snapshot;
using testing::TDocumentSnapshot;
using testing::TTestEditor;

// Exercises the editor's document state without real drawing: a recording host stands in for the
// window, and the test editor counts changes, refreshes, selection changes and measurements. A
// typical test loads a document from notation, which zeroes those counters, then calls one
// operation and compares a snapshot of content, caret and selection. Tables cover the operations
// whose result depends mostly on position. After each test TearDown runs Check(), so a test that
// plants a foreign reference has to take it out again before it ends.
class EditorStateTest : public ::testing::Test {
 protected:
  void SetUp() override { Editor.AttachHost(&Host); }
  void TearDown() override {
    std::string problem;
    EXPECT_TRUE(Editor.Check(&problem)) << problem;
    Editor.AttachHost(nullptr);
  }
  void Load(const std::string& notation) {
    LoadDocument(Editor, notation);
    // Loading may itself raise these counters; zeroing them afterwards lets a test expect exact
    // counts for its own calls.
    Editor.Changes = Editor.Refreshes = Editor.SelectionChanges = Editor.Measures = 0;
  }
  // Looks the element up by its current index, so after a removal the same number can mean another
  // element. Keep the pointer when one element has to be followed.
  TREElement* At(int index) { return Editor.ElementAt(index); }
  // Caret and selection as a snapshot with the current elements.
  TDocumentSnapshot State(int caretElement, int caretIndex, int from, int fromChar, int to, int toChar) {
    // An element index of -1 stands for no element. The content is read from the editor at the
    // time of the call, so a comparison with State() checks positions only. Tests that expect
    // changed content build a TDocumentSnapshot with the text written out.
    return {Describe(Editor.Context().Content), caretElement, caretIndex, from, fromChar, to, toChar};
  }

  // Host is constructed from Log, so Log has to be declared before it.
  std::vector<std::string> Log;
  testing::TRecordingHost Host{Log};
  TTestEditor Editor;
};

TEST_F(EditorStateTest, NewEditorIsEmptyWithUnsetCaret) {
  EXPECT_TRUE(Editor.IsEmpty());
  EXPECT_EQ(Editor.Caret().Element, nullptr);
  // A new caret has index -1, while the snapshots taken after Load show an unset caret with index
  // 0.
  EXPECT_EQ(Editor.Caret().CharIndex(), -1);
  EXPECT_FALSE(Editor.CanUndo());
  EXPECT_TRUE(Editor.UndoStepPending());
  EXPECT_FALSE(Editor.Modified());
  EXPECT_EQ(Editor.SelectionType, TSelectionType::stWord);
  EXPECT_EQ(Editor.HighlightColor, clYellow);
  EXPECT_EQ(Editor.TabSize, 100);
  EXPECT_EQ(Editor.PageMargin().Color(), clGray);
  EXPECT_EQ(Editor.FirstElement(), nullptr);
  EXPECT_EQ(Editor.LastElement(), nullptr);
  EXPECT_EQ(Editor.SelStart(), 0);
  EXPECT_EQ(Editor.SelLength(), 0);
}

TEST_F(EditorStateTest, ListAccessTreatsStrangersAsPositionMinusOne) {
  Load("a|\n|b");
  // An element that was never put into the document. Its index is -1, so the element after it is
  // the one at 0 and there is none before it.
  TTextElement stranger;
  EXPECT_EQ(Editor.NextElement(nullptr), At(0));
  EXPECT_EQ(Editor.NextElement(&stranger), At(0));
  EXPECT_EQ(Editor.NextElement(At(2)), nullptr);
  EXPECT_EQ(Editor.PreviousElement(At(0)), nullptr);
  EXPECT_EQ(Editor.PreviousElement(&stranger), nullptr);
  EXPECT_EQ(Editor.PreviousElement(At(2)), At(1));
  EXPECT_EQ(Editor.ElementAt(3), nullptr);
  EXPECT_EQ(Editor.ElementAt(-1), nullptr);
  EXPECT_EQ(Editor.IndexOfElement(&stranger), -1);
  EXPECT_EQ(Editor.ElementCount(), 3);
}

TEST_F(EditorStateTest, IndexOfFindsEveryElementWhereverTheLastSearchEnded) {
  Load("a|b|c|d|e|f|g");
  // Searches that start from the last one's place, on either side of it,
  // and after the list shrank below that place.
  for (const int i : {6, 0, 3, 4, 2, 6, 5, 1}) EXPECT_EQ(Editor.IndexOfElement(At(i)), i);
  // Kept as a pointer because its index changes: removing element 0 moves it from 6 to 5.
  TREElement* last = At(6);
  Editor.RemoveElement(At(0));
  EXPECT_EQ(Editor.IndexOfElement(last), 5);
  while (Editor.ElementCount() > 2) Editor.RemoveElement(Editor.LastElement());
  EXPECT_EQ(Editor.IndexOfElement(At(1)), 1);
  EXPECT_EQ(Editor.IndexOfElement(At(0)), 0);
  TTextElement stranger;
  EXPECT_EQ(Editor.IndexOfElement(&stranger), -1);
  EXPECT_EQ(Editor.IndexOfElement(nullptr), -1);
}

// --- character positions ---

TEST_F(EditorStateTest, CharacterPositionsCountLineBreaksAsTwoAndMergeFieldsWithGuillemets) {
  // The run and the break count 2 each, so index 1 in `cd` is at 2 + 2 + 1 = 5. The merge field
  // starts at 6 and counts its four letters and two guillemets, which puts `ef` at 12; the tab
  // between them adds nothing.
  Load("ab|\n|cd|<pic:5x5>|{merge:Name}Name|<tab>|ef");
  EXPECT_EQ(Editor.CharPosition(At(2), 1), 5);
  EXPECT_EQ(Editor.CharPosition(At(4), 0), 6) << "the picture counts nothing";
  EXPECT_EQ(Editor.CharPosition(At(6), 0), 12) << "the merge field counts six";
  TTextElement stranger;
  // The whole document counts 12 + 2 = 14, and the index 1 passed along with the stranger is not
  // added.
  EXPECT_EQ(Editor.CharPosition(&stranger, 1), 14) << "a stranger sits at the end";
}

// `value` is the position written; `element` and `index` are where the selection should then
// start.
struct TSelStartCase {
  const char* name;
  int value;
  int element;  // -1: unchanged (no selection)
  int index;
};

class SelStartTest : public EditorStateTest, public ::testing::WithParamInterface<TSelStartCase> {};

TEST_P(SelStartTest, WritingSelStartFindsTheElement) {
  Load("ab|\n|cd");
  Editor.SetSelStart(GetParam().value);
  // Without a selection FromElement is null, and IndexOfElement(nullptr) is -1, so this line also
  // serves the rows that expect no change.
  EXPECT_EQ(Editor.IndexOfElement(Editor.Selection().FromElement()), GetParam().element);
  if (GetParam().element >= 0) {
    EXPECT_EQ(Editor.Selection().FromChar(), GetParam().index);
    EXPECT_EQ(Editor.SelectionChanges, 1);
    EXPECT_EQ(Editor.SelStart(), GetParam().value);
  } else {
    EXPECT_EQ(Editor.SelectionChanges, 0);
  }
  EXPECT_EQ(Editor.Caret().Element, nullptr) << "the caret is not touched";
}

// `ab` covers positions 0 and 1, the break 2 and 3, and `cd` starts at 4. A position on a boundary
// belongs to the element that begins there, so 2 is the break's start and not the end of `ab`. The
// last element also accepts its own end, 6; 7 and -1 lie outside and are ignored.
INSTANTIATE_TEST_SUITE_P(Positions, SelStartTest,
                         ::testing::Values(TSelStartCase{"Start", 0, 0, 0}, TSelStartCase{"EndOfFirstRun", 2, 1, 0},
                                           TSelStartCase{"InsideTheBreak", 3, 1, 1},
                                           TSelStartCase{"SecondRun", 4, 2, 0},
                                           TSelStartCase{"EndOfTheLastElement", 6, 2, 2},
                                           TSelStartCase{"BeyondTheEnd", 7, -1, 0},
                                           TSelStartCase{"Negative", -1, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorStateTest, SelLengthMovesTheEndAndIsNegativeBackwards) {
  Load("ab|\n|cd");
  Editor.SetSelStart(1);
  // The end goes to position 1 + 4 = 5, which is index 1 in `cd`.
  Editor.SetSelLength(4);
  EXPECT_EQ(Editor.Selection().ToElement(), At(2));
  EXPECT_EQ(Editor.Selection().ToChar(), 1);
  EXPECT_EQ(Editor.SelLength(), 4);
  EXPECT_TRUE(Editor.IsSelectionForward());
  // 1 + 10 = 11 is past the last position, 6. The call with -2 below would put the end at -1.
  Editor.SetSelLength(10);  // beyond the end: unchanged
  EXPECT_EQ(Editor.SelLength(), 4);
  Editor.SetSelLength(-2);  // before the document's start: unchanged
  EXPECT_EQ(Editor.SelLength(), 4);
  Editor.Selection().SetFrom(At(2), 2);
  Editor.Selection().SetTo(At(0), 1);
  // The selection runs from position 6 back to position 1, hence -5.
  EXPECT_EQ(Editor.SelLength(), -5);
  EXPECT_FALSE(Editor.IsSelectionForward());
}

TEST_F(EditorStateTest, SetCaretByPositionPutsTheCaretOnTheSelectionStart) {
  Load("ab|\n|cd");
  Editor.SetCaret(5);
  // Only the start of the selection is placed; its end has no element.
  EXPECT_EQ(Snapshot(Editor), State(2, 1, 2, 1, -1, 0));
}

// `from` and `length` go into SelectText. The other four numbers are the expected ends, and the
// caret is expected at the start.
struct TSelectTextCase {
  const char* name;
  const char* document;
  int from, length;
  int startElement, startIndex, endElement, endIndex;
};

class SelectTextTest : public EditorStateTest, public ::testing::WithParamInterface<TSelectTextCase> {};

TEST_P(SelectTextTest, SelectsInTheTextView) {
  const TSelectTextCase& c = GetParam();
  Load(c.document);
  Editor.SelectText(c.from, c.length);
  EXPECT_EQ(Snapshot(Editor), State(c.startElement, c.startIndex, c.startElement, c.startIndex, c.endElement,
                                    c.endIndex));
  // SelectText doesn't report a selection change, whereas SetSelStart reports one.
  EXPECT_EQ(Editor.SelectionChanges, 0);
}

// Here a break counts two, a picture nothing and a merge field only its text. In `ab|\n|cd`, 1 + 3
// = 4 is therefore the start of `cd`. An offset beyond the text is not clamped to the last run: 3
// + 5 = 8 becomes index 8 - 2 = 6 in the two-character `cd`. Don't use such an index on the run's
// text without a range check.
INSTANTIATE_TEST_SUITE_P(
    Text, SelectTextTest,
    ::testing::Values(TSelectTextCase{"AcrossTwoRuns", "Hello|World", 3, 3, 0, 3, 1, 1},
                      TSelectTextCase{"OverABreak", "ab|\n|cd", 1, 3, 0, 1, 2, 0},
                      TSelectTextCase{"PictureReadsAsNothing", "ab|<pic:5x5>|cd", 1, 2, 0, 1, 2, 1},
                      TSelectTextCase{"MergeFieldWithoutGuillemets", "{merge:N}ab|cd", 2, 1, 1, 0, 1, 1},
                      TSelectTextCase{"EndPastTheLastRun", "ab|cd", 3, 5, 1, 1, 1, 6},
                      TSelectTextCase{"StartBeyondTheEnd", "ab|cd", 6, 0, 1, 4, 1, 4},
                      TSelectTextCase{"NegativeArgumentsCountAsZero", "ab|cd", -3, -2, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is loaded, so there is no element that a selection could refer to.
TEST_F(EditorStateTest, SelectTextOnAnEmptyDocumentDoesNothing) {
  Editor.SelectText(0, 3);
  EXPECT_EQ(Editor.Selection().FromElement(), nullptr);
}

// --- selection primitives ---

TEST_F(EditorStateTest, SelectAllEndsOnTheLastElementsText) {
  Load("ab|\n|cd");
  Editor.SelectAll();
  // The end index is the text length of the last element, and the caret stays unset.
  EXPECT_EQ(Snapshot(Editor), State(-1, 0, 0, 0, 2, 2));
  Load("ab|\n");
  Editor.SelectAll();
  EXPECT_EQ(Snapshot(Editor), State(-1, 0, 0, 0, 1, 0)) << "a final break ends it at (break, 0)";
  EXPECT_TRUE(Editor.HasSelection());
}

TEST_F(EditorStateTest, UnSelectAndClearSelectionDifferInTheirIndexes) {
  Load("ab");
  Editor.SelectAll();
  Editor.UnSelect();
  // UnSelect leaves the character indexes at -1 and ClearSelection leaves them at 0. Both drop the
  // elements, so test those, not the indexes, to see whether something is selected.
  EXPECT_EQ(Snapshot(Editor), State(-1, 0, -1, -1, -1, -1));
  // Covers SelectAll and UnSelect together, so only one of the two reported a change.
  EXPECT_EQ(Editor.SelectionChanges, 1);
  Editor.SelectAll();
  Editor.ClearSelection();
  EXPECT_EQ(Snapshot(Editor), State(-1, 0, -1, 0, -1, 0));
  EXPECT_FALSE(Editor.HasSelection());
}

TEST_F(EditorStateTest, SelectingAPictureFromZeroToOneIsASelection) {
  Load("a|<pic:5x5>");
  // A picture has no text; index 0 is in front of it and 1 behind it, so this range encloses it.
  Editor.Selection().SetFrom(At(1), 0);
  Editor.Selection().SetTo(At(1), 1);
  EXPECT_TRUE(Editor.HasTextSelection());
  Editor.SelectElement(At(0));
  EXPECT_EQ(Snapshot(Editor), State(-1, 0, 0, 0, 0, 1));
}

TEST_F(EditorStateTest, SelectionAndCaretChangesRequestRepaints) {
  Load("ab");
  Editor.Caret().MoveTo(At(0), 1);
  EXPECT_EQ(Editor.Refreshes, 1);
  Editor.Caret().SetCharIndex(1);
  EXPECT_EQ(Editor.Refreshes, 1) << "the same index is no change";
  Editor.Selection().SetFrom(At(0), 1);
  // SetFrom raises the count by two, while MoveTo raised it by one.
  EXPECT_EQ(Editor.Refreshes, 3);
}

// --- caret placement ---

TEST_F(EditorStateTest, EnsureCaretPlacesAnUnsetCaretOnTheFirstElement) {
  Editor.EnsureCaret();
  // The document is still empty, so there is no element to stand on, yet the index changes from -1
  // to 0.
  EXPECT_EQ(Editor.Caret().CharIndex(), 0);
  Load("ab|cd");
  // Set by hand, so the check below shows that placing the caret clears it.
  Editor.Caret().EndOfLine = true;
  Editor.EnsureCaret();
  EXPECT_EQ(Snapshot(Editor), State(0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(Editor.Caret().EndOfLine);
  Editor.Caret().MoveTo(At(1), 1);
  Editor.EnsureCaret();
  EXPECT_EQ(Editor.Caret().Element, At(1)) << "a set caret stays";
}

TEST_F(EditorStateTest, SetCaretToTheEndUsesTheLastAddedElement) {
  Load("ab|<pic:5x5>|cd");
  Editor.SetLastAddedElement(At(1));
  Editor.SetCaret(TCaretPos::cpEndDoc);
  // The end of a picture is index 1, behind it; the end of a run is its text length, as the 2 for
  // `ab` shows. `cd` follows in the document but is not used while a last added element is set.
  EXPECT_EQ(Snapshot(Editor), State(1, 1, 1, 1, 1, 1));
  Editor.SetLastAddedElement(At(0));
  Editor.SetCaret(TCaretPos::cpEndDoc);
  EXPECT_EQ(Snapshot(Editor), State(0, 2, 0, 2, 0, 2));
  // Without one (as after loading) the document's last element is the end.
  Editor.SetLastAddedElement(nullptr);
  Editor.SetCaret(TCaretPos::cpEndDoc);
  EXPECT_EQ(Snapshot(Editor), State(2, 2, 2, 2, 2, 2));
  Editor.SetCaret(TCaretPos::cpBeginDoc);
  EXPECT_EQ(Snapshot(Editor), State(0, 0, 0, 0, 0, 0));
}

// The line calls stay inside the caret's run: from index 1 in `abc` the end is 3, although the
// merge field continues the same line. The text calls go to the ends of the document, here index 2
// in `de`. The selection collapses onto the caret each time.
TEST_F(EditorStateTest, LineAndTextEndsMoveWithinTheirScope) {
  Load("abc|{merge:N}xy|\n|de");
  Editor.Caret().MoveTo(At(0), 1);
  Editor.GotoLineEnd();
  EXPECT_EQ(Snapshot(Editor), State(0, 3, 0, 3, 0, 3)) << "only to the end of the run";
  Editor.GotoLineBegin();
  EXPECT_EQ(Editor.Caret().CharIndex(), 0);
  Editor.GotoTextEnd();
  EXPECT_EQ(Snapshot(Editor), State(3, 2, 3, 2, 3, 2));
  Editor.GotoTextBegin();
  EXPECT_EQ(Snapshot(Editor), State(0, 0, 0, 0, 0, 0));
}

TEST_F(EditorStateTest, ScrollToCaretScrollsTheCaretLineIntoViewWhenFound) {
  Load("ab");
  Editor.UpdateScrollRange({100, 1000});
  Editor.SetTopLeft({0, 300});
  Editor.ScrollToCaret();
  EXPECT_EQ(Editor.TopLeft(), (TPoint{0, 0})) << "not found: stays at the top";
  EXPECT_EQ(Editor.Caret().XY, (TPoint{-1, -1}));
  // These fields set what the test editor reports as the caret's place. The first call ran before
  // they were set and found nothing.
  Editor.LocatedCaretY = 500;
  Editor.LocatedLineHeight = 20;
  Editor.ScrollToCaret();
  // The new top is the caret's 500 less the line height of 20.
  EXPECT_EQ(Editor.TopLeft(), (TPoint{0, 480}));
  EXPECT_EQ(Editor.Locates, 2);
}

// --- CharLeft ---

struct TCharLeftCase {
  const char* name;
  const char* document;
  int element, index;  // element -1: caret unset
  int toElement, toIndex;
  bool moved;
};

class CharLeftTest : public EditorStateTest, public ::testing::WithParamInterface<TCharLeftCase> {};

TEST_P(CharLeftTest, MovesOneCharacterLeft) {
  const TCharLeftCase& c = GetParam();
  Load(c.document);
  if (c.element >= 0) Editor.Caret().MoveTo(At(c.element), c.index);
  // Switched on for each row, so the flag must not alter where the step ends.
  Editor.Caret().EndOfLine = true;
  EXPECT_EQ(Editor.CharLeft(true), c.moved);
  EXPECT_EQ(Snapshot(Editor), State(c.toElement, c.toIndex, c.toElement, c.toIndex, c.toElement, c.toIndex));
}

// Indexes count UTF-16 units, so the step over a surrogate pair goes from 3 to 1. The start of a
// run and the end of the run before it are the same place, so from `abc` the caret skips index 2
// of `xy` and lands on 1. List markers are passed over until a break is found; without one the
// caret stops on the first element. Placing an unset caret counts as a move, but a caret already
// at the document's start returns false.
INSTANTIATE_TEST_SUITE_P(
    Caret, CharLeftTest,
    ::testing::Values(
        TCharLeftCase{"InsideARun", "abc", 0, 2, 0, 1, true},
        TCharLeftCase{"OverASurrogatePair", "a\xF0\x9F\x98\x80", 0, 3, 0, 1, true},
        TCharLeftCase{"IntoThePreviousRun", "xy|abc", 1, 0, 0, 1, true},
        TCharLeftCase{"IntoARunEndingInASurrogatePair", "x\xF0\x9F\x98\x80|abc", 1, 0, 0, 1, true},
        TCharLeftCase{"IntoAnEmptyRun", "{}|abc", 1, 0, 0, 0, true},
        TCharLeftCase{"OverListMarkersToTheBreak", "a|\n|<bullet>|b", 3, 0, 1, 0, true},
        TCharLeftCase{"OntoAPicture", "<pic:5x5>|b", 1, 0, 0, 0, true},
        TCharLeftCase{"AfterABreak", "a|\n", 1, 1, 1, 0, true},
        TCharLeftCase{"AfterAGraphic", "<graphic>", 0, 1, 0, 0, true},
        TCharLeftCase{"AfterAPictureStays", "<pic:5x5>", 0, 1, 0, 1, true},
        TCharLeftCase{"AtTheDocumentStart", "<start>|<bullet>|ab", 0, 0, 0, 0, false},
        TCharLeftCase{"StopsOnTheFirstElement", "<start>|<bullet>|ab", 2, 0, 0, 0, true},
        TCharLeftCase{"PlacesAnUnsetCaret", "ab", -1, 0, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Passing false moves the caret alone, from 3 to 2, while both ends of the selection stay at 3.
TEST_F(EditorStateTest, CharLeftWithoutCollapseKeepsTheSelection) {
  Load("abc");
  Editor.Caret().MoveTo(At(0), 3);
  Editor.Selection().SetFrom(At(0), 3);
  Editor.Selection().SetTo(At(0), 3);
  Editor.CharLeft(false);
  EXPECT_EQ(Snapshot(Editor), State(0, 2, 0, 3, 0, 3));
}

// --- removal ---

TEST_F(EditorStateTest, RemovingTheCaretElementMovesTheCaretToTheNextOne) {
  Load("ab|cd|ef");
  Editor.Caret().MoveTo(At(1), 1);
  Editor.Selection().SetFrom(At(1), 1);
  Editor.Selection().SetTo(At(1), 2);
  // Returns the index that the element had before it was removed.
  EXPECT_EQ(Editor.RemoveElement(At(1)), 1);
  // The start goes to (next, 0); the end to the end of the previous run.
  EXPECT_EQ(Snapshot(Editor), (TDocumentSnapshot{"ab|ef", 1, 0, 1, 0, 0, 2}));
  EXPECT_TRUE(Editor.Modified());
  EXPECT_EQ(Editor.Changes, 1);
  EXPECT_EQ(Editor.Measures, 1);
}

TEST_F(EditorStateTest, RemovingTheLastElementUnderTheCaretUnsetsIt) {
  Load("ab|\n");
  Editor.Caret().MoveTo(At(1), 1);
  Editor.Selection().SetFrom(At(0), 0);
  Editor.Selection().SetTo(At(1), 1);
  Editor.RemoveElement(At(1));
  // No element follows the break, so the caret becomes unset, while the selection's end still
  // finds a previous run and moves to index 2 of `ab`. Removing that run too leaves nothing for
  // either.
  EXPECT_EQ(Snapshot(Editor), (TDocumentSnapshot{"ab", -1, 0, 0, 0, 0, 2}));
  Editor.RemoveElement(At(0));
  EXPECT_EQ(Snapshot(Editor), (TDocumentSnapshot{"", -1, 0, -1, 0, -1, 0}));
}

// `removed` is the index of the element to take out of `before`.
struct TIndentCase {
  const char* name;
  const char* before;
  int removed;
  const char* after;
};

class RemoveIndentTest : public EditorStateTest, public ::testing::WithParamInterface<TIndentCase> {};

TEST_P(RemoveIndentTest, TheNextElementTakesThePreviousIndent) {
  Load(GetParam().before);
  Editor.RemoveElement(At(GetParam().removed));
  EXPECT_EQ(Describe(Editor.Context().Content), GetParam().after);
}

// Without the break, `b` continues the line of `a` and takes its indent, 5 instead of 9. With no
// element in front the next one gets 0, which the notation leaves out. A list start marker keeps
// its own indent.
INSTANTIATE_TEST_SUITE_P(
    Removal, RemoveIndentTest,
    ::testing::Values(TIndentCase{"LineBreak", "{indent:5}a|\n|{indent:9}b", 1, "{indent:5}a|{indent:5}b"},
                      TIndentCase{"FirstElementLeavesZero", "{indent:5}a|{indent:9}b", 0, "b"},
                      TIndentCase{"ListMarkersKeepTheirs", "{indent:5}a|\n|{indent:9}<start>", 1,
                                  "{indent:5}a|{indent:9}<start>"},
                      TIndentCase{"LastElementHandsNothing", "{indent:5}a|\n", 1, "{indent:5}a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorStateTest, RemovingClearsEveryReferenceToTheElement) {
  Load("ab|<pic:5x5>|cd");
  TREElement* picture = At(1);
  Editor.SetSelected(picture);
  Editor.SetLastAddedElement(picture);
  Editor.SetCurrentError(picture);
  Editor.CheckWord().SetFrom(At(0), 0);
  Editor.CheckWord().SetTo(picture, 1);
  Editor.DragCaret().Element = picture;
  Editor.FindPos().Element = picture;
  Editor.PaintSelection().SetFrom(picture, 0);
  // A list of elements loses just the removed one, so `ab` stays and the size becomes 1.
  Editor.SelectionElements() = {At(0), picture};
  Editor.LastInsertElement() = picture;
  Editor.RemoveElement(picture);
  EXPECT_EQ(Editor.Selected(), nullptr);
  EXPECT_EQ(Editor.LastAddedElement(), nullptr);
  EXPECT_EQ(Editor.CurrentError(), nullptr);
  EXPECT_EQ(Editor.CheckWord().FromElement(), nullptr) << "a word range losing one end loses both";
  EXPECT_EQ(Editor.SelectionElements().size(), 1u);
}

TEST_F(EditorStateTest, RemovingAStrangerChangesNothing) {
  Load("{indent:4}ab");
  TTextElement stranger;
  // A stranger or null gives -1, and the indent handover must not run either: `ab` keeps its 4 and
  // the document stays unmodified.
  EXPECT_EQ(Editor.RemoveElement(&stranger), -1);
  EXPECT_EQ(Editor.RemoveElement(nullptr), -1);
  EXPECT_EQ(Describe(Editor.Context().Content), "{indent:4}ab");
  EXPECT_FALSE(Editor.Modified());
}

TEST_F(EditorStateTest, CheckReportsAReferenceOutsideTheDocument) {
  Load("ab");
  TTextElement stranger;
  Editor.SetLastAddedElement(&stranger);
  std::string problem;
  EXPECT_FALSE(Editor.Check(&problem));
  EXPECT_EQ(problem, "last added element is not in the document");
  // Has to happen before the test ends: TearDown expects Check() to succeed, and `stranger` is a
  // local that is destroyed on return.
  Editor.SetLastAddedElement(nullptr);
}

// --- tidying ---

struct TTidyCase {
  const char* name;
  const char* before;
  int caretElement, caretIndex;
  const char* after;
  int caretElementAfter, caretIndexAfter;
};

class TidyTest : public EditorStateTest, public ::testing::WithParamInterface<TTidyCase> {};

TEST_P(TidyTest, MergesEqualNeighbouringRuns) {
  const TTidyCase& c = GetParam();
  Load(c.before);
  Editor.Caret().MoveTo(At(c.caretElement), c.caretIndex);
  Editor.TidyElements();
  EXPECT_EQ(Describe(Editor.Context().Content), c.after);
  EXPECT_EQ(Editor.IndexOfElement(Editor.Caret().Element), c.caretElementAfter);
  EXPECT_EQ(Editor.Caret().CharIndex(), c.caretIndexAfter);
}

// When a run is merged into the one before it, the caret's index grows by the length of the text
// already there. In the chain of three, index 1 in `c` becomes 2 + 1 = 3. The merge field row
// gives 2 + 1 = 3 as well, because its guillemets don't count here, unlike in CharPosition.
INSTANTIATE_TEST_SUITE_P(
    Tidy, TidyTest,
    ::testing::Values(TTidyCase{"BoldPairThenItalic", "{b}a|{b}b|{i}c", 1, 1, "{b}ab|{i}c", 0, 2},
                      TTidyCase{"ChainOfThree", "a|b|c", 2, 1, "abc", 0, 3},
                      TTidyCase{"DifferentTextStaysApart", "a|{b}b", 1, 0, "a|{b}b", 1, 0},
                      TTidyCase{"BreakSeparates", "a|\n|b", 2, 0, "a|\n|b", 2, 0},
                      TTidyCase{"EmptyRunIsAbsorbed", "ab|{}", 1, 0, "ab", 0, 2},
                      // Indexes count text, not the guillemets of a merge field.
                      TTidyCase{"MergeFieldsCountTheirText", "{merge:N}ab|{merge:N}cd", 1, 1,
                                "{merge:N}abcd", 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorStateTest, TidyMovesSelectionAndLastAddedElementAndMeasuresOnce) {
  Load("ab|cd|\n");
  Editor.Selection().SetFrom(At(1), 1);
  Editor.Selection().SetTo(At(2), 0);
  Editor.SetLastAddedElement(At(1));
  Editor.TidyElements();
  // The start moves from index 1 of `cd` to 2 + 1 = 3 in the merged run. The end stays on the
  // break, whose element index drops from 2 to 1.
  EXPECT_EQ(Snapshot(Editor), (TDocumentSnapshot{"abcd|\n", -1, 0, 0, 3, 1, 0}));
  EXPECT_EQ(Editor.LastAddedElement(), At(0));
  EXPECT_EQ(Editor.Measures, 1) << "one measurement at the end of the bracket";
}

// --- life and notifications ---

TEST_F(EditorStateTest, ClearEmptiesTheDocumentAndKeepsTheSnapshots) {
  Load("ab|cd");
  Editor.PushUndo();
  Editor.PushUndo();
  Editor.Caret().MoveTo(At(1), 1);
  Editor.SetSelected(At(0));
  Editor.CheckWord().SetFrom(At(0), 0);
  Editor.SetCurrentError(At(1));
  // Set so that the later check proves Clear resets it.
  Editor.SetModified(true);
  Editor.Clear();
  EXPECT_EQ(Snapshot(Editor), (TDocumentSnapshot{"", -1, 0, -1, 0, -1, 0}));
  // Clear empties the document but not the undo list, which still holds both pushed snapshots.
  EXPECT_EQ(Editor.UndoCount(), 2);
  EXPECT_FALSE(Editor.Modified());
  EXPECT_EQ(Editor.Selected(), nullptr);
  EXPECT_EQ(Editor.CheckWord().FromElement(), nullptr);
  EXPECT_EQ(Editor.CurrentError(), nullptr);
  EXPECT_EQ(Editor.Changes, 1);
}

TEST_F(EditorStateTest, UpdateBracketsDeferMeasuringAndTheModifiedHook) {
  int modifiedHooks = 0;
  Editor.OnModified = [&] { ++modifiedHooks; };
  Load("a|b|c");
  // The hook was attached before Load, so anything it counted during loading is dropped here.
  modifiedHooks = 0;
  Editor.BeginUpdate();
  Editor.BeginUpdate();
  Editor.RemoveElement(At(0));
  // Closes only the inner bracket. Measuring waits until the outer one is closed as well.
  Editor.EndUpdate();
  EXPECT_EQ(Editor.Measures, 0);
  EXPECT_EQ(modifiedHooks, 0);
  Editor.EndUpdate();
  EXPECT_EQ(Editor.Measures, 1);
  // Without a floor at zero the count would go negative, and the next BeginUpdate would no longer
  // open a bracket.
  Editor.EndUpdate();  // unbalanced: ignored
  EXPECT_EQ(Editor.UpdateCount(), 0);
  Editor.RemoveElement(At(0));
  // Two removals give one hook call in total; the test fixes that number but not which call caused
  // it.
  EXPECT_EQ(modifiedHooks, 1);
  EXPECT_EQ(Editor.Measures, 2);
}

TEST_F(EditorStateTest, NotificationsFireTheirEventsInOrder) {
  std::vector<std::string> events;
  Editor.OnChange = [&] { events.emplace_back("change"); };
  Editor.OnSelectionChanged = [&] { events.emplace_back("selection"); };
  Editor.OnCaretChanged = [&] { events.emplace_back("caret"); };
  Editor.OnToolBarUpdate = [&] { events.emplace_back("toolbar"); };
  Editor.OnRulerUpdate = [&] { events.emplace_back("ruler"); };
  Editor.DoSelectionChanged();
  Editor.DoCaretChanged();
  Editor.DoChange();
  // Selection and caret changes each update the toolbar and then the ruler after their own event.
  // DoChange fires its event alone.
  EXPECT_EQ(events, (std::vector<std::string>{"selection", "toolbar", "ruler", "caret", "toolbar", "ruler",
                                              "change"}));
  EXPECT_EQ(Editor.ModifyIndex(), 1);
  // Drops what the notifications above logged, so that only the two repaint calls are compared.
  Log.clear();
  Editor.RepaintIfModified();
  Editor.RepaintIfModified();
  EXPECT_EQ(Log, (std::vector<std::string>{"Invalidate"})) << "only once per change";
}

// Removing an element with a host attached and no bracket open measures once; with the host
// detached the same removal must not measure at all.
TEST_F(EditorStateTest, WithoutAWindowNothingIsMeasured) {
  Editor.AttachHost(nullptr);
  Load("a|b");
  Editor.RemoveElement(At(0));
  EXPECT_EQ(Editor.Measures, 0);
  Editor.AttachHost(&Host);
}

TEST_F(EditorStateTest, AssignCopiesSettingsNotTheDocument) {
  // Its three settings differ from what the fixture's editor starts with, for instance 50 against
  // a tab size of 100, and its document `x` must not replace `ab`.
  TTestEditor other;
  other.HighlightColor = clRed;
  other.TabSize = 50;
  other.PageWidth = 500;
  testing::AppendDocument(other.Context(), "x");
  Load("ab");
  Editor.Assign(other);
  EXPECT_EQ(Editor.HighlightColor, clRed);
  EXPECT_EQ(Editor.TabSize, 50);
  EXPECT_EQ(Editor.PageWidth, 500);
  EXPECT_EQ(Describe(Editor.Context().Content), "ab");
}

TEST_F(EditorStateTest, TabStopAndMarginChangesRequestRepaints) {
  Editor.TabPositions().Add(24);
  Editor.PageMargin().SetLeft(10);
  // No Load has zeroed the counter in this test, so 3 includes every refresh since the editor was
  // constructed.
  EXPECT_EQ(Editor.Refreshes, 3);
}

}  // namespace
}  // namespace kest
