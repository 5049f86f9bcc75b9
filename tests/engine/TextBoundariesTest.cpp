// The editor's questions to the segmentation interface: where Backspace
// starts, where word moves stop, and how layout cuts lines in scripts
// written with and without spaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/engine/LineSegments.h"
#include "editor/engine/TextBoundaries.h"

namespace kest {
namespace {

// Asks the boundary functions for offsets in short texts and compares them with offsets counted by
// hand. All offsets are in UTF-16 units, so an emoji outside the basic plane takes two. The line
// tests collect the pieces of a text by calling Next until AtEnd, each copied into a string of its
// own.
std::vector<std::u16string> Pieces(std::u16string_view text) {
  TLineSegmentWalker walker(text);
  std::vector<std::u16string> pieces;
  while (!walker.AtEnd()) pieces.emplace_back(walker.Next());
  return pieces;
}

TEST(TextBoundariesTest, BackspaceTakesAMarkFirstAndEveryOtherClusterWhole) {
  struct {
    const char* Name;
    std::u16string Text;
    // Where the deletion starts when the caret is at the end of Text. In "xe" plus accent the
    // units are x 0, e 1, accent 2, so 2 removes the accent alone.
    size_t Start;
  } cases[] = {
      {"letter and combining acute: the accent", u"xe\u0301", 2},
      {"two marks: the last", u"e\u0301\u0323", 2},
      {"family emoji with joiners: whole", u"a\U0001F469\u200D\U0001F469\u200D\U0001F467", 1},
      {"flag of two regional indicators: whole", u"a\U0001F1E9\U0001F1EA", 1},
      {"emoji with skin tone: whole", u"\U0001F44D\U0001F3FD", 0},
      {"emoji presentation selector: whole", u"a\u2764\uFE0F", 1},
      {"Hangul syllable of jamo: whole", u"\u1100\u1161\u11A8", 0},
      {"Devanagari vowel sign: the sign", u"\u0915\u093F", 1},
      {"CR LF: both", u"a\r\n", 1},
      {"plain letter", u"ab", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(BackspaceStart(c.Text, c.Text.size()), c.Start) << c.Name;
  EXPECT_EQ(BackspaceStart(u"", 0), 0u);
}

TEST(TextBoundariesTest, ArrowsStepOverWholeClusters) {
  // The e and its accent fill units 0 and 1, the flag 2 to 5, and x is at 6.
  const std::u16string text = u"e\u0301\U0001F1E9\U0001F1EAx";
  EXPECT_EQ(NextGraphemeBoundary(text, 0), 2u);
  EXPECT_EQ(NextGraphemeBoundary(text, 2), 6u);
  EXPECT_EQ(PreviousGraphemeBoundary(text, 6), 2u);
  EXPECT_EQ(GraphemeStartAtOrBefore(text, 4), 2u) << "inside the flag";
  EXPECT_EQ(NextGraphemeBoundary(text, text.size()), text.size());
  EXPECT_EQ(PreviousGraphemeBoundary(text, 0), 0u);
}

TEST(TextBoundariesTest, WordMovesStopAtWordStartsInEveryScript) {
  const std::u16string mixed = u"\u6211\u4EEC\u7684\u7F16\u8F91\u5668 next, word";
  // The dictionary cuts the Chinese run into words; Ctrl+Right visits each.
  std::vector<size_t> stops;
  // Each stop is where the next search starts, so the loop ends only if every call moves forward
  // until it reaches the size.
  for (size_t at = 0; at < mixed.size();) stops.push_back(at = NextWordStart(mixed, at));
  // One stop inside the Chinese run, then 7, 13 and the end at 17 make four. The later checks
  // count from the back because the number of Chinese words is up to the dictionary.
  ASSERT_GE(stops.size(), 4u);
  EXPECT_LT(stops[0], 6u) << "the Chinese run is more than one word";
  EXPECT_EQ(stops[stops.size() - 3], 7u) << "next";
  EXPECT_EQ(stops[stops.size() - 2], 13u) << "word, past the comma and space";
  EXPECT_EQ(stops.back(), mixed.size());
  EXPECT_EQ(PreviousWordStart(mixed, 13), 7u);
  EXPECT_EQ(PreviousWordStart(u"don't stop", 10), 6u);
  EXPECT_EQ(PreviousWordStart(u"don't stop", 6), 0u) << "an apostrophe stays inside the word";
  EXPECT_TRUE(StartsWithWord(u"abc "));
  EXPECT_FALSE(StartsWithWord(u" abc"));
  EXPECT_TRUE(EndsWithWord(u" abc"));
  EXPECT_FALSE(EndsWithWord(u"abc."));
}

TEST(TextBoundariesTest, LinePiecesBreakBetweenIdeographsAndAtThaiWords) {
  // Trailing spaces belong to the piece before the break, and a comma or full stop between letters
  // gives no break.
  EXPECT_EQ(Pieces(u"ab  cd,e.f"), (std::vector<std::u16string>{u"ab  ", u"cd,e.f"}));
  EXPECT_EQ(Pieces(u"\u6211\u4EEC\u3002\u4F60"),
            (std::vector<std::u16string>{u"\u6211", u"\u4EEC\u3002", u"\u4F60"}))
      << "no break before the ideographic full stop";
  // "ภาษาไทย" (Thai language): the dictionary finds two words.
  EXPECT_EQ(Pieces(u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22").size(), 2u);
  EXPECT_EQ(Pieces(u"well-known"), (std::vector<std::u16string>{u"well-", u"known"}));
  EXPECT_EQ(Pieces(u"https://example.org/a"), (std::vector<std::u16string>{u"https://", u"example.org/", u"a"}))
      << "a URL breaks after its slashes only";
  EXPECT_EQ(Pieces(u"Donaudampfschifffahrt").size(), 1u) << "a word with no opportunity stays whole";
  const std::u16string text = u"one two three";
  // Skipping "one " and "two " gives offset 8, and the walker starts there in the same full text.
  TLineSegmentWalker resumed(text, SkipLineSegmentsOffset(text, 2));
  EXPECT_EQ(resumed.Next(), u"three");
  EXPECT_EQ(VisibleLength(u"two  "), 3u);
}

}  // namespace
}  // namespace kest
