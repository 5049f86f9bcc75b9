// HTML written by other programs (LibreOffice, pandoc) and as a browser puts
// it on the clipboard: the reader keeps text, styles, colours, fonts, links,
// lists and pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/formats/PlainText.h"
#include "editor/formats/html/HtmlReader.h"
#include "editor/platform/Utf.h"
#include "support/EngineDocument.h"
#include "KestTestPaths.h"

namespace kest::testing {
namespace {

// A test calls Load once and then asks about the result through the helpers, which look at the
// editor's content as it is at that moment. Each test gets a new fixture and so an empty editor.
class HtmlFixturesTest : public ::testing::Test {
 protected:
  // The ASSERT lines leave only this function, not the calling test, so after a failed load the
  // test goes on and its later checks fail as well.
  void Load(const std::string& name) {
    editor.Font.Color = clBlack;
    const TStreamResult result = LoadFromHTMLFile(editor, std::string(KEST_SOURCE_DIR "/tests/formats/fixtures/html/") + name);
    ASSERT_TRUE(result.Ok()) << result.Message;
    std::string problem;
    ASSERT_TRUE(editor.Check(&problem)) << problem;
  }
  // The text run that is text, else the first one holding it.
  const TREElement& Run(const std::u16string& text) {
    // Exact matches go first because a short text can also be part of an earlier, longer run. If
    // several runs match, the first in document order wins: "2" in the pandoc page means the one
    // in H2O, not the one in x2.
    for (const auto& e : editor.Context().Content)
      if (IsText(e.get()) && e->Text == text) return *e;
    // Lets a test name just a part of a run. Text that is split over two runs is not found.
    for (const auto& e : editor.Context().Content)
      if (IsText(e.get()) && e->Text.find(text) != std::u16string::npos) return *e;
    ADD_FAILURE() << "no run holds " << ToUtf8(text) << " in " << Describe(editor.Context().Content);
    // The failure above doesn't stop the test, so a reference must still be returned; the static
    // element outlives the call.
    static const TTextElement none;
    return none;
  }
  bool Has(const std::u16string& text, TFontStyle style) { return Run(text).Style().Font.Style.Contains(style); }
  // Bullet types in document order, and the list markers around them.
  std::string Lists() {
    // Two bulleted items followed by a list of two numbered ones give "[**][11]". Bullet types
    // other than btNumber show as a star, so circles and squares look alike here.
    std::string s;
    for (const auto& e : editor.Context().Content) {
      if (e->CN() == u"TBulletStart") s += "[";
      if (e->CN() == u"TBulletEnd") s += "]";
      if (const auto* b = dynamic_cast<const TBulletElement*>(e.get())) s += b->Type == btNumber ? "1" : "*";
    }
    return s;
  }
  // The pointers belong to the editor and hold only while its content isn't changed.
  std::vector<const TPictureElement*> Pictures() {
    std::vector<const TPictureElement*> list;
    for (const auto& e : editor.Context().Content)
      if (const auto* p = dynamic_cast<const TPictureElement*>(e.get())) list.push_back(p);
    return list;
  }
  std::u16string Text() { return PlainText(editor); }

  TTestEditor editor;
};

// Besides each style, the test looks at the run after it: " text." must not be bold, " ends." must
// have no link, and the list after the centred line must be left-aligned again.
TEST_F(HtmlFixturesTest, LibreOfficeWriter) {
  Load("libreoffice-writer.html");
  EXPECT_EQ(Text(),
            u"Plain bold italic underlined text.\r\nRed words and marked words and mono 14.\r\nCentred line\r\n"
            u"apple\r\npear\r\nfirst\r\nsecond\r\nA link here ends.\r\nPicture: \r\n");
  EXPECT_TRUE(Has(u"bold", TFontStyle::fsBold));
  EXPECT_TRUE(Has(u"italic", TFontStyle::fsItalic));
  EXPECT_TRUE(Has(u"underlined", TFontStyle::fsUnderline));
  EXPECT_FALSE(Has(u" text.", TFontStyle::fsBold));
  EXPECT_EQ(Run(u"Red words").Style().TextColor, clRed);
  EXPECT_EQ(Run(u"marked words").Style().Color, clYellow);
  EXPECT_EQ(Run(u"mono 14").Style().Font.Name, u"Liberation Mono");
  EXPECT_EQ(Run(u"mono 14").Style().Font.Size(), 14);
  EXPECT_EQ(Run(u"Centred line").Style().Alignment, taCenter);
  EXPECT_EQ(Run(u"apple").Style().Alignment, taLeftJustify);
  EXPECT_EQ(Run(u"link here").Style().URL, u"https://example.org/docs");
  EXPECT_TRUE(Run(u" ends.").Style().URL.empty());
  EXPECT_EQ(Lists(), "[**][11]");
  // Must be an ASSERT, since the next lines index the first picture.
  ASSERT_EQ(Pictures().size(), 1u) << "the picture beside the file, named by a relative path";
  // Picture.Width is the size of the image data, 4 pixels, while PictureWidth and PictureHeight
  // are the size at which it is shown, here 38 by 29.
  EXPECT_EQ(Pictures()[0]->Picture.Width(), 4);
  EXPECT_EQ(Pictures()[0]->PictureWidth(), 38);
  EXPECT_EQ(Pictures()[0]->PictureHeight(), 29);
}

// Covers headings, baselines and lists in a second program's markup.
TEST_F(HtmlFixturesTest, Pandoc) {
  Load("pandoc.html");
  EXPECT_EQ(Text(),
            u"Fixture\r\nReport title\r\nPlain text with bold, italic and struck words, H2O and x2.\r\n"
            u"A link to the site in a sentence.\r\nfirst item\r\nsecond item\r\none\r\ntwo\r\n\r\na picture\r\n"
            u"Last paragraph with caf\u00E9 & \u201Cquotes\u201D.\r\nSome red text and mono words.\r\n");
  EXPECT_TRUE(Has(u"Report title", TFontStyle::fsBold));
  EXPECT_EQ(Run(u"Report title").Style().Font.Size(), 24);
  EXPECT_TRUE(Has(u"bold", TFontStyle::fsBold));
  EXPECT_TRUE(Has(u"italic", TFontStyle::fsItalic));
  EXPECT_TRUE(Has(u"struck", TFontStyle::fsStrikeOut));
  EXPECT_EQ(Run(u"2").Style().Baseline, tbSubscript);
  // This run lies between the two small digits, so it shows that the baseline returns to normal
  // after a subscript.
  EXPECT_EQ(Run(u"O and x").Style().Baseline, tbRegular);
  // The escape in the address is kept as written, not turned into a space.
  EXPECT_EQ(Run(u"link to the site").Style().URL, u"https://example.org/a%20page");
  EXPECT_EQ(Run(u"red text").Style().TextColor, RGB(0xC0, 0, 0));
  EXPECT_EQ(Run(u"mono words").Style().Font.Name, u"Courier New");
  EXPECT_EQ(Lists(), "[**][11]");
  ASSERT_EQ(Pictures().size(), 1u);
  EXPECT_EQ(Pictures()[0]->Picture.Format(), TPictureFormat::pfPNG);
  EXPECT_EQ(Pictures()[0]->Picture.Width(), 4);
}

// Here the styles are expected to win over what the tags alone would give, as the heading that
// isn't bold shows.
TEST_F(HtmlFixturesTest, BrowserClipboard) {
  Load("browser-clipboard.html");
  EXPECT_EQ(Text(),
            u"Clipboard heading\r\nBold lead and blue italic, a link, highlighted, gone, under, code, m2 & H2O \u2013 "
            u"caf\u00E9.\r\nCentred\r\nitem one\r\nitem two\r\nstep\r\n\r\n");
  EXPECT_FALSE(Has(u"Clipboard heading", TFontStyle::fsBold)) << "font-weight: 400 on the heading";
  EXPECT_EQ(Run(u"Clipboard heading").Style().Font.Size(), 18);
  EXPECT_EQ(Run(u"Clipboard heading").Style().Font.Name, u"Roboto");
  EXPECT_TRUE(Has(u"Bold lead", TFontStyle::fsBold));
  EXPECT_EQ(Run(u"Bold lead").Style().Font.Size(), 12);
  EXPECT_EQ(Run(u"Bold lead").Style().Font.Name, u"Arial");
  EXPECT_EQ(Run(u"Bold lead").Style().TextColor, RGB(32, 33, 36));
  EXPECT_TRUE(Has(u"blue italic", TFontStyle::fsItalic));
  EXPECT_EQ(Run(u"blue italic").Style().TextColor, RGB(0, 102, 204));
  // The two query parts are joined by a plain ampersand in the stored link.
  EXPECT_EQ(Run(u"a link").Style().URL, u"https://example.org/a?b=1&c=2");
  EXPECT_EQ(Run(u"highlighted").Style().Color, clYellow);
  EXPECT_TRUE(Has(u"gone", TFontStyle::fsStrikeOut));
  EXPECT_TRUE(Has(u"under", TFontStyle::fsUnderline));
  EXPECT_EQ(Run(u"code").Style().Font.Name, u"Courier New");
  EXPECT_EQ(Run(u"code").Style().Font.Size(), 10);
  EXPECT_EQ(Run(u"Centred").Style().Alignment, taCenter);
  EXPECT_TRUE(Has(u"one", TFontStyle::fsBold));
  // The second list has a single numbered item, hence one digit.
  EXPECT_EQ(Lists(), "[**][1]");
  ASSERT_EQ(Pictures().size(), 1u);
  EXPECT_EQ(Pictures()[0]->PictureWidth(), 8);
}

}  // namespace
}  // namespace kest::testing
