// Word cutting: words carry their trailing space, runs of spaces are words
// of their own, and resuming skips by word count.
#include <gtest/gtest.h>

#include "editor/layout/Words.h"

namespace kest {
namespace {

TEST(WordsTest, NextWordCarriesTheTrailingSpaceAndSpacesAreWords) {
  std::u16string text = u"ab  c-d\u00A0e";
  EXPECT_EQ(NextWord(text), u"ab ");
  EXPECT_EQ(NextWord(text), u" ");
  EXPECT_EQ(NextWord(text), u"c-d\u00A0e") << "hyphens and no-break spaces do not break";
  EXPECT_EQ(text, u"");
  EXPECT_EQ(NextWord(text), u"");
}

TEST(WordsTest, SkipWordsCountsSpacesAndRunsOutToAnEmptyRest) {
  EXPECT_EQ(SkipWords(u"ab cd ef", 0).Rest, u"ab cd ef");
  const TSkippedWords two = SkipWords(u"ab cd ef", 2);
  EXPECT_EQ(two.Rest, u"ef");
  EXPECT_EQ(two.Skipped, 6);
  EXPECT_EQ(SkipWords(u"a   b", 3).Rest, u"b");
  const TSkippedWords past = SkipWords(u"ab cd", 5);
  EXPECT_EQ(past.Rest, u"");
  EXPECT_EQ(past.Skipped, 5);
}

}  // namespace
}  // namespace kest
