// Word cutting: words carry their trailing space, runs of spaces are words
// of their own, and resuming skips by word count.
#include <gtest/gtest.h>

#include "editor/engine/Words.h"

namespace kest {
namespace {

// Checks that text is cut into the same words whether they are taken off the front of a string,
// skipped by count, or walked by position. NextWord shortens the string it is given, while the
// walker moves an offset, from which a later walk can resume.
TEST(WordsTest, NextWordCarriesTheTrailingSpaceAndSpacesAreWords) {
  std::u16string text = u"ab  c-d\u00A0e";
  EXPECT_EQ(NextWord(text), u"ab ");
  EXPECT_EQ(NextWord(text), u" ");
  EXPECT_EQ(NextWord(text), u"c-d\u00A0e") << "hyphens and no-break spaces do not break";
  EXPECT_EQ(text, u"");
  EXPECT_EQ(NextWord(text), u"");
}

TEST(WordsTest, SkipWordsOffsetCountsSpacesAndRunsOutAtTheEnd) {
  EXPECT_EQ(SkipWordsOffset(u"ab cd ef", 0), 0u);
  EXPECT_EQ(SkipWordsOffset(u"ab cd ef", 2), 6u);
  // The words are "a ", " " and " ", so 2 + 1 + 1 = 4.
  EXPECT_EQ(SkipWordsOffset(u"a   b", 3), 4u);
  EXPECT_EQ(SkipWordsOffset(u"ab cd", 5), 5u);
}

TEST(WordsTest, WalkerCutsTheSameWordsAsNextWordAndResumesAtAnOffset) {
  const std::u16string text = u"ab  c-d\u00A0e";
  std::u16string rest = text;
  TWordWalker walker(text);
  while (!rest.empty()) {
    const size_t before = walker.Position();
    EXPECT_EQ(walker.Next(), NextWord(rest));
    // What lies after the walker must equal what NextWord left over.
    EXPECT_EQ(text.substr(walker.Position()), rest) << "after the word at " << before;
  }
  EXPECT_TRUE(walker.AtEnd());
  EXPECT_EQ(walker.Next(), u"");
  TWordWalker resumed(text, SkipWordsOffset(text, 2));
  EXPECT_EQ(resumed.Next(), u"c-d\u00A0e");
  // A start beyond the text counts as its end.
  EXPECT_TRUE(TWordWalker(text, 99).AtEnd());
}

}  // namespace
}  // namespace kest
