// Find and replace: matches across runs, passing over the match at the
// caret, wrapping after a failed search, and ReplaceAll ending on every input.
#include <gtest/gtest.h>

#include "EditorTestFixture.h"

namespace kest::testing {
namespace {

class FindTest : public TEditTable {};
TEST_P(FindTest, GivesSelection) { RunRow(); }

// A match is selected with the caret at its front. A failed search clears away no text but moves
// the caret to the top of the document, as MatchingCaseMisses and NotAcrossParagraphs show. An
// empty search text fails too, yet leaves the caret where it was. Matches may span runs but not a
// line break.
INSTANTIATE_TEST_SUITE_P(
    Rows, FindTest,
    ::testing::Values(
        // A new editor has no successful search yet, so Find starts at the top.
        TEditCase{"FirstFindStartsAtTop", "abc a^bc", [](TTestEditor& e) { EXPECT_TRUE(e.Find(u"ab", true)); },
                  "[^ab]c abc"},
        TEditCase{"IgnoringCase", "x AbC", [](TTestEditor& e) { EXPECT_TRUE(e.Find(u"abc", false)); }, "x [^AbC]"},
        TEditCase{"MatchingCaseMisses", "x AbC^", [](TTestEditor& e) { EXPECT_FALSE(e.Find(u"abc", true)); }, "^x AbC"},
        TEditCase{"AcrossRuns", "{b}hel|lo^ you", [](TTestEditor& e) { EXPECT_TRUE(e.Find(u"llo y", true)); },
                  "{b}he[^l|lo y]ou"},
        TEditCase{"NotAcrossParagraphs", "ab^|\n|cd", [](TTestEditor& e) { EXPECT_FALSE(e.Find(u"bc", true)); },
                  "^ab|\n|cd"},
        TEditCase{"InLaterParagraph", "ab^|\n|xcd", [](TTestEditor& e) { EXPECT_TRUE(e.Find(u"cd", true)); },
                  "ab|\n|x[^cd]"},
        TEditCase{"EmptyTextFindsNothing", "ab^", [](TTestEditor& e) { EXPECT_FALSE(e.Find(u"", true)); }, "ab^"},
        TEditCase{"FindFirstFromTop", "ab a^b", [](TTestEditor& e) { EXPECT_TRUE(e.FindFirst(u"ab", true)); },
                  "[^ab] ab"}),
    RowName);

TEST_F(TEditingTest, EmptyDocumentFindsNothing) {
  EXPECT_FALSE(Editor.Find(u"a", true));
  EXPECT_FALSE(Editor.FindFirst(u"a", true));
  EXPECT_FALSE(Editor.Replace(u"a", u"b", true));
  EXPECT_FALSE(Editor.ReplaceAll(u"a", u"b", true));
}

// The matches in "banana" stand at 1, 3 and 5. Because the caret is left in front of each match, a
// search that began exactly at the caret would find the same one again and never advance.
TEST_F(TEditingTest, FindPassesOverMatchAtCaretThenFailsThenWraps) {
  Load("banana");
  ASSERT_TRUE(Editor.Find(u"a", true));
  EXPECT_EQ(Show(), "b[^a]nana");
  EXPECT_TRUE(Editor.LastResult());
  // The caret stands right before the a just found: the next one is found.
  ASSERT_TRUE(Editor.Find(u"a", true));
  EXPECT_EQ(Show(), "ban[^a]na");
  ASSERT_TRUE(Editor.Find(u"a", true));
  EXPECT_EQ(Show(), "banan[^a]");
  EXPECT_FALSE(Editor.Find(u"a", true));
  EXPECT_FALSE(Editor.LastResult());
  // After the failure the search starts again from the top.
  ASSERT_TRUE(Editor.Find(u"a", true));
  EXPECT_EQ(Show(), "b[^a]nana");
}

TEST_F(TEditingTest, FindAtTheDocumentEndWrapsAndFindsTheFirstCharacter) {
  Load("abc ab");
  ASSERT_TRUE(Editor.Find(u"ab", true));
  ASSERT_TRUE(Editor.Find(u"ab", true));
  EXPECT_EQ(Show(), "abc [^ab]");
  // The last search succeeded, so Find() would go on from the caret, but nothing follows the
  // document's end. It wraps, and the match at index 0 must not be passed over as if it were the
  // one at the caret.
  Editor.SetCaret(TCaretPos::cpEndDoc);
  ASSERT_TRUE(Editor.Find(u"ab", true));
  EXPECT_EQ(Show(), "[^ab]c ab");
}

// FindNext() takes text and case handling from the FindFirst() call. Its second failure matters:
// unlike Find(), it does not start again from the top after a failed search.
TEST_F(TEditingTest, FindNextGoesOnWithoutWrapping) {
  Load("xAx ax^");
  ASSERT_TRUE(Editor.FindFirst(u"a", false));
  EXPECT_EQ(Show(), "x[^A]x ax");
  ASSERT_TRUE(Editor.FindNext());
  EXPECT_EQ(Show(), "xAx [^a]x");
  EXPECT_FALSE(Editor.FindNext());
  EXPECT_FALSE(Editor.FindNext());
  EXPECT_EQ(Editor.FindText(), u"a");
  EXPECT_FALSE(Editor.FindMatchCase());
}

class ReplaceTest : public TEditTable {};
TEST_P(ReplaceTest, GivesDocument) { RunRow(); }

// A match inside a run leaves the replacement selected with the caret behind it. When the match is
// a run's whole text, the run keeps its format and nothing stays selected. For a match over two
// runs the first keeps only what precedes the match: "ahel" becomes "a" and "lo!" becomes "bye!",
// not bold.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReplaceTest,
    ::testing::Values(
        TEditCase{"IgnoringCase", "x ABC y", [](TTestEditor& e) { EXPECT_TRUE(e.Replace(u"abc", u"de", false)); },
                  "x [de^] y"},
        TEditCase{"WholeRunTakesReplacement", "{b}foo|bar",
                  [](TTestEditor& e) { EXPECT_TRUE(e.Replace(u"foo", u"baz", true)); }, "{b}baz^|bar"},
        // The replacement goes into the run the match ended in, at its start.
        TEditCase{"AcrossRuns", "{b}ahel|lo!", [](TTestEditor& e) { EXPECT_TRUE(e.Replace(u"hello", u"bye", true)); },
                  "{b}a|[bye^]!"},
        TEditCase{"EmptyReplacementDeletes", "abcd",
                  [](TTestEditor& e) { EXPECT_TRUE(e.Replace(u"bc", u"", true)); }, "a^d"},
        TEditCase{"ReplaceFirstFromTop", "ab ab^",
                  [](TTestEditor& e) { EXPECT_TRUE(e.ReplaceFirst(u"ab", u"x", true)); }, "[x^] ab"},
        TEditCase{"ReplaceNextWithLastSearch", "ab ab ab",
                  [](TTestEditor& e) {
                    EXPECT_TRUE(e.ReplaceFirst(u"ab", u"x", true));
                    // ReplaceNext() gets no arguments, so text, replacement and case handling come
                    // from the ReplaceFirst() call before it.
                    EXPECT_TRUE(e.ReplaceNext());
                  },
                  "x [x^] ab"}),
    RowName);

// One ReplaceAll() call. Result is true when at least one match was replaced, and After describes
// the content without caret or selection.
struct TReplaceAllCase {
  const char* Name;
  std::string Before;
  std::u16string Text;
  std::u16string Replacement;
  bool MatchCase;
  bool Result;
  std::string After;
};
void PrintTo(const TReplaceAllCase& row, std::ostream* os) { *os << row.Name; }

class ReplaceAllTest : public TEditingTest, public ::testing::WithParamInterface<TReplaceAllCase> {};

TEST_P(ReplaceAllTest, EndsWithEveryMatchReplaced) {
  const TReplaceAllCase& row = GetParam();
  Load(row.Before);
  EXPECT_EQ(Editor.ReplaceAll(row.Text, row.Replacement, row.MatchCase), row.Result);
  EXPECT_EQ(Describe(Editor.Context().Content), row.After);
}

// The search goes on behind each replacement. That is what makes "a" to "aa" end: three matches
// turn "banana" into "baanaanaa". It also means results are not searched again: "aaaaa" gives two
// matches and a remaining letter, "aaa", which still holds "aa". Runs that lose all their text
// stay as empty runs with their format.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReplaceAllTest,
    ::testing::Values(TReplaceAllCase{"Simple", "x x x", u"x", u"y", true, true, "y y y"},
                      TReplaceAllCase{"NoMatch", "a b c", u"x", u"y", true, false, "a b c"},
                      TReplaceAllCase{"ReplacementHoldsText", "banana", u"a", u"aa", true, true, "baanaanaa"},
                      TReplaceAllCase{"ReplacementHoldsTextIgnoringCase", "aAa", u"a", u"Aa", false, true, "AaAaAa"},
                      TReplaceAllCase{"EmptyReplacement", "banana", u"a", u"", true, true, "bnn"},
                      TReplaceAllCase{"EmptyText", "banana", u"", u"x", true, false, "banana"},
                      TReplaceAllCase{"NoOverlap", "aaaaa", u"aa", u"a", true, true, "aaa"},
                      TReplaceAllCase{"WholeRunsEmptied", "{b}x|y|{b}x", u"x", u"", true, true, "{b}|y|{b}"},
                      TReplaceAllCase{"AcrossRunsAndParagraphs", "{b}ab|cx|\n|abc", u"bc", u"-", true, true,
                                      "{b}a|-x|\n|a-"}),
    [](const ::testing::TestParamInfo<TReplaceAllCase>& info) { return std::string(info.param.Name); });

// Both paragraphs end up as an empty run beside the line break, which itself stays. The second
// call has to end on a document made of empty runs.
TEST_F(TEditingTest, ReplaceAllOverEverythingLeavesASoundDocument) {
  Load("ab|\n|ab");
  EXPECT_TRUE(Editor.ReplaceAll(u"ab", u"", true));
  EXPECT_EQ(Describe(Editor.Context().Content), "{}|\n|{}");
  EXPECT_FALSE(Editor.ReplaceAll(u"ab", u"", true));
}

}  // namespace
}  // namespace kest::testing
