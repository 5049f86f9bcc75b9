// The HTML writer: exact output of the walk for the documents whose tags
// are worked out by hand, spaces, escaping, and pictures in every image mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/formats/html/HtmlEscape.h"
#include "editor/formats/html/HtmlWriter.h"
#include "editor/platform/Utf.h"
#include "support/EngineDocument.h"

namespace kest::testing {
namespace {

// Tests load a document from the short notation, export it and compare the HTML with strings put
// together from the constants below. Plain returns only the body's content, while ContentAsHTML
// and SelectionAsHTML add the doctype, the HTML element and the body tag. The fixture fixes the
// editor at Arial 10 on white, so a run gets font tags only where its notation departs from that.
// The picture fixture builds on it with three pictures and a temporary folder; its tests choose
// HTMLImages before they export.
constexpr char16_t kBody[] =
    u"<BODY style='font-family:\"Arial\";font-style:normal;font-weight:normal;font-size:10pt'>";
// A tab needs white-space:pre around it, or a browser would collapse it like a space.
constexpr char kTab[] = "<SPAN style=\"white-space:pre\">\t</SPAN>";

// A paragraph's start tag, with attributes before its style and
// declarations after the margins; an empty paragraph holds a line break.
std::string P(const std::string& attributes = "", const std::string& style = "") {
  return "<P " + attributes + "style=\"margin-top:0;margin-bottom:0" + style + "\">";
}
const std::string kP = P();
// Has no end tag, because the last paragraph of a document is written without one; expectations
// for an empty paragraph further up append it themselves.
const std::string kEmptyP = P("", ";-qt-paragraph-type:empty") + "<BR>";

class HtmlWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.Font.Name = u"Arial";
    editor.Font.SetSize(10);
    editor.Color = clWhite;
  }
  // Loads the notation with every element in the editor's font.
  void Load(const std::string& notation) {
    // Some tests call this in a loop on the same editor, and their expected output holds just the
    // newest document.
    LoadDocument(editor, notation);
    for (auto& e : editor.Context().Content) {
      if (e->Style().Font.Name == TFont().Name) e->EditStyle()->Font.Name = u"Arial";
      if (e->Style().Font.Height == 0) e->EditStyle()->Font.SetSize(10);
    }
  }
  std::string Plain() { return ToUtf8(ContentAsPlainHTML(editor)); }

  TTestEditor editor;
};

TEST_F(HtmlWriterTest, EmptyDocumentIsTheDocumentFrame) {
  EXPECT_EQ(ContentAsHTML(editor), u"<!DOCTYPE html><HTML>" + std::u16string(kBody) + u"</BODY></HTML>");
  EXPECT_EQ(ContentAsPlainHTML(editor), u"");
}

TEST_F(HtmlWriterTest, BodyTagCarriesTheEditorFontStyle) {
  editor.Font.Style = {TFontStyle::fsBold, TFontStyle::fsItalic};
  EXPECT_EQ(HTMLBodyStartTag(editor),
            u"<BODY style='font-family:\"Arial\";font-style:italic;font-weight:bold;font-size:10pt'>");
  // Runs in the editor's colour carry none, so the body carries it.
  editor.Font.Color = clRed;
  EXPECT_EQ(HTMLBodyStartTag(editor),
            u"<BODY style='font-family:\"Arial\";font-style:italic;font-weight:bold;font-size:10pt;color:#FF0000'>");
}

TEST_F(HtmlWriterTest, SpacesAreOrdinaryUnlessSpaceAsNbspIsSet) {
  Load("a<b & c|<tab>|d");
  EXPECT_EQ(Plain(), kP + "a&lt;b &amp; c" + kTab + "d");
  editor.SpaceAsNbsp = true;
  // With SpaceAsNbsp set, the tab turns into four non-breaking spaces and the SPAN is gone.
  EXPECT_EQ(Plain(), kP + "a&lt;b&nbsp;&amp;&nbsp;c&nbsp;&nbsp;&nbsp;&nbsp;d");
}

// A browser collapses a run of spaces into one and drops spaces at the ends
// of a line; runs across character tags count as one run.
TEST_F(HtmlWriterTest, SpacesABrowserWouldDropAreNbsp) {
  // Within a line, ordinary and non-breaking spaces alternate so that no two ordinary ones touch:
  // three spaces become ordinary, non-breaking, ordinary. A space at either end of a line is
  // non-breaking even when it stands alone. Spaces on both sides of a tab stay ordinary, since the
  // tab's SPAN separates them.
  const std::pair<std::string, std::string> cases[] = {
      {"a  b", "a &nbsp;b"},
      {"a   b", "a &nbsp; b"},
      {" a", "&nbsp;a"},
      {"a  ", "a &nbsp;"},
      {" ", "&nbsp;"},
      {"a |{b} b", "a <B>&nbsp;b</B>"},
      {"a |{b}b ", "a <B>b&nbsp;</B>"},
      {"a |<tab>| b", std::string("a ") + kTab + " b"},
      {"a |\n|b", std::string("a&nbsp;</P>") + kP + "b"},
  };
  for (const auto& [notation, html] : cases) {
    Load(notation);
    EXPECT_EQ(Plain(), kP + html) << notation;
  }
  // The edges of a list item count as the ends of a line, so both spaces become non-breaking.
  Load(Indented("<start>|<bullet>| x |<end>"));
  EXPECT_EQ(Plain(), "<DIV style=\"margin-left: 24px\"><UL><LI>&nbsp;x&nbsp;</LI></UL></DIV>");
}

TEST_F(HtmlWriterTest, EscapingTable) {
  struct TCase {
    std::u16string In;
    std::u16string Out;
  };
  const TCase cases[] = {
      {u"\"quoted\"", u"&quot;quoted&quot;"},
      {u"*amp; stays an ampersand", u"&amp;&nbsp;stays&nbsp;an&nbsp;ampersand"},
      {u"\u00E9\u00C0\u00F1\u00DF\u00E6", u"&eacute;&Agrave;&ntilde;&szlig;&aelig;"},
      {u"(c) \u00AE \u20AC", u"&copy;&nbsp;&reg;&nbsp;&euro;"},
      {u"\u00D5x", u"&Otilde;x"},
      {u"$'", u"&#36;&#39;"},
      {u"\u00FD\u00DD", u"&#x00FD;&#221;"},
      {u"\u00B5\u0100\u0101", u"\u00B5\u0100&#257;"},  // only code units above 256
      {u"\u4E2D", u"&#20013;"},
      {u"\U0001F600", u"&#128512;"},  // a surrogate pair is one character
  };
  for (const TCase& c : cases) EXPECT_EQ(EscapeHtmlText(c.In), c.Out) << ToUtf8(c.In);
}

TEST_F(HtmlWriterTest, RunsInTheDefaultColourHaveNoFontTag) {
  Load("{b}a|b");
  EXPECT_EQ(Plain(), kP + "<B>a</B>b");
}

TEST_F(HtmlWriterTest, LinkWritesSpacesAsPercent20AndNoColour) {
  // The ampersand in the address is escaped as well, so the parameter lt reads back as it was and
  // not as the start of an entity.
  Load("x|{url:http://example.org/a b?c=1&lt=2}link|y");
  EXPECT_EQ(Plain(), kP + "x<A href=\"http://example.org/a%20b?c=1&amp;lt=2\">link</A>y");
}

TEST_F(HtmlWriterTest, LinkTargetCannotEndItsAttribute) {
  // The quote is written as %22, which keeps the text after it inside the href value.
  Load("{url:a\"onclick=x}l");
  EXPECT_EQ(Plain(), kP + "<A href=\"a%22onclick=x\">l</A>");
}

// Every paragraph is a P whose character tags close before its end tag; the
// last one's end tag is left out, so a reader adds no empty line after it.
TEST_F(HtmlWriterTest, ParagraphsArePElements) {
  const std::string p = kP;
  // Bold is closed and opened again at a break even when both paragraphs are bold. A break at the
  // very end leaves an empty last paragraph. A rule ends the paragraph before it, so the last two
  // cases give the same HTML with and without a break in front of the rule.
  const std::pair<std::string, std::string> cases[] = {
      {"a|\n|b", p + "a</P>" + p + "b"},
      {"{b}a|{b}\n|{b}b", p + "<B>a</B></P>" + p + "<B>b</B>"},
      {"a|\n|{center}b|{center}\n|{right}c",
       p + "a</P>" + P("align=\"center\" ") + "b</P>" + P("align=\"right\" ") + "c"},
      {"{indent:40}a", P("", ";margin-left:40px") + "a"},
      {"a|\n|\n|b", p + "a</P>" + kEmptyP + "</P>" + p + "b"},
      {"a|\n", p + "a</P>" + kEmptyP},
      {"a|<line>|b", p + "a</P><HR>" + p + "b"},
      {"a|\n|<line>|b", p + "a</P><HR>" + p + "b"},
  };
  for (const auto& [notation, html] : cases) {
    Load(notation);
    EXPECT_EQ(Plain(), html) << notation;
  }
}

TEST_F(HtmlWriterTest, FontsColoursBackgroundsAndBaselines) {
  // Colour numbers hold red in the lowest byte: 255 is 0x0000FF and comes out as #FF0000, 65535 is
  // 0x00FFFF and comes out as #FFFF00. Attributes apply to one run, so b is back in the editor's
  // font and gets no FONT tag.
  Load("{font:Courier New}{size:12}{textcolor:255}a|{color:65535}{sup}b|c");
  EXPECT_EQ(Plain(), kP + ("<FONT face=\"Courier New\" style=\"font-size:12pt\" color=\"#FF0000\">a</FONT>"
                           "<SPAN style=\"background-color:#FFFF00\"><SUP>b</SUP></SPAN>c"));
}

// List items hold their first line; a paragraph of the list without its
// own bullet goes into the item before it.
TEST_F(HtmlWriterTest, ListsIndentsAndTabs) {
  Load(
      "a|\n|{indent:24}<start>|{indent:24}<bullet>|{indent:24}{b}x|{indent:24}\n|{indent:24}<bullet>|"
      "{indent:24}y|<end>|\n|<tab>|z");
  auto& content = editor.Context().Content;
  // Elements count from 0 and breaks and list marks count too, so index 6 is the second bullet.
  // The cast is unchecked; a change to the notation has to move the index with it. Only this item
  // differs from the list's default, and so only its LI has a style.
  static_cast<TBulletElement&>(*content[6]).Type = btSquare;
  EXPECT_EQ(Plain(), kP +
                         ("a</P><DIV style=\"margin-left: 24px\"><UL><LI><B>x</B></LI>"
                          "<LI style=\"list-style-type:square\">y</LI></UL></DIV>") +
                         kP + kTab + "z");
  Load(Indented("<start>|<bullet>|x|\n|y|\n|\n|<bullet>|{center}z|<end>"));
  // Indices 1 and 7 are the two bullets, and a numbered first bullet makes the list an OL. The
  // paragraph y and the empty one after it stay in the first item, each with its end tag, because
  // the item goes on to its own end tag.
  static_cast<TBulletElement&>(*editor.Context().Content[1]).Type = btNumber;
  static_cast<TBulletElement&>(*editor.Context().Content[7]).Type = btNumber;
  editor.Context().Content[7]->EditStyle()->Alignment = taCenter;
  EXPECT_EQ(Plain(), "<DIV style=\"margin-left: 24px\"><OL><LI>x" + (kP + "y</P>") + kEmptyP +
                         "</P></LI><LI style=\"text-align:center\">z</LI></OL></DIV>");
}

class HtmlPictureTest : public HtmlWriterTest {
 protected:
  void SetUp() override {
    // The base fixture sets the editor's font first, since Load gives the pictures that same font.
    HtmlWriterTest::SetUp();
    Load("<pic:10x20>|<pic:30x40>|<pic:50x60>");
    // The quotes in the hint show that the title attribute is escaped.
    editor.Context().Content[1]->EditStyle()->Hint = u"a \"b\"";
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("kest-html-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(HtmlPictureTest, ThirdPictureInIdModeIsImage2AndTheThirdListEntry) {
  editor.HTMLImages = THTMLImageGeneration::igID;
  EXPECT_EQ(Plain(), kP + ("<IMG src=\"cid:image0\"><IMG src=\"cid:image1\" title=\"a &quot;b&quot;\">"
                           "<IMG src=\"cid:image2\">"));
  ASSERT_EQ(editor.HTMLImageList.size(), 3u);
  // The widths are 10, 30 and 50, so this shows that entry 2 is the picture written as cid:image2.
  EXPECT_EQ(editor.HTMLImageList[2].Width(), 50);
  (void)ContentAsPlainHTML(editor);
  EXPECT_EQ(editor.HTMLImageList.size(), 3u) << "every export starts a new list";
}

TEST_F(HtmlPictureTest, FileModeWritesEditorNamedFilesIntoTheFolder) {
  editor.HTMLImages = THTMLImageGeneration::igFile;
  const std::string html = ToUtf8(ContentAsPlainHTML(editor, folder.string()));
  const std::string file = (folder / "image1.PNG").string();
  EXPECT_NE(html.find("<IMG src=\"file://" + file + "\" width=\"30\" height=\"40\" >"), std::string::npos) << html;
  ASSERT_TRUE(std::filesystem::exists(file));
  // The file must be as long as the picture's own data; were the element of another class, the
  // expected size would be 0.
  EXPECT_EQ(std::filesystem::file_size(file),
            editor.Context().Content[1]->CN() == u"TPictureElement"
                ? static_cast<TPictureElement&>(*editor.Context().Content[1]).Picture.Data().size()
                : 0u);
}

TEST_F(HtmlPictureTest, OtherModes) {
  editor.HTMLImages = THTMLImageGeneration::igReference;
  // Searching backwards from position 0 can match only at the start, so this tests what the output
  // begins with.
  EXPECT_EQ(Plain().rfind(kP + "<IMG src=\"image0.PNG\" width=\"10\" height=\"20\" ><IMG src=\"image1.PNG\"", 0), 0u);
  editor.HTMLImages = THTMLImageGeneration::igNone;
  // Without images, a document of pictures alone gives no output, not even a paragraph tag.
  EXPECT_EQ(Plain(), "");
  editor.HTMLImages = THTMLImageGeneration::igInline;
  const std::string inlined = Plain();
  EXPECT_EQ(inlined.rfind(kP + "<IMG src=\"data:image/png;base64,iVBORw0KGgo", 0), 0u) << inlined;
}

TEST_F(HtmlPictureTest, PicturesOfOtherFormatsAreLeftOutAndNotCounted) {
  // The first picture's data is no longer PNG. It uses up no number, so the second picture, the
  // one with the hint, becomes image0.
  static_cast<TPictureElement&>(*editor.Context().Content[0]).Picture.LoadFromBytes({'<', 's', 'v', 'g', '/', '>'});
  editor.HTMLImages = THTMLImageGeneration::igID;
  EXPECT_EQ(Plain(), kP + "<IMG src=\"cid:image0\" title=\"a &quot;b&quot;\"><IMG src=\"cid:image1\">");
}

TEST_F(HtmlPictureTest, SelectionWritesNoPictureFiles) {
  editor.HTMLImages = THTMLImageGeneration::igFile;
  const auto cwd = std::filesystem::current_path();
  // The selection's image names are relative, so a file written by mistake would land in the
  // current directory. Pointing that at the empty folder makes such a file visible, and it is set
  // back before the checks.
  std::filesystem::current_path(folder);
  editor.SelectAll();
  const std::u16string html = SelectionAsHTML(editor);
  std::filesystem::current_path(cwd);
  EXPECT_NE(html.find(u"<IMG src=\"image1.PNG\""), std::u16string::npos) << ToUtf8(html);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(HtmlPictureTest, AnEmptySelectionAfterAPictureHoldsNoPicture) {
  TREElement* picture = editor.Context().Content[0].get();
  // Offset 1 lies behind the picture, so the selection starts and ends in the picture's element
  // without covering it.
  editor.Selection().SetFrom(picture, 1);
  editor.Selection().SetTo(picture, 1);
  const std::u16string html = SelectionAsHTML(editor);
  EXPECT_EQ(html.find(u"<IMG"), std::u16string::npos) << ToUtf8(html);
}

TEST_F(HtmlWriterTest, SelectionIsAFullDocumentOfTheSelectedCharacters) {
  // The brackets mark the selection, which starts and ends inside a run: c, the break and d are
  // exported, ab and e are not.
  LoadWithCaret(editor, "ab[c|\n|d]e");
  for (auto& e : editor.Context().Content)
    e->ChangeStyle([](TElementStyle& style) {
      style.Font.Name = u"Arial";
      style.Font.SetSize(10);
    });
  EXPECT_EQ(ToUtf8(SelectionAsHTML(editor)),
            "<!DOCTYPE html><HTML>" + ToUtf8(kBody) + kP + "c</P>" + kP + "d</BODY></HTML>");
  // The run abc must still be one element, not split where the selection begins.
  EXPECT_EQ(Describe(editor.Context().Content),
            "{font:Arial}{size:10}abc|{font:Arial}{size:10}\n|{font:Arial}{size:10}de")
      << "the document is left as it is";
}

}  // namespace
}  // namespace kest::testing
