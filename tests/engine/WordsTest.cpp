// The word at a position: separators and spaces bound it, it spans runs but
// no other element; selecting it and replacing it.
#include <gtest/gtest.h>

#include "EditorTestFixture.h"

namespace kest::testing {
namespace {

// Checks how the word around the caret is found, selected and replaced. Each table row loads a
// document with the caret marked by ^, asks for the word and the caret's offset in it, and
// compares both. The single tests then select or replace words and compare the notation read back.
// Where the caret touches no word, the result is an empty string, with offset 0 in the table.
struct TWordCase {
  const char* Name;
  std::string Document;
  bool SpaceOnly;
  std::u16string Word;
  int Index;  // the caret's offset inside the word
};
void PrintTo(const TWordCase& row, std::ostream* os) { *os << row.Name; }

class WordAtCaretTest : public TEditingTest, public ::testing::WithParamInterface<TWordCase> {};

TEST_P(WordAtCaretTest, FindsWordAndOffset) {
  const TWordCase& row = GetParam();
  Load(row.Document);
  std::u16string word;
  // No row expects -1, so a call that leaves the offset unset fails the test.
  int index = -1;
  Editor.GetWordAndIndexAtCaret(word, index, row.SpaceOnly);
  EXPECT_EQ(word, row.Word);
  EXPECT_EQ(index, row.Index);
  // WordAtCaret takes no space-only flag, so it is comparable only in rows that use the ordinary
  // separators.
  if (!row.SpaceOnly) {
    EXPECT_EQ(Editor.WordAtCaret(), row.Word);
  }
}

// Offsets count from the word's start across runs: in "{b}hel|l^o" three letters of the first run
// and one of the second give 4. With SpaceOnly the comma counts too, so "foo,b^ar" gives 5.
INSTANTIATE_TEST_SUITE_P(
    Rows, WordAtCaretTest,
    ::testing::Values(TWordCase{"InsideWord", "fo^o, bar", false, u"foo", 2},
                      TWordCase{"RightAfterComma", "foo,^ bar", false, u"", 0},
                      TWordCase{"AtWordStart", "foo ^bar", false, u"bar", 0},
                      TWordCase{"AtWordEnd", "foo bar^", false, u"bar", 3},
                      TWordCase{"BracketsSeparate", "(a^b)", false, u"ab", 1},
                      TWordCase{"ColonSeparatesAsUnicodeWordsDo", "see: htt^p://x", false, u"http", 3},
                      TWordCase{"ApostropheStaysInside", "don^'t", false, u"don't", 3},
                      TWordCase{"ChineseByDictionaryWords", "\u6211\u4EEC\u7684\u7F16^\u8F91\u5668", false,
                                u"\u7F16\u8F91", 1},
                      TWordCase{"ThaiByDictionaryWords", "\u0E20\u0E32^\u0E29\u0E32\u0E44\u0E17\u0E22", false,
                                u"\u0E20\u0E32\u0E29\u0E32", 2},
                      TWordCase{"SpaceOnlyKeepsComma", "a foo,b^ar c", true, u"foo,bar", 5},
                      TWordCase{"HalfBoldFromFirstRun", "{b}h^el|lo", false, u"hello", 1},
                      TWordCase{"HalfBoldFromSecondRun", "{b}hel|l^o", false, u"hello", 4},
                      TWordCase{"AcrossThreeRuns", "a|{b}b|c^", false, u"abc", 3},
                      TWordCase{"RunStartingWithSeparatorEndsWord", "ab|^,cd", false, u"", 0},
                      TWordCase{"NotAcrossLineBreak", "ab|\n|^cd", false, u"cd", 0},
                      TWordCase{"BeforeLineBreakTakesRunBefore", "ab|^\n|cd", false, u"ab", 2},
                      TWordCase{"AfterPictureTakesRunAfter", "ab|<pic:5x5>^|cd", false, u"cd", 0},
                      TWordCase{"BetweenPicturesNoWord", "<pic:5x5>^|<pic:5x5>", false, u"", 0}),
    [](const ::testing::TestParamInfo<TWordCase>& info) { return std::string(info.param.Name); });

TEST_F(TEditingTest, WithoutCaretThereIsNoWord) {
  EXPECT_EQ(Editor.WordAtCaret(), u"");
  EXPECT_EQ(Editor.SelectWordAtCaret(), u"");
}

TEST_F(TEditingTest, SelectWordAtCaretSelectsAcrossRunsAndPutsCaretAtEnd) {
  Load("x |{b}he^l|lo, y");
  EXPECT_EQ(Editor.SelectWordAtCaret(), u"hello");
  EXPECT_EQ(Show(), "x |{b}[hel|lo^], y");
}

TEST_F(TEditingTest, UpdateWordAndIndexAtCaretReplacesTheWord) {
  Load("one tw^o three");
  // The word "two" goes as a whole, and index 1 puts the caret after the first character of the
  // new text.
  Editor.UpdateWordAndIndexAtCaret(u"2", 1, false);
  EXPECT_EQ(Show(), "one 2^ three");
}

TEST_F(TEditingTest, UpdateWordAndIndexAtCaretKeepsCaretInsideTheText) {
  // ReplaceWordAt asks for the place one past the text; at the end of a run
  // there is no such place.
  Load("teh");
  Editor.ReplaceWordAt(Editor.ElementAt(0), 3, u"the");
  EXPECT_EQ(Show(), "the^");
}

TEST_F(TEditingTest, UpdateWordAndIndexAtCaretWithLinesInsertsParagraphs) {
  Load("a x^y b");
  // The carriage return becomes a break element, and the text on both sides of the old word stays
  // in runs of its own.
  Editor.UpdateWordAndIndexAtCaret(u"1\r2", 0, false);
  EXPECT_EQ(Describe(Editor.Context().Content), "a |1|\n|2| b");
}

TEST_F(TEditingTest, UpdateWordAndIndexAtCaretBesideAPicture) {
  Load("<pic:5x5>^");
  // The caret stands in no text run here, so the word gets a new run after the picture.
  Editor.UpdateWordAndIndexAtCaret(u"w", 0, false);
  EXPECT_EQ(Show(), "<pic:5x5>|w^");
}

}  // namespace
}  // namespace kest::testing
