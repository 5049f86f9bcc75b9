// Undo and redo: steps that are never lost (text-only changes, typing
// after an undo, the first change after a load), the step limit, grouped
// steps, restoring caret and selection, and a seeded random edit/undo/redo
// run checked against Check().
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "support/Stress.h"
#include "support/EngineDocument.h"
#include "support/RecordingHost.h"

namespace kest {
namespace {

using testing::Describe;
using testing::LoadDocument;
using testing::Navigate;
using testing::Snapshot;
using testing::TDocumentSnapshot;
using testing::TTestEditor;
using testing::Type;

// Edits a document, then checks what Undo and Redo bring back. Typing goes on in one step until a
// navigation key or an undo closes it; PushUndo opens a step by hand, and a TUndoGroup folds the
// pushes within its scope into one. Changes made directly to the content need a step pushed before
// them. The fixture checks the editor once more after each test, while the random run has its own
// editor, checks it after every operation and keeps its own record of where each step began.
class UndoTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::string problem;
    EXPECT_TRUE(Editor.Check(&problem)) << problem;
  }
  [[nodiscard]] std::string Text() const { return Describe(Editor.Context().Content); }

  TTestEditor Editor;
};

TEST_F(UndoTest, TypingIsOneStepThatUndoAndRedoSwapOut) {
  EXPECT_FALSE(Editor.CanUndo());
  EXPECT_FALSE(Editor.CanRedo());
  Type(Editor, u"a");
  Type(Editor, u"b");
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(Editor.UndoCount(), 1) << "only the first character pushed";
  Editor.Undo();
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(Editor.CanUndo());
  EXPECT_TRUE(Editor.CanRedo());
  Editor.Redo();
  EXPECT_EQ(Text(), "ab");
  // The pairs 0, 2 put the caret and both ends of the selection in element 0 behind "ab".
  EXPECT_EQ(Snapshot(Editor), (TDocumentSnapshot{"ab", 0, 2, 0, 2, 0, 2})) << "caret and selection come back";
  Editor.Undo();
  EXPECT_EQ(Text(), "") << "undo right after redo goes back one step";
}

// Each case: what is done, then the document after Undo and after Redo.
struct TUndoCase {
  // Also becomes the name of the generated test, so it must be unique and made of letters, digits
  // and underscores.
  const char* name;
  // Runs on a new editor with an empty document. It may undo steps itself; the test adds one Undo
  // and one Redo after it.
  std::function<void(TTestEditor&)> change;
  const char* undone;
  const char* redone;
};

// Deriving from the fixture gives each row a fresh editor and the check in TearDown.
class UndoCases : public UndoTest, public ::testing::WithParamInterface<TUndoCase> {};

TEST_P(UndoCases, RedoReturnsToTheStateUndoLeft) {
  GetParam().change(Editor);
  Editor.Undo();
  EXPECT_EQ(Text(), GetParam().undone);
  Editor.Redo();
  EXPECT_EQ(Text(), GetParam().redone);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UndoCases,
    ::testing::Values(
        TUndoCase{"TextOnlyChangeAfterANavigationKey",
                  [](TTestEditor& e) {
                    Type(e, u"one");
                    // Closes the typing step. Without it " two" would join the step of "one", and
                    // Undo would give an empty document.
                    Navigate(e);
                    Type(e, u" two");
                  },
                  "one", "one two"},
        TUndoCase{"FormatChange",
                  [](TTestEditor& e) {
                    Type(e, u"ab");
                    // The style is changed directly on the element, so the step has to be pushed
                    // while the old look is still there to record.
                    e.PushUndo();
                    e.Context().Content[0]->EditStyle()->Font.Style.Include(TFontStyle::fsBold);
                  },
                  "ab", "{b}ab"},
        TUndoCase{"TwoStepsUndoneOneAtATime",
                  [](TTestEditor& e) {
                    Type(e, u"a");
                    Navigate(e);
                    Type(e, u"b");
                    // Takes back "b". The test's own Undo then takes back "a", and its single Redo
                    // must return "a" alone, not "ab".
                    e.Undo();
                  },
                  "", "a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoTest, TypingAfterAnUndoStartsANewStepAndDropsTheRedoSteps) {
  Type(Editor, u"ab");
  Editor.Undo();
  Type(Editor, u"c");
  EXPECT_FALSE(Editor.CanRedo()) << "the redo step would throw the typing away";
  // With the redo steps dropped this must change nothing; bringing "ab" back would lose the "c".
  Editor.Redo();
  EXPECT_EQ(Text(), "c");
  Editor.Undo();
  EXPECT_EQ(Text(), "");
}

TEST_F(UndoTest, AfterAResetTheFirstChangeIsUndoableBackToTheLoadedDocument) {
  // Leaves a step from the old document, which the reset must drop: undoing it after the load
  // would mix two documents.
  Type(Editor, u"old");
  LoadDocument(Editor, "loaded");
  Editor.ResetUndoRedo();
  EXPECT_FALSE(Editor.CanUndo());
  Editor.SetCaret(TCaretPos::cpEndDoc);
  Type(Editor, u"X");
  EXPECT_EQ(Text(), "loadedX");
  Editor.Undo();
  EXPECT_EQ(Text(), "loaded");
  EXPECT_FALSE(Editor.CanUndo());
}

TEST_F(UndoTest, AnUndoLimitDropsTheOldestSteps) {
  Editor.SetUndoLimit(3);
  for (const char16_t* s : {u"a", u"b", u"c", u"d", u"e"}) {
    // Makes each letter a step of its own. Of five steps the limit keeps those of c, d and e, so
    // undoing all of them stops at "ab".
    Navigate(Editor);
    Type(Editor, s);
  }
  EXPECT_EQ(Editor.UndoCount(), 3);
  while (Editor.CanUndo()) Editor.Undo();
  EXPECT_EQ(Text(), "ab") << "the two oldest steps are gone";
  Editor.SetUndoLimit(0);
  // Pushes count even when nothing changed between them, so the loop adds 1200 steps without any
  // edit.
  for (int i = 0; i < 1200; ++i) Editor.PushUndo();
  EXPECT_EQ(Editor.UndoCount(), 1200) << "0 keeps every step";
  Editor.SetUndoLimit(2);
  EXPECT_EQ(Editor.UndoCount(), 2) << "a lower limit trims at once";
  Editor.SetUndoLimit(-5);
  EXPECT_EQ(Editor.UndoLimit(), 0);
}

TEST_F(UndoTest, AGroupRecordsOnlyItsFirstStep) {
  Type(Editor, u"ab");
  Navigate(Editor);
  {
    // The group lasts until the closing brace, so the later push falls outside it and records
    // again.
    const TKestRichEditorBase::TUndoGroup group(Editor);
    Editor.PushUndo();
    Editor.Context().Content[0]->Text = u"abc";
    Editor.PushUndo();
    Editor.Context().Content[0]->Text = u"abcd";
  }
  EXPECT_EQ(Editor.UndoCount(), 2);
  // The group's one step was recorded before its first change, so a single Undo skips "abc" and
  // goes straight to "ab".
  Editor.Undo();
  EXPECT_EQ(Text(), "ab");
  Editor.PushUndo();
  EXPECT_EQ(Editor.UndoCount(), 2) << "after the group, pushes record again";
}

TEST_F(UndoTest, SnapshotComparisonIgnoresTextAndExtraTrailingElements) {
  LoadDocument(Editor, "{b}abc|\n|de");
  TContext snapshot;
  Editor.CopyContext(Editor.Context(), snapshot);
  EXPECT_TRUE(snapshot.Equal(Editor.Context()));
  Editor.Context().Content[0]->Text = u"changed";
  EXPECT_TRUE(snapshot.Equal(Editor.Context()));
  // Leaves two elements in the document against three in the snapshot. The two added below make
  // four, one more than the snapshot has.
  Editor.RemoveElement(Editor.ElementAt(2));
  EXPECT_TRUE(snapshot.Equal(Editor.Context())) << "the snapshot may be longer";
  Editor.Context().Content.push_back(std::make_unique<TTextElement>());
  Editor.Context().Content.push_back(std::make_unique<TTextElement>());
  EXPECT_FALSE(snapshot.Equal(Editor.Context())) << "the document may not";
  // Cuts the added elements off again, so that the missing bold is the sole reason for the next
  // answer.
  Editor.Context().Content.resize(2);
  Editor.Context().Content[0]->EditStyle()->Font.Style = {};
  EXPECT_FALSE(snapshot.Equal(Editor.Context()));
}

TEST_F(UndoTest, CopyContextCopiesPicturesAndPointsAtTheCopies) {
  LoadDocument(Editor, "ab|<pic:100x50>|cd");
  Editor.Caret().MoveTo(Editor.ElementAt(1), 1);
  Editor.Selection().SetFrom(Editor.ElementAt(0), 1);
  Editor.Selection().SetTo(Editor.ElementAt(2), 2);
  TContext copy;
  Editor.CopyContext(Editor.Context(), copy);
  EXPECT_EQ(Snapshot(copy), Snapshot(Editor));
  // The copy owns elements of its own, so later edits of the document cannot reach it; the
  // pictures in them still compare equal.
  EXPECT_NE(copy.Content[1].get(), Editor.ElementAt(1));
  EXPECT_EQ(dynamic_cast<TPictureElement&>(*copy.Content[1]).Picture,
            dynamic_cast<TPictureElement&>(*Editor.ElementAt(1)).Picture);
}

TEST_F(UndoTest, RestoreLetsGoOfEveryReferenceIntoTheOldDocument) {
  LoadDocument(Editor, "ab|<pic:5x5>");
  // Pushed before the references below are set. Undo puts recorded elements in place of the
  // present ones, so a pointer kept from here on could outlive its element.
  Editor.PushUndo();
  Editor.SetSelected(Editor.ElementAt(1));
  Editor.SetLastAddedElement(Editor.ElementAt(0));
  Editor.SetCurrentError(Editor.ElementAt(0));
  Editor.CheckWord().SetFrom(Editor.ElementAt(0), 0);
  Editor.DragCaret().Element = Editor.ElementAt(1);
  Editor.Undo();
  EXPECT_EQ(Editor.Selected(), nullptr);
  EXPECT_EQ(Editor.LastAddedElement(), nullptr);
  EXPECT_EQ(Editor.CurrentError(), nullptr);
  EXPECT_EQ(Editor.CheckWord().FromElement(), nullptr);
  EXPECT_EQ(Editor.Caret().Element, nullptr) << "the state had no caret: none comes back";
}

// A step holds what its change touched: typing in the middle of a long
// document keeps the paragraphs around the caret, not the document.
TEST_F(UndoTest, AStepCopiesOnlyTheParagraphsAroundTheChange) {
  std::string source;
  // Each paragraph adds three elements, bold text, plain text and a break, so the document has 601
  // with "end".
  for (int i = 0; i < 200; ++i) source += "{b}bold " + std::to_string(i) + "|plain|\n|";
  LoadDocument(Editor, source + "end");
  const std::string loaded = Text();
  Editor.ResetUndoRedo();
  // 301 is 3 * 100 + 1, the plain run of the paragraph numbered 100, and offset 2 lies between
  // "pl" and "ain".
  Editor.Caret().MoveTo(Editor.ElementAt(301), 2);
  Editor.CaretToSelection();
  Type(Editor, u"xy");
  Editor.DeleteBackward();
  Editor.InsertParagraphBreak(true, 0, true);
  // DeleteBackward goes on in the step of the typing, so the three operations make two steps.
  ASSERT_EQ(Editor.UndoCount(), 2) << "the typing, and Enter on its own";
  // Twelve elements are four paragraphs of this document, far fewer than the 601 a full copy would
  // hold.
  EXPECT_LE(Editor.UndoStepAt(0).Elements.size(), 12u);
  EXPECT_LE(Editor.UndoStepAt(1).Elements.size(), 12u);
  const std::string typed = Text();
  Editor.Undo();
  Editor.Undo();
  EXPECT_EQ(Text(), loaded);
  // Compared with the element now at index 301, since Undo may have put a new object there.
  EXPECT_EQ(Editor.Caret().Element, Editor.ElementAt(301));
  EXPECT_EQ(Editor.Caret().CharIndex(), 2);
  Editor.Redo();
  Editor.Redo();
  EXPECT_EQ(Text(), typed);
  EXPECT_EQ(Editor.UncoveredChanges(), 0);
}

// Undo gives back the caret as it was, also none at all in a document with
// elements (as after deleting the first element's picture).
TEST_F(UndoTest, AStateWithoutACaretComesBackWithoutOne) {
  LoadDocument(Editor, "ab|\\n|cd");
  Editor.Caret().MoveTo(nullptr, 0);
  // The step is recorded while the caret is null. The caret is set and the character inserted
  // after that, so Undo has to return to no caret and Redo to "axb".
  Editor.PushUndoCovering(0, 1);
  Editor.SetUndoStepPending(false);
  Editor.Caret().MoveTo(Editor.ElementAt(0), 1);
  Editor.InsertChar(u"x");
  Editor.Undo();
  EXPECT_EQ(Text(), "ab|\\n|cd");
  EXPECT_EQ(Editor.Caret().Element, nullptr);
  Editor.Redo();
  EXPECT_EQ(Text(), "axb|\\n|cd");
}

// A change made without an open step over it (outside the engine's
// operations) cannot be undone exactly: the history goes rather than an undo
// replacing the wrong elements.
TEST_F(UndoTest, AChangeNoStepCoveredDropsTheHistoryInsteadOfCorruptingIt) {
  LoadDocument(Editor, "ab|\n|cd|\n|ef");
  Editor.ResetUndoRedo();
  Editor.Caret().MoveTo(Editor.ElementAt(0), 1);
  Type(Editor, u"x");
  ASSERT_TRUE(Editor.CanUndo());
  // Goes straight into the content, so the step opened by the typing knows nothing of it.
  Editor.Context().Content.push_back(testing::ParseElement("gh"));
  // Reports the new last element, index 5 of six. From this call the engine can tell that no step
  // covers the change.
  Editor.NoteLayoutChange(Editor.ElementCount() - 1, 0, 1);
  EXPECT_EQ(Editor.UncoveredChanges(), 1);
  EXPECT_FALSE(Editor.CanUndo());
  // Has no step left to use, so both the typed "x" and the added "gh" stay.
  Editor.Undo();
  EXPECT_EQ(Text(), "axb|\n|cd|\n|ef|gh");
}

// A seeded random run of edits, removals, tidying, caret moves, undo and
// redo. After every step the engine's references must lie in the document,
// and every undo must return the document to where its step began.
TEST(UndoStressTest, RandomEditsUndoAndRedoKeepEveryReferenceValid) {
  std::vector<std::string> log;
  // Declared before the editor, which is given a pointer to it: locals are destroyed in reverse
  // order, so the host outlives the editor.
  testing::TRecordingHost host(log);
  TTestEditor editor;
  editor.AttachHost(&host);
  std::mt19937 random(testing::StressSeed(20240607));
  // The insert below picks one of nine entries; a piece added here needs that number raised, or it
  // is never used.
  const char* pieces[] = {"a", "{b}b", "\n", "<pic:4x3>", "<tab>", "{i}cd", "<bullet>", "{merge:M}m", "<line>"};
  // Needs n above 0, as it takes a remainder by n. Inserting therefore passes count + 1, and an
  // empty document gives a null element instead of a pick.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // The document as it was when each undo step began, oldest first.
  std::vector<std::string> began;
  // Points at the newest step, or is null when there is none. It is compared before and after an
  // operation to see whether a step was opened.
  auto top = [&]() -> const TUndoStep* {
    return editor.CanUndo() ? &editor.UndoStepAt(editor.UndoCount() - 1) : nullptr;
  };
  for (long step = 0, steps = testing::StressSteps(20000); step < steps; ++step) {
    const int count = editor.ElementCount();
    // If the operation opens a step, this is the document that undoing the step must give back.
    const std::string before = Describe(editor.Context().Content);
    const TUndoStep* topBefore = top();
    const int stepsBefore = editor.UndoCount();
    bool undoOrRedo = false;
    TREElement* some = count > 0 ? editor.ElementAt(pick(count)) : nullptr;
    switch (pick(16)) {
      case 0:
      case 1: {  // insert an element somewhere
        // With count + 1 places to choose from, the new element can also go behind the last one.
        const int at = pick(count + 1);
        editor.InsertElement(at, testing::ParseElement(pieces[pick(9)]));
        break;
      }
      // The emoji is two UTF-16 units, so caret moves and removals also meet surrogate pairs.
      case 2: Type(editor, u"x\U0001F600"); break;
      case 3: Navigate(editor); break;
      case 4: editor.RemoveElement(some); break;
      case 5: editor.TidyElements(); break;
      case 6: editor.PushUndo(); break;
      case 7:
      case 8: {
        // Undo then Redo comes back to the document as it was.
        undoOrRedo = true;
        if (pick(2) == 0 && editor.CanUndo()) {
          // The record must hold one entry per step; otherwise its last entry would not belong to
          // the step about to be undone.
          ASSERT_EQ(began.size(), static_cast<size_t>(editor.UndoCount())) << "step " << step;
          const std::string target = began.back();
          editor.Undo();
          ASSERT_EQ(Describe(editor.Context().Content), target) << "step " << step;
          editor.Redo();
          ASSERT_EQ(Describe(editor.Context().Content), before) << "step " << step;
        } else if (editor.CanRedo()) {
          editor.Redo();
          editor.Undo();
          ASSERT_EQ(Describe(editor.Context().Content), before) << "step " << step;
        }
        break;
      }
      case 9: editor.CharLeft(pick(2) == 0); break;
      case 10: editor.SelectText(pick(20), pick(10)); break;
      case 11: editor.SetCaret(pick(2) == 0 ? TCaretPos::cpBeginDoc : TCaretPos::cpEndDoc); break;
      // The start runs from 0 to 29 and the length from -10 to 19, so negative lengths and
      // positions past the end occur too.
      case 12: editor.SetSelStart(pick(30)); editor.SetSelLength(pick(30) - 10); break;
      case 13:
        // Plants references to a random element, or null in an empty document, so that later
        // removals and undos have something to let go of.
        editor.SetSelected(some);
        editor.SetCurrentError(some);
        editor.CheckWord().SetFrom(some, 0);
        editor.CheckWord().SetTo(editor.LastElement(), 0);
        break;
      case 14:
        // Clear comes about once in 800 operations (1 in 16, then 1 in 50), which leaves the
        // history time to grow in between.
        if (pick(50) == 0) editor.Clear();
        else if (pick(50) == 0) editor.ResetUndoRedo();
        else editor.SelectAll();
        break;
      case 15: editor.GotoTextEnd(); editor.GotoLineBegin(); break;
    }
    if (!undoOrRedo) {
      // No steps left means the history was dropped, and the record goes with it. A different
      // newest step or a changed count means that this operation opened a step, which began at the
      // document seen before it.
      if (!editor.CanUndo()) began.clear();
      else if (top() != topBefore || editor.UndoCount() != stepsBefore) began.push_back(before);
      // When the editor trims its oldest steps, the same number goes from the front: five entries
      // against three steps lose the first two.
      if (began.size() > static_cast<size_t>(editor.UndoCount()))
        began.erase(began.begin(), began.end() - editor.UndoCount());
    }
    // Checked after each operation, so a change that slipped past the undo steps is reported at
    // the operation that made it.
    ASSERT_EQ(editor.UncoveredChanges(), 0) << "step " << step;
    std::string problem;
    ASSERT_TRUE(editor.Check(&problem)) << "step " << step << ": " << problem;
  }
  // Takes the host away while both objects still exist.
  editor.AttachHost(nullptr);
}

}  // namespace
}  // namespace kest
