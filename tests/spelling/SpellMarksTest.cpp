// The marks a spell checker sets without an edit: the runs a mark cuts, no
// undo step, no change notification, and undo and redo steps that still
// give back their documents around the pieces.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/EngineDocument.h"

namespace kest::testing {
namespace {

class SpellMarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Editor.Font.Color = clBlack;
    Editor.Color = clNone;
  }
  void Load(const std::string& notation) {
    LoadWithCaret(Editor, notation);
    Editor.ResetUndoRedo();
    Editor.SetModified(false);
  }
  [[nodiscard]] std::string Show() const { return ShowWithCaret(Editor); }
  void ExpectSound() {
    std::string problem;
    EXPECT_TRUE(Editor.Check(&problem)) << problem;
    EXPECT_EQ(Editor.UncoveredChanges(), 0);
  }

  TTestEditor Editor;
};

struct TMarkCase {
  const char* Name;
  const char* Document;
  int First, FromChar, Last, ToChar;
  bool Error;
  const char* After;
  std::pair<int, int> End;
};

class MarkCases : public SpellMarksTest, public ::testing::WithParamInterface<TMarkCase> {};

TEST_P(MarkCases, MarkCutsTheRunsItChangesAndNothingElse) {
  const TMarkCase& c = GetParam();
  Load(c.Document);
  const int changes = Editor.Changes;
  EXPECT_EQ(Editor.MarkSpelling(c.First, c.FromChar, c.Last, c.ToChar, c.Error), c.End);
  EXPECT_EQ(Show(), c.After);
  // No edit: no undo step, no change notification, not modified.
  EXPECT_FALSE(Editor.CanUndo());
  EXPECT_EQ(Editor.Changes, changes);
  EXPECT_FALSE(Editor.Modified());
  ExpectSound();
}

INSTANTIATE_TEST_SUITE_P(
    Marks, MarkCases,
    ::testing::Values(
        TMarkCase{"WordInsideARun", "one teh two^", 0, 4, 0, 7, true, "one |{err}teh| two^", {1, 3}},
        TMarkCase{"CaretInTheRestFollowsItsCharacter", "one teh t^wo", 0, 4, 0, 7, true, "one |{err}teh| t^wo",
                  {1, 3}},
        TMarkCase{"WordOverTwoRunsKeepsTheirFormats", "{b}ab|c d^", 0, 0, 1, 1, true, "{b}{err}ab|{err}c| d^", {1, 1}},
        TMarkCase{"UnmarkingPartOfAMarkedRun", "{err}teh!^", 0, 3, 0, 4, false, "{err}teh|!^", {1, 1}},
        TMarkCase{"AWholeRunOnlyChangesItsMark", "{err}teh^", 0, 0, 0, 3, false, "teh^", {0, 3}},
        TMarkCase{"AlreadyAsAskedChangesNothing", "one |{err}teh^", 1, 0, 1, 3, true, "one |{err}teh^", {1, 3}},
        TMarkCase{"ARangeOverAnotherElementIsRefused", "ab|<tab>|cd^", 0, 0, 2, 2, true, "ab|<tab>|cd^", {2, 2}},
        TMarkCase{"AMergeFieldIsRefused", "{merge:Name}Nmae^", 0, 0, 0, 4, true, "{merge:Name}Nmae^", {0, 4}}),
    [](const ::testing::TestParamInfo<TMarkCase>& info) { return std::string(info.param.Name); });

TEST_F(SpellMarksTest, UndoAndRedoGiveBackTheirDocumentsWithTheMarksOutsideThem) {
  Load("teh one|\n|a|\n|b|\n|c^");
  Type(Editor, u"d");
  // The typing step covers the paragraphs around "c" only.
  Editor.MarkSpelling(0, 0, 0, 3, true);
  EXPECT_EQ(Show(), "{err}teh| one|\n|a|\n|b|\n|cd^");
  Editor.Undo();
  EXPECT_EQ(Show(), "{err}teh| one|\n|a|\n|b|\n|c^");
  Editor.Redo();
  EXPECT_EQ(Show(), "{err}teh| one|\n|a|\n|b|\n|cd^");
  ExpectSound();
}

TEST_F(SpellMarksTest, AMarkInsideAStepsRegionGoesWithItsUndo) {
  Load("a|\n|b^");
  Type(Editor, u" teh");
  Editor.MarkSpelling(2, 2, 2, 5, true);
  EXPECT_EQ(Show(), "a|\n|b |{err}teh^");
  Editor.Undo();
  EXPECT_EQ(Show(), "a|\n|b^");
  Editor.Redo();
  EXPECT_EQ(Show(), "a|\n|b |{err}teh^");
  ExpectSound();
}

TEST_F(SpellMarksTest, StepsThatChangedTheElementCountStillLineUpAfterAMark) {
  Load("a^|\n|b|\n|c|\n|d|\n|e teh");
  // Two steps before the mark, each adding elements.
  PressEnter(Editor);
  Type(Editor, u"x");
  Navigate(Editor);
  Editor.Caret().MoveTo(Editor.ElementAt(6), 1);
  PressEnter(Editor);
  Type(Editor, u"y");
  const std::string typed = Show();
  ASSERT_EQ(typed, "a|\n|x|\n|b|\n|c|\n|y^|\n|d|\n|e teh");
  Editor.MarkSpelling(12, 2, 12, 5, true);
  EXPECT_EQ(Show(), "a|\n|x|\n|b|\n|c|\n|y^|\n|d|\n|e |{err}teh");
  // Enter and the typing after it are steps of their own.
  Editor.Undo();
  Editor.Undo();
  EXPECT_EQ(Show(), "a|\n|x|\n|b|\n|c^|\n|d|\n|e |{err}teh");
  Editor.Undo();
  Editor.Undo();
  EXPECT_EQ(Show(), "a^|\n|b|\n|c|\n|d|\n|e |{err}teh");
  // A mark while redo steps wait: they still give back their documents.
  Editor.MarkSpelling(8, 0, 8, 1, true);
  EXPECT_EQ(Show(), "a^|\n|b|\n|c|\n|d|\n|{err}e| |{err}teh");
  // Redo puts the caret back where the undo found it.
  Editor.Redo();
  Editor.Redo();
  EXPECT_EQ(Show(), "a|\n|x|\n|b|\n|c^|\n|d|\n|{err}e| |{err}teh");
  Editor.Redo();
  Editor.Redo();
  EXPECT_EQ(Show(), "a|\n|x|\n|b|\n|c|\n|y^|\n|d|\n|{err}e| |{err}teh");
  ExpectSound();
}

}  // namespace
}  // namespace kest::testing
