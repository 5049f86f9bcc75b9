// Spell checking: stepping word by word over a short text, marking the word
// stepped to, and walking, ignoring and correcting the error marks.
#include <gtest/gtest.h>

#include <vector>

#include "EditorTestFixture.h"

namespace kest::testing {
namespace {

// Steps through the words of a loaded document and checks what is found, marked and corrected.
// CheckFirstWord starts the walk, CheckNextWord goes on from there and an empty string ends it;
// CheckWord then holds the range of the word stepped to. Error marks sit on elements, so a word
// over two runs carries two. SelectError picks a mark for the calls that correct or ignore the
// selected one. The word list stops at 50, so a walk without end fails the comparison instead of
// hanging.
std::vector<std::u16string> AllWords(TTestEditor& editor) {
  std::vector<std::u16string> words;
  for (std::u16string w = editor.CheckFirstWord(); !w.empty() && words.size() < 50; w = editor.CheckNextWord())
    words.push_back(w);
  return words;
}

TEST_F(TEditingTest, CheckWordsStepsOverDelimitersRunsAndParagraphs) {
  // The hyphen parts "two" from "three", while "fo" and "ur!" join to "four": a change of look
  // inside a paragraph does not end a word.
  Load("\"One, two-three\"|\n|<pic:5x5>|{b}fo|ur!| five?|\n|");
  EXPECT_EQ(AllWords(Editor), (std::vector<std::u16string>{u"One", u"two", u"three", u"four", u"five"}));
  // At the end stepping on keeps answering no word.
  EXPECT_EQ(Editor.CheckNextWord(), u"");
  EXPECT_EQ(Editor.CheckNextWord(), u"");
  // Starting again gives the first word.
  EXPECT_EQ(Editor.CheckFirstWord(), u"One");
}

TEST_F(TEditingTest, CheckWordRangeSpansTheRunsOfTheWord) {
  Load("ab, |{b}c|d e");
  EXPECT_EQ(Editor.CheckFirstWord(), u"ab");
  EXPECT_EQ(Editor.CheckNextWord(), u"cd");
  const TSelection& range = Editor.CheckWord();
  EXPECT_EQ(range.FromElement(), Editor.ElementAt(1));
  EXPECT_EQ(range.FromChar(), 0);
  // The end is exclusive: offset 1 in "d e" lies just behind the "d".
  EXPECT_EQ(range.ToElement(), Editor.ElementAt(2));
  EXPECT_EQ(range.ToChar(), 1);
}

TEST_F(TEditingTest, CheckWordsOfAnEmptyDocument) { EXPECT_EQ(Editor.CheckFirstWord(), u""); }

TEST_F(TEditingTest, SpellCheckerMarksTheWordItSteppedTo) {
  Load("^good |{b}ba|dd word");
  ASSERT_EQ(Editor.CheckFirstWord(), u"good");
  ASSERT_EQ(Editor.CheckNextWord(), u"badd");
  // SetSelectionError works on the selection, so the range of the word is copied there first.
  Editor.Selection().Assign(Editor.CheckWord());
  const int undoSteps = Editor.UndoCount();
  Editor.SetSelectionError(true);
  EXPECT_EQ(Describe(Editor.Context().Content), "good |{b}{err}ba|{err}dd| word");
  EXPECT_EQ(Editor.ErrorCount(), 2);
  EXPECT_EQ(Editor.UndoCount(), undoSteps + 1);
  // Marking split "dd word" into two elements, and the walk must still go on behind the marked
  // word.
  ASSERT_EQ(Editor.CheckNextWord(), u"word");
}

TEST_F(TEditingTest, SetSelectionErrorWithoutSelectionDoesNothing) {
  Load("ab^c");
  Editor.SetSelectionError(true);
  EXPECT_EQ(Editor.ErrorCount(), 0);
  EXPECT_EQ(Editor.UndoCount(), 0);
}

TEST_F(TEditingTest, SelectErrorWalksTheMarksInBothDirections) {
  Load("{err}aa| |{err}bb|\n|{err}cc");
  TREElement* aa = Editor.ElementAt(0);
  TREElement* bb = Editor.ElementAt(2);
  TREElement* cc = Editor.ElementAt(4);
  EXPECT_EQ(Editor.SelectError(TErrorSelection::esNext), aa);
  EXPECT_EQ(Editor.SelectError(TErrorSelection::esNext), bb);
  EXPECT_EQ(Show(), "{err}aa| |{err}[bb]|\n|{err}cc");
  EXPECT_EQ(Editor.SelectError(TErrorSelection::esNext), cc);
  // Running past the last mark answers null and clears the selection; esUndo then returns to cc.
  EXPECT_EQ(Editor.SelectError(TErrorSelection::esNext), nullptr);
  EXPECT_FALSE(Editor.HasSelection());
  EXPECT_EQ(Editor.SelectError(TErrorSelection::esUndo), cc);
  EXPECT_EQ(Editor.SelectError(TErrorSelection::esPrevious), bb);
  EXPECT_EQ(Editor.SelectError(TErrorSelection::esPrevious), aa);
  EXPECT_EQ(Editor.SelectError(TErrorSelection::esPrevious), nullptr);
  EXPECT_EQ(Editor.SelectError(TErrorSelection::esLast), cc);
  EXPECT_EQ(Editor.SelectError(TErrorSelection::esFirst), aa);
}

TEST_F(TEditingTest, IgnoringAndCorrectingErrors) {
  Load("{err}teh| |{err}cat| |{err}teh| |{err}dgo");
  EXPECT_EQ(Editor.ErrorCount(), 4);
  Editor.IgnoreAllErrors(u"cat");
  EXPECT_EQ(Editor.ErrorCount(), 3);
  Editor.CorrectAllErrors(u"teh", u"the");
  // Unmarked runs stay separate elements here, whereas ClearErrors joins those of equal look.
  EXPECT_EQ(Describe(Editor.Context().Content), "the| |cat| |the| |{err}dgo");
  ASSERT_NE(Editor.SelectError(TErrorSelection::esFirst), nullptr);
  Editor.CorrectSelectedError(u"dog");
  EXPECT_EQ(Describe(Editor.Context().Content), "the| |cat| |the| |dog");
  EXPECT_EQ(Editor.ErrorCount(), 0);
}

TEST_F(TEditingTest, CorrectingAShorterWordKeepsSelectionInsideIt) {
  Load("a |{err}abcdef");
  ASSERT_NE(Editor.SelectError(TErrorSelection::esFirst), nullptr);
  // The selection reached offset 6 of "abcdef"; with two characters left it must end at 2.
  Editor.CorrectSelectedError(u"ab");
  EXPECT_EQ(Show(), "a |[ab]");
}

TEST_F(TEditingTest, IgnoreSelectedErrorUnmarksOnlyTheCurrentOne) {
  Load("{err}x| |{err}x");
  Editor.SelectError(TErrorSelection::esLast);
  // The word passed is not the element's text, yet the selected mark goes and the text stays.
  Editor.IgnoreSelectedError(u"ignored");
  EXPECT_EQ(Describe(Editor.Context().Content), "{err}x| |x");
}

TEST_F(TEditingTest, ClearErrorsUnmarksAndMergesRuns) {
  Load("a|{err}b|c| |{b}{err}d");
  Editor.ClearErrors();
  EXPECT_EQ(Describe(Editor.Context().Content), "abc |{b}d");
  EXPECT_EQ(Editor.ErrorCount(), 0);
}

}  // namespace
}  // namespace kest::testing
