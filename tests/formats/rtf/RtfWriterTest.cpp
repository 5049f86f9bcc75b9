// The RTF writer's exact output: header and tables, escaping and encoding,
// the words it leaves out, paragraphs, lists, links and pictures.
#include <gtest/gtest.h>

#include <cctype>

#include "RtfTestSupport.h"
#include "editor/formats/rtf/Rtf.h"
#include "editor/formats/rtf/RtfEngine.h"
#include "editor/formats/rtf/RtfPictureWriter.h"
#include "editor/platform/Utf.h"

namespace kest::testing {
namespace {

// Checks the RTF writer by comparing its output, whole or in part, with literal RTF. The fixture
// prepares the editor, a test adds elements to it, and Content() converts the whole document to
// UTF-8 for the comparison. Other tests go around the editor and call TRTFEngine or PictureToRTF
// directly. This constant is the start shared by documents that use only the editor's font; the
// colour table is left out because it grows with the content.
const std::string kHeader = R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fnil Segoe UI;}})";

class RtfWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUpEditor(editor); }
  std::string Content() { return ToUtf8(ContentAsRTF(editor)); }
  TTextElement* Run(const std::u16string& text) { return editor.AddText(text); }
  void Break() { editor.AddLineBreak(); }
  TTestEditor editor;
};

TEST_F(RtfWriterTest, EmptyDocumentHasTheHeaderFontAndColourWordsOnly) {
  // White is missing from the colour table because no run has written a background yet; one run is
  // enough to add it as entry 2.
  EXPECT_EQ(Content(), kHeader + R"({\colortbl ;\red0\green0\blue0;}\viewkind4\uc1\f0\cf1\par})");
}

TEST_F(RtfWriterTest, OneRunInTheEditorsFontGivesTheDocumentedString) {
  Run(u"Hello");
  // The empty entry before the first semicolon is colour 0, so black is \cf1 and white is
  // \chcbpat2. Font sizes are in half-points, which makes 11 points \fs22. The second \f0 belongs
  // to the run, the first to the document's opening words.
  EXPECT_EQ(Content(), kHeader + R"({\colortbl ;\red0\green0\blue0;\red255\green255\blue255;})"
                                 R"(\viewkind4\uc1\f0\cf1\f0\fs22\chshdng0\chcbpat2 Hello\par})");
}

// One text and the Body expected for it, which is just the part between the space after \chcbpat2
// and the closing \par. Ansi goes to the editor's RTFAnsiEncoding.
struct TEncodingCase {
  const char* Name;
  std::u16string Text;
  bool Ansi;
  std::string Body;
};

class RtfTextEncodingTest : public RtfWriterTest, public ::testing::WithParamInterface<TEncodingCase> {};

TEST_P(RtfTextEncodingTest, EscapesAndEncodesText) {
  editor.RTFAnsiEncoding = GetParam().Ansi;
  Run(GetParam().Text);
  EXPECT_EQ(Content(), kHeader + R"({\colortbl ;\red0\green0\blue0;\red255\green255\blue255;})"
                                 R"(\viewkind4\uc1\f0\cf1\f0\fs22\chshdng0\chcbpat2 )" +
                           GetParam().Body + R"(\par})");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfTextEncodingTest,
    ::testing::Values(TEncodingCase{"BracesAndBackslash", u"a{b}\\c", false, R"(a\{b\}\\c)"},
                      TEncodingCase{"AcuteAsUnicode", u"caf\u00E9", false, R"(caf\u233G)"},
                      TEncodingCase{"AcuteAsAnsi", u"caf\u00E9", true, R"(caf\'E9)"},
                      TEncodingCase{"EuroAsUnicode", u"\u20AC", false, R"(\u8364G)"},
                      TEncodingCase{"EuroStaysUnicodeInAnsi", u"\u20AC", true, R"(\u8364G)"},
                      TEncodingCase{"SurrogatesEachAWord", u"\U0001F600", false, R"(\u55357G\u56832G)"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RtfEngineTest, TextAfterAWordGetsOneSpaceAndTextAfterTextNone) {
  TRTFEngine engine;
  engine.AddBold(true);
  engine.AddText(u"a");
  engine.AddText(u"b");
  engine.AddItalic(true);
  engine.AddText(u"c");
  const std::string text = ToUtf8(engine.GetText());
  // The space ends the control word and is not part of the text; without it "\b" and "a" would
  // read as the word "\ba". No space is needed before "\i", since the backslash already ends the
  // text.
  EXPECT_NE(text.find(R"(\b ab\i c\par})"), std::string::npos) << text;
}

TEST(RtfEngineTest, SharedTableEntriesAndCaseInsensitiveFontNames) {
  TRTFEngine engine;
  engine.AddForeColor(clRed);
  engine.AddForeColor(clRed);
  engine.AddFontName(u"Arial");
  engine.AddFontName(u"ARIAL");
  engine.AddForeColor(clWindowText);  // the default colour is the automatic entry 0
  const std::string text = ToUtf8(engine.GetText());
  // Adding a colour or font again reuses its entry but still writes its word, as \cf1\cf1 and
  // \f0\f0 below show. The font table keeps the spelling that came first, "Arial".
  EXPECT_NE(text.find(R"({\fonttbl{\f0\fnil Arial;}}{\colortbl ;\red255\green0\blue0;})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"(\cf1\cf1\f0\f0\cf0)"), std::string::npos) << text;
}

TEST_F(RtfWriterTest, AlignmentAfterABreakStartsWithPardAndMidParagraphDoesNot) {
  Run(u"a");
  Break();
  editor.AddText(u"b", taCenter);
  editor.AddText(u"c", taRightJustify);
  const std::string text = Content();
  // "b" opens a new paragraph, so \pard clears the old paragraph words before \qc. "c" is still in
  // that paragraph and gets a bare \qr, because a \pard there would reset words the paragraph
  // already has.
  EXPECT_NE(text.find(R"( a\par\pard\qc\chshdng0\chcbpat2 b\qr\chshdng0\chcbpat2 c\par})"), std::string::npos)
      << text;
}

TEST_F(RtfWriterTest, BreaksBeforeListItemsAndAtTheEndWriteNothingAndRulesAreBreaks) {
  Run(u"a");
  // The rule alone separates "a" from "b", so the one \par between them in the output comes from
  // it.
  editor.AddLine(clBlack, 1, TPenStyle::psSolid);
  Run(u"b");
  // This break leaves no word of its own: the \par that closes the document already ends the
  // paragraph of "b", and a second one would read as an empty paragraph.
  Break();
  const std::string text = Content();
  // The rule has the default font of a new element: only those words come with its paragraph end.
  EXPECT_NE(text.find(R"( a\par\f1\fs16\f0\fs22\chshdng0\chcbpat2 b\par})"), std::string::npos) << text;
}

// <start>, numbered bullets with the texts, <end> and a closing paragraph.
void AddNumberedList(TTestEditor& editor, const std::vector<std::u16string>& items, TBulletType type) {
  auto start = std::make_unique<TBulletStart>();
  // Each marker and bullet gets the editor's font by hand. With the default font of a new element
  // the writer would add font and size words, and the exact strings expected below would no longer
  // match.
  start->EditStyle()->Font = editor.Font;
  editor.AppendElement(std::move(start));
  for (size_t i = 0; i < items.size(); ++i) {
    // Breaks stand between items only, so three items have two breaks and the end marker follows
    // the last text directly.
    if (i > 0) editor.AddLineBreak();
    auto bullet = std::make_unique<TBulletElement>();
    bullet->EditStyle()->Font = editor.Font;
    bullet->Type = type;
    // The index counts from 0 while the written label counts from 1: index 0 gives "1.".
    bullet->Index = static_cast<int>(i);
    editor.AppendElement(std::move(bullet));
    editor.AddText(items[i]);
  }
  auto end = std::make_unique<TBulletEnd>();
  end->EditStyle()->Font = editor.Font;
  editor.AppendElement(std::move(end));
}

TEST_F(RtfWriterTest, NumberedListOfThreeItems) {
  AddNumberedList(editor, {u"one", u"two", u"three"}, btNumber);
  Run(u"after");
  const std::string text = Content();
  // \ls1\ilvl0 is written once, at the first item. A backslash before a line end means the same as
  // \par, and paragraph words last, so items two and three stay in the list without repeating it.
  // The \pard after "three" is what keeps "after" out of the list. The labels use \f1, which puts
  // Symbol into the font table.
  EXPECT_EQ(text,
            R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fnil Segoe UI;}{\f1\fnil Symbol;}})"
            R"({\colortbl ;\red0\green0\blue0;\red255\green255\blue255;})"
            R"({\*\listtable{\list\listtemplateid1\listhybrid{\listlevel\levelnfc0\levelnfcn0\leveljc0\leveljcn0)"
            R"(\levelfollow0\levelstartat1\levelspace360\levelindent0{\*\levelmarker \{decimal\}.})"
            R"({\leveltext\leveltemplateid1\'02\'00.;}{\levelnumbers\'01;}\fi-360\li720\lin720 }{\listname ;})"
            R"(\listid1}}{\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}})"
            // A bullet without a background writes the editor's background again.
            R"(\viewkind4\uc1\f0\cf1\f0\fs22\chshdng0\chcbpat2\ls1\ilvl0\cf1{\listtext\f1 1.\tab})"
            R"(\chshdng0\chcbpat2 one\chshdng0\chcbpat2)"
            "\\\r\n"
            R"({\listtext\f1 2.\tab}\chshdng0\chcbpat2 two\chshdng0\chcbpat2)"
            "\\\r\n"
            R"({\listtext\f1 3.\tab}\chshdng0\chcbpat2 three\par\pard\ltrpar\chshdng0\chcbpat2 after\par})");
}

TEST_F(RtfWriterTest, BulletListUsesTheSymbolCharacterOfItsType) {
  AddNumberedList(editor, {u"x", u"y"}, btSquare);
  const std::string text = Content();
  EXPECT_NE(text.find(R"(\levelnfc23)"), std::string::npos);
  // The first byte of a level text is its length: \'01 for the single symbol here, against \'02
  // for the number placeholder and period of a numbered list.
  EXPECT_NE(text.find(R"({\leveltext\leveltemplateid1\'01\'B0;})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"({\listtext\f1 \'B0\tab}\chshdng0\chcbpat2 x)"), std::string::npos) << text;
}

// The left indent in twips that each list paragraph of the body ends with:
// what a reader gives the item, since paragraph words last until "\pard".
std::vector<int> ListItemIndents(const std::string& rtf) {
  std::vector<int> out;
  int indent = 0;
  bool listed = false;
  // The search starts at the body because the list table in the header has an \li720 of its own,
  // which would be taken for a paragraph's indent. If the word is missing, the loop does not run
  // and the result is empty.
  size_t at = rtf.find("\\viewkind");
  while (at < rtf.size() && (at = rtf.find('\\', at)) != std::string::npos) {
    size_t end = at + 1;
    // A backslash before a carriage return ends a paragraph just as \par does. The indent is kept
    // afterwards, since the next item inherits it.
    if (end < rtf.size() && rtf[end] == '\r') {
      if (listed) out.push_back(indent);
      at = end;
      continue;
    }
    while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
    // The number behind the letters may carry a minus sign, as in \fi-360; a word without a number
    // gets the value 0.
    size_t digits = end;
    while (digits < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[digits])) || rtf[digits] == '-'))
      ++digits;
    const std::string word = rtf.substr(at + 1, end - at - 1);
    const int value = digits > end ? std::stoi(rtf.substr(end, digits - end)) : 0;
    // Whole words are compared, so \lin is not taken for \li, nor \listtext for \ls, nor \pard for
    // \par.
    if (word == "pard") {
      indent = 0;
      listed = false;
    } else if (word == "li") {
      indent = value;
    } else if (word == "ls") {
      listed = true;
    } else if (word == "par" && listed) {
      out.push_back(indent);
    }
    // A symbol such as \{ or \' has no letters, so the scan moves at least two characters on.
    // Otherwise the second half of an escaped backslash would be read as the start of a new word.
    at = std::max(digits, at + 2);
  }
  return out;
}

TEST_F(RtfWriterTest, EveryListItemEndsWithTheListsIndent) {
  // Items whose elements drifted from the list's indent (bullets measured in
  // different fonts) are still written at the indent the list starts with.
  LoadDocument(editor, "before|\n|{indent:34}<start>|{indent:41}<bullet>|{indent:41}one|{indent:41}\n|"
                       "{indent:44}<bullet>|{indent:44}two|{indent:44}\n|{indent:44}<bullet>|three|<end>|after");
  // A pixel is 15 twips, so the start marker's indent of 34 gives 510. The drifted indents 41 and
  // 44 would show up as 615 and 660.
  EXPECT_EQ(ListItemIndents(Content()), (std::vector<int>{510, 510, 510}));
  // An indented paragraph before a list leaves nothing behind in it.
  LoadDocument(editor, "{indent:48}before|{indent:48}\n|" + Indented("<start>|<bullet>|one|\n|<bullet>|two|<end>") +
                           "|{indent:48}after");
  // 360 twips are 24 pixels; the 48 of the paragraph before the list would appear as 720.
  EXPECT_EQ(ListItemIndents(Content()), (std::vector<int>{360, 360}));
}

TEST_F(RtfWriterTest, HyperlinkThatEndsTheDocumentIsWritten) {
  Run(u"Go ");
  editor.AddHyperlink(u"site", u"http://example.com/?a=1");
  const std::string text = Content();
  // \fldinst holds the address and \fldrslt the visible text. The link colour is \cf3 because
  // black and white already hold entries 1 and 2 when the link is written.
  EXPECT_NE(text.find(R"( Go \chshdng0\chcbpat2{\field{\*\fldinst {\rtlch \af0\afs22\ltrch \f0\fs22  HYPERLINK "http://example.com/?a=1" }})"
                      R"({\fldrslt {\rtlch \af0\afs22 \ltrch \f0\fs22\ul\cf3 site}}}\par})"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"(\red0\green0\blue255;})"), std::string::npos);
}

TEST_F(RtfWriterTest, LargePictureIsRenderedAtDisplaySizeAndSmallAtNaturalSize) {
  TFakeRasterizer rasterizer;
  TGDIPPicture large;
  large.LoadFromBytes(PngHeader(3000, 2000));
  editor.AddImage(large, 300, 200);
  std::string text = Content();
  EXPECT_EQ(TFakeRasterizer::LastWidth, 300);
  EXPECT_EQ(TFakeRasterizer::LastHeight, 200);
  // 300 x 200 at 24 bits: rows of 900 bytes, a BMP of 54 + 180000 bytes.
  const uint32_t t = (54 + 180000) / 2 + 7;
  char expected[200];
  std::snprintf(expected, sizeof expected,
                "{\\sb0\\li0\\sl0\\slmult0 {\\pict\\wmetafile8\\picw7590\\pich5060\\picbmp\\picbpp4\r\n"
                "010009000003%02X%02X%02X%02X0000%02X%02X%02X%02X0000050000000b0200000000050000000c02C8002C01",
                (t + 36) & 0xFF, ((t + 36) >> 8) & 0xFF, (t + 36) >> 16, 0, t & 0xFF, (t >> 8) & 0xFF, t >> 16, 0);
  EXPECT_NE(text.find(expected), std::string::npos) << text.substr(0, 600);
  EXPECT_NE(text.find("030000000000}}\r\n\\par}"), std::string::npos);

  editor.Clear();
  TGDIPPicture small;
  small.LoadFromBytes(PngHeader(1000, 1000));
  editor.AddImage(small, 100, 100);
  text = Content();
  EXPECT_EQ(TFakeRasterizer::LastWidth, 1000);
  // The pixels are rendered at 1000 x 1000, yet \picw follows the displayed 100: the same 25.3 per
  // pixel that turns 300 into 7590 gives 2530.
  EXPECT_NE(text.find("\\picw2530\\pich2530"), std::string::npos);
}

TEST(RtfPictureWriterTest, DibLinesAreSixtyFourBytesAndTheRecordsSizesAddUp) {
  TFakeRasterizer rasterizer;
  TGDIPPicture picture;
  picture.LoadFromBytes(PngHeader(10, 3));
  const std::string group = ToUtf8(PictureToRTF(picture, 10, 3));
  // 10 x 3 at 24 bits: rows of 32 bytes; DIB = 40 + 96 = 136 bytes.
  const size_t dibAt = group.find("00000000\r\n", group.find("430f")) + 10;
  const size_t end = group.find("030000000000}");
  std::string dib = group.substr(dibAt, end - dibAt);
  // 64 bytes are 128 hex digits, so the first line end must stand there. The line ends are then
  // removed, so that the offsets below count hex digits only, two to a byte.
  ASSERT_EQ(dib.substr(128, 2), "\r\n");
  dib.erase(std::remove(dib.begin(), dib.end(), '\r'), dib.end());
  dib.erase(std::remove(dib.begin(), dib.end(), '\n'), dib.end());
  EXPECT_EQ(dib.size(), 136u * 2);
  // The DIB header starts with its own size, 40, which is 28 in hex, low byte first. Digit 80 is
  // therefore byte 40, the first pixel, where the fake's colour 0xFF102030 appears as 30, 20, 10.
  EXPECT_EQ(dib.substr(0, 8), "28000000");
  EXPECT_EQ(dib.substr(80, 6), "302010");  // first pixel, blue green red
}

TEST(RtfPictureWriterTest, WithoutRasterizerPngIsEmbeddedAndUnknownBytesAreLeftOut) {
  // A rasterizer still installed by another test would lead the writer away from the embedded PNG,
  // so the test stops at once.
  ASSERT_EQ(PictureRasterizer(), nullptr);
  TGDIPPicture png;
  png.LoadFromBytes(PngHeader(8, 4));
  const std::string group = ToUtf8(PictureToRTF(png, 16, 8));
  // \picw and \pich are the PNG's own 8 x 4 pixels, while the goal sizes are the displayed 16 x 8
  // in twips, at 15 each. Searching backwards from position 0 matches only a prefix.
  EXPECT_EQ(group.rfind("{\\pict\\pngblip\\picw8\\pich4\\picwgoal240\\pichgoal120\r\n89504E47", 0), 0u) << group;
  TGDIPPicture unknown;
  unknown.LoadFromBytes({1, 2, 3});
  EXPECT_EQ(PictureToRTF(unknown, 16, 8), u"");
  EXPECT_EQ(PictureToRTF(TGDIPPicture{}, 16, 8), u"");
  // Stored sizes far beyond any screen do not overflow the words.
  EXPECT_NE(ToUtf8(PictureToRTF(png, 2000000000, 1)).find("\\picwgoal30000000000\\pichgoal15\r\n"), std::string::npos);
}

TEST_F(RtfWriterTest, SelectionWritesOnlyTheSelectedCharactersAndLeavesTheDocument) {
  LoadWithCaret(editor, "{font:Segoe UI}{size:11}ab[cd|{font:Segoe UI}{size:11}\n|{font:Segoe UI}{size:11}e]f");
  // The selection starts inside "abcd" and ends inside "ef". Comparing the notation before and
  // after shows that writing parts of these runs does not leave them split or changed.
  const std::string before = Describe(editor.Context().Content);
  const std::string text = ToUtf8(SelectionAsRTF(editor));
  EXPECT_NE(text.find(R"( cd\par\chshdng0\chcbpat2 e\par})"), std::string::npos) << text;
  EXPECT_EQ(Describe(editor.Context().Content), before);
}

TEST_F(RtfWriterTest, FontNamesOutsideTheCodePageBecomeUnicodeWordsInBytes) {
  editor.Font.Name = u"\u30E1\u30A4\u30EA\u30AA";
  const std::string bytes = RTFStringToBytes(ContentAsRTF(editor));
  EXPECT_NE(bytes.find(R"({\f0\fnil \u12513?\u12452?\u12522?\u12458?;})"), std::string::npos) << bytes;
}

}  // namespace
}  // namespace kest::testing
