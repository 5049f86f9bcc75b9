// Addresses becoming links: while typing, when text is inserted, and over
// the whole document.
#include <gtest/gtest.h>

#include "EditorTestFixture.h"

namespace kest::testing {
namespace {

// Checks address recognition at three levels: predicates on bare strings, the editor turning typed
// or inserted text into links, and DetectURLs over a loaded document. The later tests act on the
// editor and compare the notation read back from it, so run boundaries, link targets and, with
// Show, the caret are part of the expected string. Setting URLAuto to uOff must leave plain text,
// both for typing and for DetectURLs.
TEST(UrlTest, AddressesAndCharacterClasses) {
  TTestEditor editor;
  EXPECT_TRUE(editor.IsURL(u"see http://x"));
  EXPECT_TRUE(editor.IsURL(u"mailto:me@example.org"));
  // One slash after the colon is not enough, and "mailto:" counts in lower case but not in
  // capitals.
  EXPECT_FALSE(editor.IsURL(u"http:/x"));
  EXPECT_FALSE(editor.IsURL(u"MAILTO:me"));
  EXPECT_TRUE(TKestRichEditorBase::IsWordDelimiter(u"?"));
  EXPECT_FALSE(TKestRichEditorBase::IsWordDelimiter(u"("));
  EXPECT_FALSE(TKestRichEditorBase::IsWordDelimiter(u"  "));
  EXPECT_TRUE(editor.IsWordSeparator(u"("));
  EXPECT_FALSE(editor.IsWordSeparator(u":"));
  EXPECT_FALSE(editor.IsWordSeparator(u""));
}

TEST_F(TEditingTest, TypedAddressBecomesALinkThatATypedSpaceEnds) {
  Load("A ^");
  TypeKeys(Editor, u"see http://x.org b");
  // The typed link carries "#" as its target while its text holds the address; the space goes into
  // the plain run after it.
  EXPECT_EQ(Show(), "A see |{url:#}http://x.org| b^");
}

TEST_F(TEditingTest, TypedAddressStaysTextWhenRecognitionIsOff) {
  Editor.URLAuto = TURLAuto::uOff;
  Load("A ^");
  TypeKeys(Editor, u"http://x.org b");
  EXPECT_EQ(Show(), "A http://x.org b^");
}

TEST_F(TEditingTest, InsertedTextGivesEachAddressItsOwnLinkRun) {
  Editor.InsertText(u"go http://a.b now");
  // Runs made without a run before them get size 8 for the unsized typing font.
  EXPECT_EQ(Describe(Editor.Context().Content), "{size:8}go |{url:http://a.b }{size:8}http://a.b |{size:8}now");
}

struct TDetectCase {
  const char* Name;
  std::string Before;
  std::string After;
};
void PrintTo(const TDetectCase& row, std::ostream* os) { *os << row.Name; }

class DetectURLsTest : public TEditingTest, public ::testing::WithParamInterface<TDetectCase> {};

TEST_P(DetectURLsTest, GivesDocument) {
  const TDetectCase& row = GetParam();
  Load(row.Before);
  Editor.DetectURLs();
  EXPECT_EQ(Show(), row.After);
}

// In the expected strings {} is an empty run without attributes: an address that reaches the end
// of its run leaves one behind it. A run that is the document's last element stays whole, which is
// why the other rows end in a break.
INSTANTIATE_TEST_SUITE_P(
    Rows, DetectURLsTest,
    ::testing::Values(
        TDetectCase{"WordAddressWord", "a http://x.org b|\n", "a |{url:http://x.org}http://x.org| b|\n"},
        TDetectCase{"LastElementIsNeverSplit", "a http://x.org b", "a http://x.org b"},
        TDetectCase{"AddressAtRunEnd", "mail mailto:me@x.org|\n", "mail |{url:mailto:me@x.org}mailto:me@x.org|{}|\n"},
        TDetectCase{"TwoAddressesAndSpaces", "http://a  http://b c|\n",
                    "{url:http://a}http://a|  |{url:http://b}http://b| c|\n"},
        TDetectCase{"EveryParagraph", "x://1|\n|y://2|\n",
                    "{url:x://1}x://1|{}|\n|{url:y://2}y://2|{}|\n"},
        TDetectCase{"NoAddress", "plain text|\n", "plain text|\n"},
        TDetectCase{"CaretFollowsItsCharacter", "a http://x^.org b|\n", "a |{url:http://x.org}http://x^.org| b|\n"},
        TDetectCase{"CaretAfterTheAddresses", "a http://x.org b^|\n", "a |{url:http://x.org}http://x.org| b^|\n"}),
    [](const ::testing::TestParamInfo<TDetectCase>& info) { return std::string(info.param.Name); });

TEST_F(TEditingTest, DetectURLsDoesNothingWhenRecognitionIsOff) {
  Editor.URLAuto = TURLAuto::uOff;
  Load("a http://x.org b|\n");
  Editor.DetectURLs();
  EXPECT_EQ(Show(), "a http://x.org b|\n");
}

TEST_F(TEditingTest, DetectedLinkRunsKeepTheirParagraphsAttributes) {
  Load("{center}{indent:30}a http://x.org|\n");
  Editor.DetectURLs();
  // The one run has become three, "a ", the address and the empty run before the break, and each
  // must keep the paragraph's settings.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Editor.ElementAt(i)->Style().Alignment, taCenter) << i;
    EXPECT_EQ(Editor.ElementAt(i)->LeftIndent(), 30) << i;
  }
}

}  // namespace
}  // namespace kest::testing
