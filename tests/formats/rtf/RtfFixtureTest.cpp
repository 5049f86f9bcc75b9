// RTF written by other programs (see fixtures/rtf/README.md): nothing of the
// text is lost, and styles, colours, links, lists and pictures come through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RtfTestSupport.h"
#include "editor/formats/rtf/Rtf.h"
#include "editor/platform/Utf.h"
#include "KestTestPaths.h"

namespace kest::testing {
namespace {

// Reads whole RTF files saved by other programs and checks the elements that come out. Load passes
// a fixture's bytes to ReadRTF and keeps two views of the result: the element list, for
// formatting, and its plain text, for completeness. RunWith, Count and BulletTypes then search
// that list, so a test has to call Load before them. The corpus test at the end uses none of this:
// it inserts each file of a directory into a fresh editor and asks the editor whether its content
// is still consistent.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(KEST_SOURCE_DIR "/tests/formats/fixtures/rtf/") + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RtfFixtureTest : public ::testing::Test {
 protected:
  // The ASSERT macros return from the function they stand in, so this helper has to be void. An
  // empty byte string is caught first, because a fixture that can't be opened reads as empty and
  // not as an error.
  void Load(const std::string& name) {
    const std::string bytes = ReadFixture(name);
    ASSERT_FALSE(bytes.empty()) << name;
    TRtfReadResult read = ReadRTF(bytes, PlainOptions());
    ASSERT_TRUE(read.Status.Ok()) << read.Status.Message;
    elements = std::move(read.Elements);
    // Built from the member after the move, since read.Elements has been given away by then.
    text = PlainTextOf(elements);
  }
  // The first text run that holds needle.
  const TREElement* RunWith(const std::string& needle) const {
    // A needle has to lie within one run: a phrase whose formatting changes halfway is in no
    // single element and isn't found. The pointer belongs to elements and stays valid until the
    // next Load.
    for (const auto& e : elements)
      if (IsText(e.get()) && ToUtf8(e->Text).find(needle) != std::string::npos) return e.get();
    return nullptr;
  }
  int Count(std::u16string_view className) const {
    return static_cast<int>(std::count_if(elements.begin(), elements.end(),
                                          [&](const auto& e) { return e->CN() == className; }));
  }
  std::vector<TBulletType> BulletTypes() const {
    std::vector<TBulletType> types;
    for (const auto& e : elements)
      if (const auto* b = dynamic_cast<const TBulletElement*>(e.get())) types.push_back(b->Type);
    return types;
  }
  TElementList elements;
  std::string text;
};

TEST_F(RtfFixtureTest, LibreOfficeDocumentKeepsEveryTextAndItsFormatting) {
  Load("libreoffice-sample.rtf");
  // These are looked up in the joined text, so a paragraph may cross runs. Table cells are
  // expected with a tab between them, and the two spaces in "A picture:  after it." show that the
  // picture between them adds no character.
  for (const char* paragraph :
       {"Plain serif text in fourteen points.", "Some bold, italic, underlined and struck words, H2O and x2.",
        "Red text and yellow background and blue font.", "Centred paragraph", "Right aligned paragraph",
        "Monospaced line", "First bullet", "Second bullet", "First number", "Second number", "Third number",
        "Visit the example site today.", "Cell A1\tCell B1", "Cell A2\tCell B2", "A picture:  after it.",
        "Unicode: café, Ελληνικά, Русский, 日本語, € and “quotes”."})
    EXPECT_NE(text.find(paragraph), std::string::npos) << paragraph << "\n--- in ---\n" << text;

  ASSERT_NE(RunWith("bold"), nullptr);
  EXPECT_TRUE(RunWith("bold")->Style().Font.Style.Contains(TFontStyle::fsBold));
  EXPECT_TRUE(RunWith("italic")->Style().Font.Style.Contains(TFontStyle::fsItalic));
  EXPECT_TRUE(RunWith("underlined")->Style().Font.Style.Contains(TFontStyle::fsUnderline));
  EXPECT_TRUE(RunWith("struck")->Style().Font.Style.Contains(TFontStyle::fsStrikeOut));
  // The word before the bold one must be plain, so bold may not spread backwards over the run.
  EXPECT_FALSE(RunWith("Some ")->Style().Font.Style.Contains(TFontStyle::fsBold));
  EXPECT_EQ(RunWith("Red text")->Style().TextColor, clRed);
  EXPECT_EQ(RunWith("blue font")->Style().TextColor, clBlue);
  EXPECT_EQ(RunWith("yellow background")->Style().Color, clYellow);
  EXPECT_EQ(RunWith("Plain serif")->Style().Font.Name, u"DejaVu Serif");
  EXPECT_EQ(RunWith("Plain serif")->Style().Font.Size(), 14);
  EXPECT_EQ(RunWith("Monospaced")->Style().Font.Name, u"DejaVu Sans Mono");
  EXPECT_EQ(RunWith("Centred")->Style().Alignment, taCenter);
  EXPECT_EQ(RunWith("Right aligned")->Style().Alignment, taRightJustify);
  ASSERT_NE(RunWith("the example site"), nullptr);
  EXPECT_EQ(RunWith("the example site")->Style().URL, u"https://example.com/page");
  // The run after the link has an empty URL, which shows that the target ends with the field's
  // result.
  EXPECT_EQ(RunWith(" today")->Style().URL, u"");

  EXPECT_EQ(Count(u"TBulletStart"), 2);
  EXPECT_EQ(Count(u"TBulletEnd"), 2);
  EXPECT_EQ(BulletTypes(), (std::vector<TBulletType>{btCircle, btCircle, btNumber, btNumber, btNumber}));
  ASSERT_EQ(Count(u"TPictureElement"), 1);
  for (const auto& e : elements)
    if (const auto* p = dynamic_cast<const TPictureElement*>(e.get())) {
      EXPECT_EQ(p->Picture.Format(), TPictureFormat::pfPNG);
      EXPECT_EQ(p->Picture.Width(), 16);
      // Picture.Width is the width stored in the image; PictureWidth and PictureHeight are the
      // size it is shown at.
      EXPECT_EQ(p->PictureWidth(), 16);
      EXPECT_EQ(p->PictureHeight(), 12);
    }
  // RunWith takes the first match, which is the 2 of "H2O"; the later "x2" and "Cell A2" aren't
  // reached.
  const TREElement* sub = RunWith("2");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->Style().Baseline, tbSubscript);
}

TEST_F(RtfFixtureTest, PandocDocumentKeepsEveryText) {
  Load("pandoc-sample.rtf");
  // The list numbers are expected here as text with a tab ("1.\tFirst number"), unlike the
  // document above, whose numbers become bullet elements.
  for (const char* piece :
       {"Plain paragraph with bold, italic and code text.", "Second paragraph: café, Ελληνικά, Русский, 日本語, € and “quotes”.",
        "First bullet", "Second bullet", "1.\tFirst number", "2.\tSecond number", "3.\tThird number",
        "Visit the example site today.", "Name", "Value", "Alpha", "One", "Beta", "Two", "Last paragraph."})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n--- in ---\n" << text;
  EXPECT_TRUE(RunWith("bold")->Style().Font.Style.Contains(TFontStyle::fsBold));
  EXPECT_EQ(RunWith("code")->Style().Font.Name, u"Courier");
  EXPECT_EQ(RunWith("the example site")->Style().URL, u"https://example.com/page");
  EXPECT_EQ(Count(u"TPictureElement"), 1);
}

TEST_F(RtfFixtureTest, NestedTableCellsComeOnceWithoutTheFallbackForOlderReaders) {
  Load("libreoffice-nested-table.rtf");
  // Compared whole, because a search would still succeed if the inner cells came twice. The inner
  // row stands on a line of its own between the two outer cells.
  EXPECT_EQ(text, "Before\nOuter A\nInner 1\tInner 2\n\tOuter B\t\nAfter");
}

TEST_F(RtfFixtureTest, LibreOfficeFloatingPictureIsReadFromItsShape) {
  Load("libreoffice-floating-picture.rtf");
  EXPECT_EQ(text, "Text before text after.");
  ASSERT_EQ(Count(u"TPictureElement"), 1);
  for (const auto& e : elements)
    if (const auto* p = dynamic_cast<const TPictureElement*>(e.get())) {
      EXPECT_EQ(p->Picture.Format(), TPictureFormat::pfPNG);
      EXPECT_EQ(p->PictureWidth(), 16);
      EXPECT_EQ(p->PictureHeight(), 12);
    }
}

TEST_F(RtfFixtureTest, LibreOfficeNotesAreNumberedAtTheirAnchorsAndFollowTheText) {
  Load("libreoffice-notes.rtf");
  // The markers stand directly after the words they belong to. The note texts follow the body,
  // footnotes 1 and 2 before endnote i.
  EXPECT_EQ(text, "First claim1 and second claim2.\nAn asidei ends here.\n"
                  "1 Source of the first claim.\n2 Second source.\ni The aside explained.");
  // Three entries also prove that the numbers leading the note texts at the end aren't
  // superscript; otherwise there would be six.
  std::vector<std::string> superscript;
  for (const auto& e : elements)
    if (IsText(e.get()) && e->Style().Baseline == tbSuperScript) superscript.push_back(ToUtf8(e->Text));
  EXPECT_EQ(superscript, (std::vector<std::string>{"1", "2", "i"}));
}

TEST(RtfCorpusReplayTest, EveryCorpusInputReadsAndInsertsSafely) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KEST_SOURCE_DIR "/fuzz/corpus/rtf")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    // A new editor for each file, so that what one input leaves behind can't affect the next.
    TTestEditor editor;
    LoadWithCaret(editor, "ab^cd");
    (void)InsertRTFBytes(editor, s.str());
    // The result of the insertion is ignored, since a damaged input may be refused. What counts is
    // that the content is consistent either way.
    std::string problem;
    EXPECT_TRUE(editor.Check(&problem)) << entry.path() << ": " << problem;
    (void)ContentAsRTF(editor);
    ++files;
  }
  // An empty directory would otherwise pass without having tested anything.
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace kest::testing
