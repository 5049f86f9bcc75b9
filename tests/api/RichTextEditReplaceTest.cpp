// Replacing text through the public widget keeps the replaced text's format
// and paragraph.
#include "ApiFixture.h"

namespace kest::test {
namespace {

// Loads a formatted heading above a plain paragraph, replaces text in them, and reads the format
// back by placing the caret inside the result. Each case reloads the document, since the one
// before has used up its matches.
class ReplaceTest : public ApiFixture {
 protected:
  // A centred, bold, 20 pt heading over a plain paragraph.
  void LoadHeading() {
    Edit.setHtml("<p align=center><b><span style=\"font-size:20pt\">Big title here</span></b></p><p>body title</p>");
  }
  void ExpectHeadingFormatAt(int position, const char* what) {
    Edit.setCursorPosition(position);
    EXPECT_TRUE(Edit.fontBold()) << what;
    EXPECT_EQ(Edit.fontPointSize(), 20) << what;
    EXPECT_EQ(Edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << what;
  }
};

TEST_F(ReplaceTest, AReplacementTakesTheFormatOfTheTextItReplaces) {
  LoadHeading();
  // From the top, the search meets the heading's "title" before the body's.
  Edit.setCursorPosition(0);
  ASSERT_TRUE(Edit.find("title"));
  EXPECT_TRUE(Edit.replace("title", "name"));
  EXPECT_EQ(Edit.toPlainText(), "Big name here\nbody title") << "the heading stays one paragraph";
  // "name" covers offsets 4 to 7, so 6 lies inside the new text.
  ExpectHeadingFormatAt(6, "inside the replacement");

  LoadHeading();
  EXPECT_EQ(Edit.replaceAll("title", "name"), 2);
  EXPECT_EQ(Edit.toPlainText(), "Big name here\nbody name");
  ExpectHeadingFormatAt(6, "replace all, in the heading");
  // The heading takes 13 characters and its break one, so the second paragraph starts at 14 and 17
  // is within "body".
  Edit.setCursorPosition(17);
  EXPECT_FALSE(Edit.fontBold()) << "replace all, in the plain paragraph";

  LoadHeading();
  EXPECT_EQ(Edit.replaceAll("Big title here", "Whole"), 1);
  EXPECT_EQ(Edit.toPlainText(), "Whole\nbody title");
  ExpectHeadingFormatAt(2, "a replaced whole paragraph");
}

}  // namespace
}  // namespace kest::test
