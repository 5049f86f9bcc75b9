// UTF-8 and UTF-16 conversion at the editor's edges.
#include <gtest/gtest.h>

#include "editor/platform/Utf.h"

namespace kest {
namespace {

// Checks conversion between UTF-8 and UTF-16 for characters of one to four bytes and for malformed
// input, which is replaced and not rejected.
TEST(Utf, RoundTripsEveryPlane) {
  const std::u16string text = u"a\u00e9\u20ac\U0001F600z";
  EXPECT_EQ(ToUtf8(text), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
}

TEST(Utf, BadInputBecomesReplacementCharacters) {
  struct Row {
    std::string in;
    std::u16string out;
  };
  // In these rows every byte of a bad sequence gives its own U+FFFD, so the cut-off "\xE2\x82"
  // gives two.
  for (const Row& row : {Row{"\xFF", u"\uFFFD"}, Row{"a\xC3", u"a\uFFFD"}, Row{"\xE2\x82", u"\uFFFD\uFFFD"},
                         Row{"\xC0\xAF", u"\uFFFD\uFFFD"}, Row{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                         Row{"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}}) {
    EXPECT_EQ(FromUtf8(row.in), row.out);
  }
  // A lone surrogate becomes U+FFFD, written as three bytes.
  EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace kest
