// The HTML reader: white space, paragraphs, lists, styles, links, character
// references, colours and pictures, read into an empty editor and shown in
// the document notation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/formats/html/Base64.h"
#include "editor/formats/html/HtmlColors.h"
#include "editor/formats/html/HtmlPictureSource.h"
#include "editor/formats/html/HtmlReader.h"
#include "editor/platform/Utf.h"
#include "support/EngineDocument.h"

namespace kest::testing {
namespace {

// Read puts HTML into the editor and returns the whole document in the test notation; At then
// reaches single elements for what the notation doesn't show, such as bullet types and display
// sizes.
class HtmlReaderTest : public ::testing::Test {
 protected:
  // Sets a fixed text colour before reading, so expected documents don't depend on the editor's
  // default. A derived fixture with its own SetUp has to call this one.
  void SetUp() override { editor.Font.Color = clBlack; }
  // The HTML goes in at the caret and earlier content stays, so a test that reads twice must clear
  // the editor in between. The checks don't stop the test; the description is returned even after
  // a failure.
  std::string Read(const std::u16string& html, const THtmlReadOptions& options = {}) {
    EXPECT_TRUE(ReadHTML(editor, html, options).Ok());
    std::string problem;
    EXPECT_TRUE(editor.Check(&problem)) << problem;
    return Describe(editor.Context().Content);
  }
  template <class T>
  T& At(size_t i) {
    // A wrong index or element type throws, which fails the test instead of using a wrong object.
    return dynamic_cast<T&>(*editor.Context().Content.at(i));
  }
  TTestEditor editor;
};

// In Document a bar separates elements, braces hold a run's style, angle brackets stand for
// markers, bullets and pictures, and a line break is an element of its own.
struct TReadCase {
  const char* Name;
  std::u16string Html;
  std::string Document;
};

// Found by the test library through the argument's type, so a failing case is reported by its name
// instead of as a dump of the struct.
void PrintTo(const TReadCase& c, std::ostream* os) { *os << c.Name; }

// Joins the reader fixture with the table rows, so each row runs in a new editor.
class HtmlReadCases : public HtmlReaderTest, public ::testing::WithParamInterface<TReadCase> {};

TEST_P(HtmlReadCases, ReadsAs) { EXPECT_EQ(Read(GetParam().Html), GetParam().Document); }

// A run of blanks becomes one space, and it takes the style in force where it stands: before a
// bold tag it stays plain. A closed paragraph ends with a break, so the last one leaves a break at
// the end, while an unclosed one doesn't. A br just before the close adds no second break. In
// preformatted text the first line end is dropped and a tab at the start of a line becomes eight
// spaces.
INSTANTIATE_TEST_SUITE_P(
    WhiteSpaceAndParagraphs, HtmlReadCases,
    ::testing::Values(
        TReadCase{"SpacesCollapse", u"a   b\n\tc", "a b c"},
        TReadCase{"SpaceAfterBreakDropped", u"a<br>   b", "a|\n|b"},
        TReadCase{"SpaceBeforeBoldStaysPlain", u"a <b>b</b>", "a |{b}b"},
        TReadCase{"SpaceAfterClosingBoldTakesThePlainStyle", u"<b>a</b> b", "{b}a| b"},
        TReadCase{"TwoParagraphsOneBreak", u"<p>a</p>\n<p>b</p>", "a|\n|b|\n"},
        TReadCase{"CentredParagraphFromItsFirstCharacter", u"x<p align=\"center\">a b</p>y",
                  "x|\n|{center}a b|{center}\n|y"},
        TReadCase{"TextAlignStyleAndHeadings", u"<h1 style=\"text-align:right\">T</h1><div>d</div>",
                  "{b}{right}{size:24}T|{b}{right}{size:24}\n|d|\n"},
        TReadCase{"DivMarginLeftIndents", u"<div style=\"margin-left: 24px\">a</div>b", "{indent:24}a|{indent:24}\n|b"},
        TReadCase{"BrAtTheStartIsAnEmptyParagraph", u"<br>a", "\n|a"},
        TReadCase{"ParagraphOfABrIsAnEmptyLine", u"<p>a</p><p><br></p><p>b</p>", "a|\n|\n|b|\n"},
        TReadCase{"BrEndingAParagraphAddsNoLine", u"<p>a<br></p><p>b", "a|\n|b"},
        TReadCase{"EmptyLineBeforeTextInItsBlock", u"<p>a</p><div><br>b</div>", "a|\n|\n|b|\n"},
        TReadCase{"EmptyLineBeforeAList", u"<p>a</p><p><br></p><ul><li>b</li></ul>",
                  "a|\n|\n|{indent:24}<start>|{indent:24}<bullet>|{indent:24}b|<end>|\n"},
        TReadCase{"UnknownTagsKeepTheirText", u"<table><tr><td>a</td><td>b</td></tr></table>", "a b|\n"},
        TReadCase{"LessThanBeforeASpaceIsText", u"a < b", "a < b"},
        TReadCase{"PreformattedTextKeepsSpacesAndLines",
                  u"<pre>\nint  main()\n{\n\treturn 0;\n}</pre>after  it",
                  "int  main()|\n|{|\n|        return 0;|\n|}|\n|after it"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Colours in the notation are decimal with red in the low byte: #0000FF is 16711680 and rgb(0,
// 128, 0) is 32768. Sizes are in points, so 16px gives 12. In a font tag, 5 and 1 are steps that
// map to 18 and 6, but 9 is taken as points. The first name in a font list is used. Neighbouring
// runs with equal style join, as "sd" shows.
INSTANTIATE_TEST_SUITE_P(
    Styles, HtmlReadCases,
    ::testing::Values(
        TReadCase{"ModernTags", u"<strong>b</strong><em>i</em><s>s</s><del>d</del><ins>u</ins>",
                  "{b}b|{i}i|{s}sd|{u}u"},
        TReadCase{"SupSub", u"x<sup>2</sup><sub>i</sub>", "x|{sup}2|{sub}i"},
        TReadCase{"FontSizeMapsOneToSix", u"<font size=\"5\">a</font><font size=9>b</font><font size=\"1\">c</font>",
                  "{size:18}a|{size:9}b|{size:6}c"},
        TReadCase{"FontFaceAndColour", u"<font face=\"Courier New, monospace\" color=\"red\">a</font>b",
                  "{textcolor:255}{font:Courier New}a|b"},
        TReadCase{"SpanInlineStyles",
                  u"<span style=\"font-weight:700;font-style:italic;text-decoration:underline line-through;"
                  u"color:rgb(0, 128, 0);background-color:#0000FF;font-family:'Liberation Serif';font-size:15pt\">a</span>b",
                  "{b}{i}{u}{s}{color:16711680}{textcolor:32768}{font:Liberation Serif}{size:15}a|b"},
        TReadCase{"FontSizeInPixels", u"<span style=\"font-size:16px\">a</span>", "{size:12}a"},
        TReadCase{"VerticalAlign", u"<span style=\"vertical-align:super\">a</span><span style=\"vertical-align: sub\">b</span>",
                  "{sup}a|{sub}b"},
        TReadCase{"NestedSpansRestoreTheOuterStyle",
                  u"<span style=\"color:#0000ff\">a<span style=\"font-weight:bold\">b</span>c</span>d",
                  "{textcolor:16711680}a|{b}{textcolor:16711680}b|{textcolor:16711680}c|d"},
        TReadCase{"AppleSpanIsOneSpace", u"a<span class=\"Apple-converted-space\">&nbsp;&nbsp; </span>b", "a b"},
        TReadCase{"Link", u"see <a href=\"http://x.org/?a=1&amp;b=2\">the site</a> now",
                  "see |{url:http://x.org/?a=1&b=2}the site| now"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Names are matched by exact case, and an unknown one stays in the text. Some old names work
// without a semicolon, so "&ampb" gives "&b", but a numeric reference needs it. Zero, a lone
// surrogate and a number beyond Unicode become U+FFFD. Non-breaking spaces turn into ordinary ones
// without collapsing, so two of them stay two.
INSTANTIATE_TEST_SUITE_P(
    References, HtmlReadCases,
    ::testing::Values(TReadCase{"MarkupCharacters", u"&amp;&lt;&gt;&quot;", "&<>\""},
                      TReadCase{"Numeric", u"&#65;&#x42;&#X43;", "ABC"},
                      TReadCase{"UnknownNameStaysAsWritten", u"a&bogus;b &unknown; c", "a&bogus;b &unknown; c"},
                      TReadCase{"NbspIsAnOrdinarySpace", u"a&nbsp;&nbsp;b", "a  b"},
                      TReadCase{"CopyIsTheCopyrightSign", u"&copy;", "\u00A9"},
                      TReadCase{"Html5NamesWithTwoCodePoints", u"&NotEqualTilde;&fjlig;", "\u2242\u0338fj"},
                      TReadCase{"AccentNamesMatchExactly", u"&Eacute;&eacute;&EACUTE;", "\u00C9\u00E9&EACUTE;"},
                      TReadCase{"LegacyNameWithoutSemicolon", u"a&ampb &copy 2", "a&b \u00A9 2"},
                      TReadCase{"NumericWithoutSemicolonStaysText", u"&#65 x", "&#65 x"},
                      TReadCase{"AboveTheBasicPlaneAndInvalid", u"&#x1F600;&#0;&#xD800;&#99999999999;",
                                "\U0001F600\uFFFD\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.Name); });

// What the reader mends: each of these used to lose text or end the read.
INSTANTIATE_TEST_SUITE_P(
    Mended, HtmlReadCases,
    ::testing::Values(
        TReadCase{"RelativeFontSizeIsIgnored", u"<font size=\"+1\">a</font>b", "ab"},
        TReadCase{"TextAfterACommentIsKept", u"a<!-- x <b> y -->b<!--StartFragment-->c", "abc"},
        TReadCase{"ScriptAndStyleContentIsDropped",
                  u"<style>p {color:red}</style><script>if (a<b) x();</script>a<title>t</title>", "a"},
        TReadCase{"XmlIslandIsDropped", u"<xml><o:p>meta</o:p></xml>a", "a"},
        TReadCase{"TagCutOffEndsTheReadKeepingTheText", u"ab<b", "ab"},
        TReadCase{"QuotedGreaterThanInsideAnAttribute", u"<span title=\"a>b\">c</span>", "c"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Start and end markers enclose the list, each item begins with a bullet element, and the breaks
// between items lie inside. The blanks between the tags leave no text. Counting from 0, the
// bullets are elements 3 and 6.
TEST_F(HtmlReaderTest, UnorderedListHasMarkersBulletsAndIndent) {
  EXPECT_EQ(Read(u"x<ul>\n <li>one</li>\n <li>two</li>\n</ul>y"),
            "x|\n|{indent:24}<start>|{indent:24}<bullet>|{indent:24}one|{indent:24}\n|{indent:24}<bullet>|"
            "{indent:24}two|<end>|\n|y");
  EXPECT_EQ(At<TBulletElement>(3).Type, btCircle);
  // Items are numbered from 0 within their list.
  EXPECT_EQ(At<TBulletElement>(3).Index, 0);
  EXPECT_EQ(At<TBulletElement>(6).Index, 1);
}

// The li tags are never closed here: the next item or the end of the list finishes them. Two lists
// in a row stay separate, each with its own markers, so the square bullet is element 9.
TEST_F(HtmlReaderTest, OrderedAndSquareListsAreWholeLists) {
  EXPECT_EQ(Read(u"<ol><li>a<li>b</ol><ul style=\"list-style-type:square\"><li>c</ul>"),
            "{indent:24}<start>|{indent:24}<bullet>|{indent:24}a|{indent:24}\n|{indent:24}<bullet>|{indent:24}b|"
            "<end>|\n|{indent:24}<start>|{indent:24}<bullet>|{indent:24}c|<end>|\n");
  EXPECT_EQ(At<TBulletElement>(1).Type, btNumber);
  EXPECT_EQ(At<TBulletElement>(4).Type, btNumber);
  EXPECT_EQ(At<TBulletElement>(9).Type, btSquare);
}

// A nested list adds no markers or deeper indent; its item becomes one more bullet of the outer
// list. At the end of the input the open list still gets its end marker, without which the markers
// wouldn't pair, but no break follows it.
TEST_F(HtmlReaderTest, ParagraphsInsideItemsAndAnUnclosedListStayOneList) {
  EXPECT_EQ(Read(u"<ul><li><p>a</p></li><li><p>b</p><ul><li>c</li></ul></li>"),
            "{indent:24}<start>|{indent:24}<bullet>|{indent:24}a|{indent:24}\n|{indent:24}<bullet>|{indent:24}b|"
            "{indent:24}\n|{indent:24}<bullet>|{indent:24}c|<end>");
}

// The alignment is read only after the bullet is due, yet the bullet must carry it too, as must
// the break that ends the item. It stops there: the start marker and the second item stay
// unaligned.
TEST_F(HtmlReaderTest, AnItemsParagraphAlignmentAlignsTheItemAndItsBullet) {
  EXPECT_EQ(Read(u"<ul><li><p align=\"center\">a</p></li><li>b</li></ul>"),
            "{indent:24}<start>|{center}{indent:24}<bullet>|{center}{indent:24}a|{center}{indent:24}\n|"
            "{indent:24}<bullet>|{indent:24}b|<end>|\n");
}

TEST_F(HtmlReaderTest, ColoursByHexNameAndClName) {
  EXPECT_EQ(ColorFromHTML(u"#FF0000"), clRed);
  EXPECT_EQ(ColorFromHTML(u"red"), clRed);
  EXPECT_EQ(ColorFromHTML(u"clRed"), clRed);
  EXPECT_EQ(ColorFromHTML(u"BLACK"), clBlack);
  // Three digits are doubled one by one, so f00 means FF0000.
  EXPECT_EQ(ColorFromHTML(u"#f00"), clRed);
  EXPECT_EQ(ColorFromHTML(u"rgb(255, 0, 0)"), clRed);
  EXPECT_EQ(ColorFromHTML(u"hsl(0, 100%, 50%)"), clRed);
  // Full saturation at a quarter lightness gives half of full green, 127.5, which is rounded up to
  // 128. This form also has spaces in place of commas.
  EXPECT_EQ(ColorFromHTML(u"hsl(120deg 100% 25%)"), RGB(0, 128, 0));
  // The alpha value is accepted and dropped, and the function name may be in capitals.
  EXPECT_EQ(ColorFromHTML(u"HSLA(240, 100%, 50%, 0.5)"), RGB(0, 0, 255));
  // Half a turn is 180 degrees, which is cyan.
  EXPECT_EQ(ColorFromHTML(u"hsl(0.5turn, 100%, 50%)"), RGB(0, 255, 255));
  // With no saturation the hue doesn't matter: 40% of 255 is 102 in each channel.
  EXPECT_EQ(ColorFromHTML(u"hsl(30, 0%, 40%)"), RGB(102, 102, 102));
  EXPECT_EQ(ColorFromHTML(u"Amethyst"), RGB(0x99, 0x66, 0xCC));
  EXPECT_EQ(ColorFromHTML(u"#FF00"), RGB(0xFF, 0, 0)) << "a short pair counts as 0";
  // An unknown name gives clNone, which a caller can tell from black.
  EXPECT_EQ(ColorFromHTML(u"nocolour"), clNone);
  // Red is the first pair in the text although it is the low byte of the value.
  EXPECT_EQ(ColorToHTML(RGB(1, 0xAB, 0xFF)), u"#01ABFF");
  // A system colour has no RGB digits of its own, so it is resolved before it is written.
  EXPECT_EQ(ColorToHTML(clWindow), u"#FFFFFF");
}

// The body style changes the editor's own font and is also carried by the text read after it.
// Oblique counts as italic, and the family name is quoted inside an attribute that has quotes of
// the other kind.
TEST_F(HtmlReaderTest, BodyStyleSetsTheEditorFont) {
  Read(u"<html><body style='font-family:\"Georgia\";font-style:oblique;font-weight:normal;font-size:14pt'>a");
  EXPECT_EQ(editor.Font.Name, u"Georgia");
  EXPECT_EQ(editor.Font.Size(), 14);
  EXPECT_TRUE(editor.Font.Style.Contains(TFontStyle::fsItalic));
  EXPECT_EQ(Describe(editor.Context().Content), "{i}{font:Georgia}{size:14}a");
}

// The caret stands inside a single run, which has to be split. The paragraph puts a break on each
// side of "y", so "cd" starts a line of its own; the break before it still has the bold style of
// the text it ends.
TEST_F(HtmlReaderTest, PastedInTheMiddleKeepsReadingOrder) {
  LoadWithCaret(editor, "ab^cd");
  ReadHTML(editor, u"<b>x</b><p>y</p>");
  EXPECT_EQ(Describe(editor.Context().Content), "ab|{b}x|{b}\n|y|\n|cd");
}

TEST_F(HtmlReaderTest, MalformedInputNeverEndsBadly) {
  // Tags, quotes, comments and references that stop too early, closing tags in the wrong order or
  // without an opening one, and attribute values that are empty or not valid.
  const std::u16string inputs[] = {u"<", u"<<<>>>", u"</", u"<a href=\"", u"&", u"&#", u"&#x;", u"<!--",
                                   u"<ul><li><ol><li></ul></ol></li>", u"</b></span></p></ul>",
                                   u"<img src=\"data:image/png;base64,!!!\">", u"<p align>", u"<font size=\"\">a",
                                   std::u16string(1, u'\0') + u"<b\0>", u"<span style=\";;:;color:;\">a</span>"};
  for (const std::u16string& html : inputs) {
    // A new editor for each input, so that damage done by one can't be hidden by, or blamed on,
    // another. Input like this must still read as Ok and leave a consistent document.
    TTestEditor fresh;
    EXPECT_TRUE(ReadHTML(fresh, html).Ok());
    std::string problem;
    EXPECT_TRUE(fresh.Check(&problem)) << problem;
  }
}

// Adds a folder on disk with one small picture and one text file for the tests that load by path.
class HtmlPictureReadTest : public HtmlReaderTest {
 protected:
  void SetUp() override {
    HtmlReaderTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folders.
    folder = std::filesystem::temp_directory_path() / ("kest-html-read-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::vector<uint8_t> png = PngHeader(7, 9);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a test reads it. The blank in its name makes the tests cover both the plain and the
    // %20 form.
    std::ofstream(folder / "a b.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    std::ofstream(folder / "secret.txt") << "not a picture";
  }
  // Also removes what a test added below the folder. A link is removed itself, not followed.
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

// The image data is 7 by 9, and width and height change only the size shown. A px ending is
// accepted. The title becomes the hint of that picture alone.
TEST_F(HtmlPictureReadTest, DataUriPicturesWithSizeAndTitle) {
  const std::u16string data = Base64Encode(PngHeader(7, 9));
  EXPECT_EQ(Read(u"a<img src=\"data:image/png;base64," + data + u"\" width=\"70\" height=\"90px\" title=\"t\">"
                 u"<img src=\"data:image/png;base64," + data + u"\" width=\"50%\" height=\"3\">"),
            "a|{hint:t}<pic:7x9>|<pic:7x9>");
  EXPECT_EQ(At<TPictureElement>(1).PictureWidth(), 70);
  EXPECT_EQ(At<TPictureElement>(1).PictureHeight(), 90);
  EXPECT_EQ(At<TPictureElement>(2).PictureWidth(), 7) << "a percentage is no size";
}

// Sizes in a style in physical units (as AbiWord writes them) or in ems.
TEST_F(HtmlPictureReadTest, StyleSizesInPhysicalUnitsAndEms) {
  // Lengths become pixels at 96 to the inch: 12.7mm and 0.5in are both 48, 3 picas are 36 points
  // and so 48, and 2cm is 75.6, rounded to 76. An em follows the font size around the picture: 15
  // points are 20 pixels, so 2em is 40.
  const std::u16string data = Base64Encode(PngHeader(7, 9));
  Read(u"<img src=\"data:image/png;base64," + data + u"\" style=\"width:12.7mm; height:0.5in\">"
       u"<img src=\"data:image/png;base64," + data + u"\" style=\"width:3PC;height:2cm\">"
       u"<span style=\"font-size:15pt\"><img src=\"data:image/png;base64," + data + u"\" style=\"width:2em;height:1em\"></span>");
  EXPECT_EQ(At<TPictureElement>(0).PictureWidth(), 48);
  EXPECT_EQ(At<TPictureElement>(0).PictureHeight(), 48);
  EXPECT_EQ(At<TPictureElement>(1).PictureWidth(), 48);
  EXPECT_EQ(At<TPictureElement>(1).PictureHeight(), 76);
  EXPECT_EQ(At<TPictureElement>(2).PictureWidth(), 40);
  EXPECT_EQ(At<TPictureElement>(2).PictureHeight(), 20);
}

// Only the first two sources load: the file address, whose %20 is decoded, and the relative name.
// Web addresses with or without a scheme, a file that isn't a picture and a file address with
// another host leave nothing behind, not even an empty element.
TEST_F(HtmlPictureReadTest, LocalFilesLoadRemoteAddressesAndNonPicturesDoNot) {
  const std::string dir = folder.string();
  THtmlReadOptions options;
  options.BaseDirectory = dir;
  EXPECT_EQ(Read(FromUtf8("<img src=\"file://" + dir + "/a%20b.png\"><img src=\"a b.png\">"
                          "<img src=\"http://127.0.0.1/a.png\"><img src=\"//host/a.png\">"
                          "<img src=\"secret.txt\"><img src=\"file://otherhost" + dir + "/a%20b.png\">"),
                 options),
            "<pic:7x9>|<pic:7x9>");
}

// A page reads pictures from its own folder and below only: no other file
// of the disk, by path, "..", link or size, and pasted HTML (no folder) none.
TEST_F(HtmlPictureReadTest, APageReadsOnlyPicturesInItsOwnFolder) {
  // The page gets a folder below the one that holds the real picture. The outside paths therefore
  // name a picture that exists and could be read, so it can only be its place that keeps it out.
  const std::filesystem::path page = folder / "page";
  std::filesystem::create_directories(page / "sub");
  std::filesystem::copy_file(folder / "a b.png", page / "sub" / "in.png");
  std::filesystem::create_symlink(folder / "a b.png", page / "link.png");
  {
    // The block closes the file before it is resized, so no buffered bytes are written afterwards.
    std::ofstream big(page / "big.png", std::ios::binary);
    const std::vector<uint8_t> png = PngHeader(7, 9);
    big.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  // One byte over the limit. The file still starts as a picture, so its size is what rules it out.
  std::filesystem::resize_file(page / "big.png", kMaxPictureFileBytes + 1);
  THtmlReadOptions options;
  options.BaseDirectory = page.string();
  const std::string outside = (folder / "a b.png").string();
  // The first two sources name the same picture inside the folder, once relative and once as a
  // file address, and these are the two expected. The second path with ".." starts in a folder
  // that exists and climbs out from there.
  EXPECT_EQ(Read(FromUtf8("<img src=\"sub/in.png\"><img src=\"file://" + (page / "sub/in.png").string() + "\">"
                          "<img src=\"../a b.png\"><img src=\"sub/../../a b.png\"><img src=\"" + outside + "\">"
                          "<img src=\"file://" + outside + "\"><img src=\"file:///etc/passwd\">"
                          "<img src=\"link.png\"><img src=\"big.png\">"),
                 options),
            "<pic:7x9>|<pic:7x9>");
  // Needed because a read adds to what is there; the two pictures would otherwise show up in the
  // next result.
  editor.Clear();
  EXPECT_EQ(Read(FromUtf8("<img src=\"" + (page / "sub/in.png").string() + "\">x")), "x") << "pasted HTML has no folder";
}

// The callback gets the name as written in the page, and the path it fills in is loaded in its
// place. No base directory is set here, so the replacement isn't held to the page's folder.
TEST_F(HtmlPictureReadTest, MissingFileIsOfferedForAReplacement) {
  THtmlReadOptions options;
  std::u16string asked;
  options.OnImageNotFound = [&](const std::u16string& name, std::u16string& replacement) {
    asked = name;
    replacement = FromUtf8((folder / "a b.png").string());
  };
  EXPECT_EQ(Read(u"<img src=\"missing.png\">", options), "<pic:7x9>");
  EXPECT_EQ(asked, u"missing.png");
}

}  // namespace
}  // namespace kest::testing
