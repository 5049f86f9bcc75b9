// Reading RTF: groups restore their formatting, destinations, tables,
// Unicode and code pages, fields, lists, pictures, and damaged input.
#include <gtest/gtest.h>

#include "RtfTestSupport.h"
#include "editor/formats/rtf/Rtf.h"
#include "editor/formats/rtf/RtfTokenizer.h"
#include "editor/platform/Utf.h"

namespace kest::testing {
namespace {

// Feeds short RTF strings to the reader and compares the outcome with a compact notation: elements
// separated by "|", each led by its formatting in braces, such as "{b}bold| plain". One
// parameterised test runs the case tables, which are grouped by topic; ReadAsNotation turns both a
// successful read and an error into one string. Tests that need more than the notation shows, such
// as bullet types, picture formats or tokens, call ReadRTF or the tokenizer directly. The last
// group inserts RTF into an editor and looks at how it joins the content around the caret.
struct TReadCase {
  const char* Name;
  std::string Rtf;
  std::string Expected;
};

// Holds no state of its own. It exists so that all the case tables below can share the one test
// body; the last argument of each table names its tests after the Name field, which therefore must
// be unique within the table and made of letters, digits or underscores.
class RtfReadCaseTest : public ::testing::TestWithParam<TReadCase> {};

TEST_P(RtfReadCaseTest, ReadsAsExpected) { EXPECT_EQ(ReadAsNotation(GetParam().Rtf), GetParam().Expected); }

// The lone semicolon at the start is entry 0, the automatic colour, so red is 1, yellow 2 and
// white 3. Colours show up in the notation with red in the lowest byte: red is 255 and yellow is
// 255 + 255 * 256 = 65535.
const std::string kColours = R"({\colortbl;\red255\green0\blue0;\red255\green255\blue0;\red255\green255\blue255;})";

INSTANTIATE_TEST_SUITE_P(
    Groups, RtfReadCaseTest,
    ::testing::Values(
        TReadCase{"BoldGroupEndsAtItsBrace", R"({\rtf1 {\b\i bold} plain})", "{b}{i}bold| plain"},
        TReadCase{"ColourGroupKeepsItsText", R"({\rtf1)" + kColours + R"({\cf1 red} black})",
                  "{textcolor:255}red| black"},
        TReadCase{"SizeGroupKeepsItsText", R"({\rtf1{\fs28 big}{\fs21 half} none})", "{size:14}big|{size:11}half| none"},
        TReadCase{"HiddenTextIsNotShown", R"({\rtf1 a{\v hidden}b\v c\v0 d})", "abd"},
        TReadCase{"PlainResetsCharacterFormatting", R"({\rtf1\b\ul a\plain b})", "{b}{u}a|b"},
        TReadCase{"BackgroundsFromHighlightAndShading",
                  R"({\rtf1)" + kColours + R"({\highlight2 hi}{\chcbpat2 sh}{\cb2 cb}{\chcbpat3 white}{\highlight0 no}})",
                  "{color:65535}hishcb|whiteno"},
        TReadCase{"ColourOutsideTheTableIsBlackAndAutoIsTheDefault",
                  R"({\rtf1)" + kColours + R"({\cf9 a}{\cf0 b}})", "ab"},
        TReadCase{"SubAndSuperscript", R"({\rtf1 H{\sub 2}O x{\super 2} y{\up6 3}{\dn4 4}})",
                  "H|{sub}2|O x|{sup}2| y|{sup}3|{sub}4"},
        TReadCase{"UnknownStarredDestinationIsSkipped", R"({\rtf1 a{\*\unknownthing hidden {\b deeper}}b})", "ab"},
        TReadCase{"KnownSkippedDestinations", R"({\rtf1{\info{\title T}}{\stylesheet{\s0 Normal;}}a})", "a"},
        TReadCase{"UnbalancedOpenBracesEndAtTheEnd", R"({\rtf1 a{\b b)", "a|{b}b"},
        TReadCase{"StrayClosingBracesAreIgnored", R"({\rtf1 a}}} trailing)", "a"},
        TReadCase{"FooterTextIsBodyText", R"({\rtf1{\footer\pard foot\par}body})", "foot|\n|body"}),
    [](const auto& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    Characters, RtfReadCaseTest,
    ::testing::Values(
        TReadCase{"UnicodeFallbacksAreSkippedOnce", R"({\rtf1 \u8364G\u8364?\u8364\'80\u8364 ?x})", "€€€€x"},
        TReadCase{"TwoFallbackBytesAfterUc2", R"({\rtf1\uc2 \u8364\'80\'80x{\uc0\u8364 y}})", "€x€y"},
        TReadCase{"NegativeUnicodeAndSurrogates", R"({\rtf1 \u-3913?\u-10179?\u-8704?})", "\xEF\x82\xB7\xF0\x9F\x98\x80"},
        TReadCase{"HexInTheDefaultCodePageAndTheSpaceAfterIt", R"({\rtf1\ansi caf\'e9 \'E9 x})", "café é x"},
        TReadCase{"HexInTheFontsCharset",
                  R"({\rtf1{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset161 Greek;}{\f2\fcharset204 Cyr;}{\f3\fcharset238 Ce;}})"
                  R"(\f1\'e1\'e2 \f2\'c4\'e0 \f3\'9a})",
                  "{font:Greek}αβ |{font:Cyr}Да |{font:Ce}š"},
        TReadCase{"DoubleByteCodePage", R"({\rtf1{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0\'93\'fa\'96\'7b})",
                  "{font:MS Mincho}日本"},
        TReadCase{"SymbolFontBytes", R"({\rtf1{\fonttbl{\f0\fcharset2 Symbol;}}\f0 a\'b7})", "{font:Symbol}α•"},
        TReadCase{"DocumentCodePage", R"({\rtf1\ansi\ansicpg1251 \'c4})", "Д"},
        // Pages without a built-in table go through the C library's converter.
        TReadCase{"MacDocument", R"({\rtf1\mac{\fonttbl{\f0\fnil Helvetica;}}\f0 caf\'8e \'a5})", "{font:Helvetica}café •"},
        TReadCase{"MacCodePageWithAnAnsiFont",
                  R"({\rtf1\ansi\ansicpg10000{\fonttbl{\f0\fcharset0 Helvetica;}}\f0 caf\'8e \'a5})",
                  "{font:Helvetica}café •"},
        TReadCase{"MacCharacterSetFont", R"({\rtf1{\fonttbl{\f0\fcharset77 Geneva;}}\f0 caf\'8e})", "{font:Geneva}café"},
        TReadCase{"Utf8CodePage", R"({\rtf1\ansi\ansicpg65001 caf\'c3\'a9 \'e2\'82\'ac})", "café €"},
        TReadCase{"DosCodePage", R"({\rtf1\pc caf\'82})", "café"},
        TReadCase{"UnknownCodePageReadsAsWindowsLatin", R"({\rtf1\ansi\ansicpg99999 caf\'e9})", "café"},
        TReadCase{"RawLineBreaksAreNoContent", "{\\rtf1 ab\r\ncd\nef}", "abcdef"},
        TReadCase{"EscapedBracesAndBackslash", R"({\rtf1 \{x\}\\})", "{x}\\"},
        TReadCase{"QuoteAndDashWords", R"({\rtf1 \ldblquote x\rdblquote \lquote y\rquote\emdash\endash\bullet})",
                  "“x”‘y’—–•"},
        TReadCase{"SpecialSymbols", R"({\rtf1 a\~b\-c\_d})", "a\xC2\xA0" "bc\xE2\x80\x91" "d"},
        TReadCase{"AbsurdNumbersAreBounded", R"({\rtf1\fs99999999999999999 a\u99999999?b{\uc99999 \u65 xyz}c})",
                  "{size:1638}abAc"}),
    [](const auto& info) { return std::string(info.param.Name); });

// \par separates paragraphs, so one at the very end adds no break. The "\n" element carries the
// formatting of the paragraph it ends, and alignment set halfway, as in "b\qr c", applies to the
// whole paragraph. Indents are twips, 15 to a pixel: 1440 / 15 = 96. In a table row a tab stands
// between cells, and \row gives the break instead of a tab after the last cell.
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, RtfReadCaseTest,
    ::testing::Values(
        TReadCase{"ParagraphsAndTheLastEmptyOneDropped", R"({\rtf1 a\par b\par})", "a|\n|b"},
        TReadCase{"EmptyParagraphsStay", R"({\rtf1 a\par\par b})", "a|\n|\n|b"},
        TReadCase{"AlignmentBelongsToTheWholeParagraph", R"({\rtf1\qc a\par\pard b\qr c\par})",
                  "{center}a|{center}\n|{right}bc"},
        TReadCase{"LeftIndentInPixels", R"({\rtf1\li1440 a\par\pard b})", "{indent:96}a|{indent:96}\n|b"},
        TReadCase{"TabsAndLines", R"({\rtf1 a\tab b\line c})", "a|<tab>|b|\n|c"},
        TReadCase{"TableRowsAsTabbedLines", R"({\rtf1\trowd\intbl A\cell B\cell\row\pard after})", "A|<tab>|B|\n|after"},
        // Word writes a nested table's cells a second time, as plain
        // paragraphs for readers without nested tables.
        TReadCase{"NestedTableWithoutItsFallback",
                  R"({\rtf1\intbl A\par\itap2 B\nestcell C\nestcell{\*\nesttableprops\trowd\cellx100\nestrow})"
                  R"({\nonesttables\par B\tab C\par}\itap1 D\cell\row\pard after})",
                  "A|\n|B|<tab>|C|\n|D|\n|after"},
        TReadCase{"BackslashAtLineEndIsAParagraph", "{\\rtf1 a\\\r\nb}", "a|\n|b"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The instruction isn't shown; it decides what happens to the result. A backslash inside it is
// itself escaped in RTF, hence "\\l", which makes the target a place in the document, written
// "#top". SYMBOL has an empty result here, so the character comes from the instruction: 183 in the
// Symbol font is the bullet, the same as \'b7 in the table of characters above, with font and size
// taken from its switches.
INSTANTIATE_TEST_SUITE_P(
    Fields, RtfReadCaseTest,
    ::testing::Values(
        TReadCase{"HyperlinkResultCarriesTheTarget",
                  R"({\rtf1 go {\field{\*\fldinst {HYPERLINK "http://x.org/a b" }}{\fldrslt {\ul link}}} after})",
                  "go |{url:http://x.org/a b}link| after"},
        TReadCase{"HyperlinkToABookmark", R"({\rtf1{\field{\*\fldinst HYPERLINK \\l "top"}{\fldrslt up}}})",
                  "{url:#top}up"},
        TReadCase{"OtherFieldsShowTheirResultOnly", R"({\rtf1{\field{\*\fldinst PAGE \\* MERGEFORMAT}{\fldrslt 7}}})",
                  "7"},
        TReadCase{"SymbolFieldGivesItsCharacter",
                  R"({\rtf1{\field{\*\fldinst SYMBOL 183 \\f "Symbol" \\s 10}{\fldrslt\f1\fs20}}x})",
                  "{font:Symbol}{size:10}•|x"}),
    [](const auto& info) { return std::string(info.param.Name); });

// List 7 has one bullet level (23); list 8 has a numbered level (0) and below it a lettered one
// (4). Paragraphs don't name these ids: \ls1 and \ls2 lead through the override table to lists 7
// and 8. The first byte of a \leveltext is its length, and \'00 or \'01 in it stands for the
// number of that level.
const std::string kListTable =
    R"({\*\listtable{\list{\listlevel\levelnfc23{\leveltext\'01\u8226 ?;}}\listid7})"
    R"({\list{\listlevel\levelnfc0{\leveltext\'02\'00.;}}{\listlevel\levelnfc4{\leveltext\'02\'01.;}}\listid8}})"
    R"({\*\listoverridetable{\listoverride\listid7\ls1}{\listoverride\listid8\ls2}})";

// A bullet list directly followed by a numbered list, in the paragraph
// numbering form older word processors write.
const std::string kOlderBulletsThenNumbers =
    R"({\rtf1\ansi\pard{\pntext\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-720\li720 one\par)"
    R"({\pntext\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}two\par)"
    R"({\pntext 1.\tab}{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart1\pndec{\pntxta.}}three\par)"
    R"({\pntext 2.\tab}{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart1\pndec{\pntxta.}}four\par\pard x})";

// The label text in \listtext or \pntext is dropped, because a bullet element takes its place.
// Items are separated by "\n", but none stands before <end> or between two lists. A different \ls
// number closes the list and opens another. A \pnlvlcont paragraph stays in the list without a
// bullet. The indent is fixed by the first item: 720 twips give 48 pixels, and the second item
// keeps 48 although it asks for 360. After \pard the plain paragraph and the next list stand at
// 1440 / 15 = 96.
INSTANTIATE_TEST_SUITE_P(
    Lists, RtfReadCaseTest,
    ::testing::Values(
        TReadCase{"ListParagraphsBecomeOneList",
                  R"({\rtf1)" + kListTable +
                      R"(before\par{\listtext\'95\tab}\ls1 one\par{\listtext\'95\tab}\ls1 two\par\pard after\par})",
                  "before|\n|" + Indented("<start>|<bullet>|one|\n|<bullet>|two|<end>") + "|after"},
        TReadCase{"TwoListsInARow",
                  R"({\rtf1)" + kListTable + R"(\ls1 a\par\ls2 b\par})",
                  Indented("<start>|<bullet>|a|<end>|<start>|<bullet>|b|<end>")},
        TReadCase{"OlderParagraphNumbering",
                  R"({\rtf1{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec}one\par{\pntext 2.\tab}{\*\pn\pnlvlbody\pndec}two\par\pard x})",
                  Indented("<start>|<bullet>|one|\n|<bullet>|two|<end>") + "|x"},
        TReadCase{"ListTextWithoutATable",
                  R"({\rtf1{\listtext \'b7\tab}one\par{\listtext \'b7\tab}two\par\pard x})",
                  Indented("<start>|<bullet>|one|\n|<bullet>|two|<end>") + "|x"},
        TReadCase{"ContinuationParagraphHasNoBullet",
                  R"({\rtf1{\*\pn\pnlvlblt}one\par{\*\pn\pnlvlcont}more\par\pard x})",
                  Indented("<start>|<bullet>|one|\n|more|<end>") + "|x"},
        // Both lists stand at the indent their first item names ("\li720").
        TReadCase{"OlderBulletListThenNumberedListAreTwoLists", kOlderBulletsThenNumbers,
                  "{indent:48}<start>|{indent:48}<bullet>|{indent:48}one|{indent:48}\n|{indent:48}<bullet>|"
                  "{indent:48}two|<end>|{indent:48}<start>|{indent:48}<bullet>|{indent:48}three|{indent:48}\n|"
                  "{indent:48}<bullet>|{indent:48}four|<end>|x"},
        TReadCase{"ItemsTakeTheIndentTheirListStartsWith",
                  R"({\rtf1)" + kListTable + R"(\li720\ls1 a\par\li360 b\par\pard\li1440 c\par\ls2 d\par})",
                  "{indent:48}<start>|{indent:48}<bullet>|{indent:48}a|{indent:48}\n|{indent:48}<bullet>|{indent:48}b|"
                  "<end>|{indent:96}c|{indent:96}\n|{indent:96}<start>|{indent:96}<bullet>|{indent:96}d|<end>"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A note leaves a superscript number where it is anchored; its text comes
// at the end of the document as a paragraph led by the number, footnotes
// first, then endnotes (numbered i, ii, ...).
INSTANTIATE_TEST_SUITE_P(
    Notes, RtfReadCaseTest,
    ::testing::Values(
        TReadCase{"FootnotesAndAnEndnote",
                  R"({\rtf1 Claim{\super\chftn}{\footnote\pard\plain{\super\chftn} The source.} more.\par)"
                  R"( Next{\super\chftn}{\footnote\ftnalt{\super\chftn} End note.} and)"
                  R"({\cs16\chftn{\*\footnote\chftn\tab Two\par lines.}}.\par})",
                  "Claim|{sup}1| more.|\n|Next|{sup}i| and|{sup}2|.|\n"
                  "|1 The source.|\n|2 Two|\n|lines.|\n|i End note."},
        TReadCase{"NoteInAListItemLeavesTheListWhole",
                  R"({\rtf1)" + kListTable +
                      R"(\ls1 a{\super\chftn}{\footnote\pard\plain\li720 note\par}\par\ls1 b\par})",
                  "{indent:24}<start>|{indent:24}<bullet>|{indent:24}a|{sup}{indent:24}1|{indent:24}\n|"
                  "{indent:24}<bullet>|{indent:24}b|<end>|{indent:48}1 note"},
        TReadCase{"NoteWithoutTextOrAnchorAndACutOffNote",
                  R"({\rtf1 a{\footnote}b{\super\chftn}{\footnote\b cut)", "ab|{sup}2|\n|1 |\n|{b}2 cut"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The notation writes each bullet as <bullet>, so its type has to be read from the elements
// themselves.
TEST(RtfReaderTest, ListBulletTypesComeFromTheListTableAndTheLabels) {
  const auto types = [](const std::string& rtf) {
    std::vector<TBulletType> out;
    // Elements is a member of a temporary result; the loop's own reference to it keeps the whole
    // result alive until the loop ends.
    for (const auto& e : ReadRTF(rtf, PlainOptions()).Elements)
      if (const auto* b = dynamic_cast<const TBulletElement*>(e.get())) out.push_back(b->Type);
    return out;
  };
  EXPECT_EQ(types(kOlderBulletsThenNumbers), (std::vector<TBulletType>{btCircle, btCircle, btNumber, btNumber}));
  // With a table, the level decides: \ls1 is the bullet list, \ls2 the numbered one, and \ilvl1
  // moves to its second, lettered level.
  EXPECT_EQ(types(R"({\rtf1)" + kListTable + R"(\ls1 a\par\ls2 b\par\ls2\ilvl1 c\par})"),
            (std::vector<TBulletType>{btCircle, btNumber, btChar}));
  // Without a table, the label is all there is to go by: "1." means numbers, "a)" letters, and
  // character 9632, a filled square, the square bullet. The empty paragraphs keep the three lists
  // apart.
  EXPECT_EQ(types(R"({\rtf1{\listtext 1.\tab}a\par\pard\par{\listtext a)\tab}b\par\pard\par{\listtext \u9632 ?\tab}c})"),
            (std::vector<TBulletType>{btNumber, btChar, btSquare}));
}

TEST(RtfReaderTest, PicturesKeepTheirBytesAndTakeGoalsAndScales) {
  std::string hex;
  for (const uint8_t b : PngHeader(20, 10)) {
    // Two digits and the terminating zero.
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", b);
    hex += pair;
  }
  // Gives the display size as "WxH", or "none" when no picture came out. The line break before the
  // hex data ends the last control word; without it the first digits would be taken for that
  // word's parameter.
  const auto read = [&](const std::string& words) {
    TRtfReadResult r = ReadRTF(R"({\rtf1{\pict\pngblip)" + words + "\n" + hex + "}}", PlainOptions());
    EXPECT_EQ(r.Elements.size(), 1u);
    const auto* p = r.Elements.empty() ? nullptr : dynamic_cast<const TPictureElement*>(r.Elements[0].get());
    return p == nullptr ? std::string("none")
                        : std::to_string(p->PictureWidth()) + "x" + std::to_string(p->PictureHeight());
  };
  EXPECT_EQ(read(""), "20x10");
  // Goals are in twips: 600 / 15 = 40 and 300 / 15 = 20.
  EXPECT_EQ(read(R"(\picwgoal600\pichgoal300)"), "40x20");
  // Each side is worked out separately: the width comes from its goal, the height has none and is
  // the picture's own 10 at 50 percent.
  EXPECT_EQ(read(R"(\picwgoal600\picscaley50)"), "40x5");
  EXPECT_EQ(read(R"(\picscalex200\picscaley200)"), "40x20");
  // The enormous width stops at 32767 instead of overflowing, and the negative scale is ignored,
  // so the height stays 10.
  EXPECT_EQ(read(R"(\picwgoal2147483647\picscalex2147483647\picscaley-5)"), "32767x10");
}

// "ab" without a bar also shows that the texts on both sides join into one run, as if the picture
// group weren't there.
TEST(RtfReaderTest, PictureDataThatIsNoPictureGivesNoElement) {
  EXPECT_EQ(ReadAsNotation(R"({\rtf1 a{\pict\pngblip 0102030405}b})"), "ab");
  EXPECT_EQ(ReadAsNotation(R"({\rtf1 a{\pict\wmetafile8 0100090000030a}b})"), "ab");
  // Neither the two metafile bytes nor the fallback copy is enough: the copy holds just the first
  // four bytes of a PNG signature.
  EXPECT_EQ(ReadAsNotation(R"({\rtf1 a{\pict\emfblip 0100}{\nonshppict{\pict\pngblip 89504e47}}b})"), "ab");
}

std::string HexOf(const std::vector<uint8_t>& bytes) {
  std::string hex;
  for (const uint8_t b : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", b);
    hex += pair;
  }
  return hex;
}

// A whole GIF of 3 x 2 pixels.
const std::string kGifHex = "474946383961030002008000000000ffffff2c00000000030002000002028451003b";

// The format is recognised from the data itself, so a group with a wrong kind word, or with none,
// still gives its picture.
TEST(RtfReaderTest, PictureBytesCountOverTheKindTheGroupNames) {
  const auto format = [](const std::string& rtf) {
    const TRtfReadResult r = ReadRTF(rtf, PlainOptions());
    // Exactly one element is demanded, so a picture that came twice or brought text along would
    // show as "none".
    const auto* p = r.Elements.size() == 1 ? dynamic_cast<const TPictureElement*>(r.Elements[0].get()) : nullptr;
    return p == nullptr ? std::string("none")
                        : std::to_string(static_cast<int>(p->Picture.Format())) + " " +
                              std::to_string(p->PictureWidth()) + "x" + std::to_string(p->PictureHeight());
  };
  // Taken from the enumeration, so the expected strings hold whatever numbers its members have.
  const std::string gif = std::to_string(static_cast<int>(TPictureFormat::pfGIF));
  const std::string png = std::to_string(static_cast<int>(TPictureFormat::pfPNG));
  const std::string pngHex = HexOf(PngHeader(4, 5));
  EXPECT_EQ(format(R"({\rtf1{\pict\pngblip )" + kGifHex + "}}"), gif + " 3x2");
  EXPECT_EQ(format(R"({\rtf1{\pict\jpegblip )" + pngHex + "}}"), png + " 4x5");
  // Sizes in metafile units belong to a metafile, not to the bytes found.
  EXPECT_EQ(format(R"({\rtf1{\pict\wmetafile8\picw5000\pich5000 )" + pngHex + "}}"), png + " 4x5");
  // Goals, unlike the \picw and \pich of the case above, still count under a metafile word: 150 /
  // 15 = 10 on each side, in place of the GIF's own 3 x 2.
  EXPECT_EQ(format(R"({\rtf1{\pict\emfblip\picwgoal150\pichgoal150 )" + kGifHex + "}}"), gif + " 10x10");
  EXPECT_EQ(format(R"({\rtf1{\pict )" + pngHex + "}}"), png + " 4x5");
}

// A picture held only in a shape's properties is the shape's picture; with
// a copy for readers without shapes ("\shprslt") it comes once.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RtfReadCaseTest,
    ::testing::Values(
        TReadCase{"PictureOfAShapeProperty",
                  R"({\rtf1 a{\shp{\*\shpinst\shpleft0{\sp{\sn shapeType}{\sv 75}}{\sp{\sn pib}{\sv {\pict\pngblip )" +
                      HexOf(PngHeader(4, 5)) + R"(}}}{\sp{\sn fLine}{\sv 0}}}}b})",
                  "a|<pic:4x5>|b"},
        TReadCase{"ShapeWithItsResultGivesThePictureOnce",
                  R"({\rtf1 a{\shp{\*\shpinst{\sp{\sn pib}{\sv {\pict\pngblip )" + HexOf(PngHeader(4, 5)) +
                      R"(}}}}{\shprslt{\pict\pngblip )" + HexOf(PngHeader(4, 5)) + R"(}}}b})",
                  "a|<pic:4x5>|b"},
        TReadCase{"ShapeWithoutAPictureAndADamagedOne",
                  R"({\rtf1 a{\shp{\*\shpinst{\sp{\sn pib}{\sv 12}}{\sp{\sn fillBlip}{\sv {\pict\pngblip )" +
                      HexOf(PngHeader(4, 5)) + R"(}}}}}{\shp{\*\shpinst{\sp{\sn pib}{\sv {\pict\pngblip 0102}}}}}b})",
                  "ab"},
        TReadCase{"ShapeCutOffInItsPicture",
                  R"({\rtf1 a{\shp{\*\shpinst{\sp{\sn pib}{\sv {\pict\pngblip )" + HexOf(PngHeader(4, 5)),
                  "a|<pic:4x5>"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RtfReaderTest, BinaryPictureDataAndBinaryOutsidePictures) {
  const std::vector<uint8_t> png = PngHeader(5, 6);
  // Built from the iterator range because a PNG header contains zero bytes, at which a C string
  // would end.
  const std::string bytes(png.begin(), png.end());
  // \bin takes its length, one space, and then that many raw bytes, in which braces mean nothing.
  // The second \bin covers the three braces after it; read as syntax, they would close the
  // document and lose the "c".
  const std::string rtf = R"({\rtf1 a{\pict\pngblip\bin)" + std::to_string(bytes.size()) + " " + bytes + R"(}b\bin3 }}}c})";
  EXPECT_EQ(ReadAsNotation(rtf), "a|<pic:5x6>|bc");
}

TEST(RtfReaderTest, InputWithoutTheHeaderIsRefused) {
  EXPECT_EQ(ReadAsNotation("hello"), "error: not an RTF document (no \"{\\rtf\" at the start)");
  EXPECT_EQ(ReadAsNotation(""), "error: not an RTF document (no \"{\\rtf\" at the start)");
  // A byte order mark and spaces before the header are accepted.
  EXPECT_EQ(ReadAsNotation("\xEF\xBB\xBF  {\\rtf1 ok}"), "ok");
}

// Cuts one document at every possible length, so that each kind of token and group ends halfway at
// some point.
TEST(RtfReaderTest, CutOffInputGivesWhatWasComplete) {
  const std::string full = R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}\f0{\cf1 red}\'e9\u8364 x{\pict\pngblip 89504e47}})";
  for (size_t n = 0; n <= full.size(); ++n) {
    const TRtfReadResult r = ReadRTF(full.substr(0, n), PlainOptions());
    // "{\rtf" is five characters long. Shorter input lacks the header and may be refused, so
    // nothing is asserted for it, but it is still read.
    if (n >= 5) {
      EXPECT_TRUE(r.Status.Ok()) << n;
    }
  }
  // Adding 3 keeps "\'e", an escape with one of its two digits. It gives no character, and the
  // complete text before it remains.
  EXPECT_EQ(ReadAsNotation(full.substr(0, full.find("\\'e9") + 3)), "{textcolor:255}{font:Arial}red");
}

// The braces must stay paired however deep they go: if the count were lost, " y" would come out
// bold or fall outside the document.
TEST(RtfReaderTest, DeepNestingIsBounded) {
  const std::string deep = "{\\rtf1 " + std::string(100000, '{') + "\\b x" + std::string(100000, '}') + " y}";
  EXPECT_EQ(ReadAsNotation(deep), "{b}x| y");
}

TEST(RtfTokenizerTest, WordsParametersSymbolsAndCutOffEscapes) {
  // Covers a negative parameter and a space that ends a word: the text token after \fs-20 is "a"
  // without the space.
  TRtfTokenizer t(R"(\fs-20 a\'4\'41\~\par)");
  TRtfToken k = t.Next();
  EXPECT_EQ(k.Kind, TRtfTokenKind::tkWord);
  EXPECT_EQ(k.Text, "fs");
  EXPECT_EQ(k.Param, -20);
  k = t.Next();
  EXPECT_EQ(k.Text, "a");
  k = t.Next();  // "\'4" is cut off and stands for nothing, its digit included
  EXPECT_EQ(k.Kind, TRtfTokenKind::tkHex);
  EXPECT_EQ(k.Byte, 0x41);
  // An escaped character that isn't a letter, here "\~", is a symbol and not a word, and so takes
  // no parameter.
  EXPECT_EQ(t.Next().Kind, TRtfTokenKind::tkSymbol);
  EXPECT_EQ(t.Next().Text, "par");
  EXPECT_EQ(t.Next().Kind, TRtfTokenKind::tkEnd);
}

// --- inserting into the editor ---

TEST(RtfInsertTest, InsertsAtTheCaretWithTheCaretAfterTheText) {
  TTestEditor editor;
  LoadWithCaret(editor, "ab^cd");
  ASSERT_TRUE(InsertAsRTF(editor, u"{\\rtf1 {\\b X}Y\\par Z}").Ok());
  // Text without a colour of its own takes the editor's font colour, while "ab" and "cd" on either
  // side of the caret keep their formatting. The sign ^ after Z marks the caret.
  EXPECT_EQ(ShowWithCaret(editor), "ab|{b}{textcolor:" + std::to_string(editor.Font.Color) +
                                       "}X|{textcolor:" + std::to_string(editor.Font.Color) + "}Y|\n|{textcolor:" +
                                       std::to_string(editor.Font.Color) + "}Z^|cd");
  std::string problem;
  EXPECT_TRUE(editor.Check(&problem)) << problem;
  EXPECT_GT(editor.Changes, 0);
}

// A refused insertion must leave the content exactly as it was, without a half-done split at the
// caret.
TEST(RtfInsertTest, BadInputInsertsNothingAndSaysWhy) {
  TTestEditor editor;
  LoadDocument(editor, "ab");
  const TStreamResult result = InsertAsRTF(editor, u"plain text");
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(Describe(editor.Context().Content), "ab");
}

TEST(RtfInsertTest, AListInsertedMidParagraphStartsOnItsOwnLine) {
  TTestEditor editor;
  SetUpEditor(editor);
  LoadWithCaret(editor, "ab^");
  ASSERT_TRUE(InsertAsRTF(editor, u"{\\rtf1{\\listtext 1.\\tab}one\\par}").Ok());
  const std::string shown = Describe(editor.Context().Content);
  // A search backwards from position 0 can match just there, so this tests how the string begins.
  // A break has been put between "ab" and the list, which stands at indent 24 in the editor's
  // font.
  EXPECT_EQ(shown.rfind("ab|\n|{indent:24}{font:Segoe UI}{size:11}<start>|{indent:24}{font:Segoe UI}{size:11}<bullet>|", 0), 0u)
      << shown;
  std::string problem;
  EXPECT_TRUE(editor.Check(&problem)) << problem;
}

TEST(RtfInsertTest, AListInsertedIntoAListItemBecomesMoreItemsOfIt) {
  const std::string list = "{\\rtf1{\\listtext 1.\\tab}one\\par{\\listtext 2.\\tab}two\\par}";
  // Returns the content without its formatting, so that the two cases compare structure alone.
  const auto insert = [&](const std::string& document) {
    TTestEditor editor;
    LoadWithCaret(editor, document);
    EXPECT_TRUE(InsertAsRTF(editor, FromUtf8(list)).Ok());
    std::string problem;
    EXPECT_TRUE(editor.Check(&problem)) << problem;
    std::string shape;
    for (const auto& e : editor.Context().Content) {
      const std::string d = Describe(*e);
      // Text elements give their bare text; the rest lose everything up to the last "}". Without a
      // brace rfind returns npos, and adding 1 wraps to 0, which keeps the whole string.
      shape += (shape.empty() ? "" : "|") + (IsText(e.get()) ? ToUtf8(e->Text) : d.substr(d.rfind('}') + 1));
    }
    return shape;
  };
  // The incoming <start> and <end> are dropped, since lists aren't nested. The item is split at
  // the caret: "ab" remains an item, and "cd" goes on after the last inserted one.
  EXPECT_EQ(insert("<start>|<bullet>|ab^cd|<end>"), "<start>|<bullet>|ab|\n|<bullet>|one|\n|<bullet>|two|cd|<end>");
  // An item with no text is filled by the first incoming one instead of being left behind as an
  // empty bullet.
  EXPECT_EQ(insert("<start>|<bullet>^|<end>"), "<start>|<bullet>|one|\n|<bullet>|two|<end>");
}

TEST(RtfInsertTest, ItemsInsertedIntoAListTakeItsIndent) {
  // The incoming indents are 1440 twips (96 pixels) within a list and 720 (48 pixels) on plain
  // paragraphs; neither may replace the 34 of the list that receives them.
  for (const char* incoming : {"{\\rtf1{\\listtext 1.\\tab}one\\par{\\listtext 2.\\tab}\\li1440 two\\par}",
                               "{\\rtf1\\li720 one\\par\\pard two}"}) {
    TTestEditor editor;
    LoadWithCaret(editor, "x|\n|{indent:34}<start>|{indent:34}<bullet>|{indent:34}ab^cd|<end>");
    ASSERT_TRUE(InsertAsRTF(editor, FromUtf8(incoming)).Ok());
    std::vector<int> indents;
    // Leaves out "x" and its break at the front and <end> at the back, so that what is compared
    // runs from <start> to the last item.
    for (int i = 2; i < editor.ElementCount() - 1; ++i) indents.push_back(editor.ElementAt(i)->LeftIndent());
    EXPECT_EQ(indents, std::vector<int>(indents.size(), 34)) << incoming << "\n" << Describe(editor.Context().Content);
  }
}

TEST(RtfInsertTest, UnicodeOutsideTheCodePageInTheStringIsKept) {
  TTestEditor editor;
  ASSERT_TRUE(InsertAsRTF(editor, u"{\\rtf1 \u65E5\u00E9}").Ok());
  ASSERT_EQ(editor.ElementCount(), 1);
  EXPECT_EQ(editor.ElementAt(0)->Text, u"\u65E5\u00E9");
}

}  // namespace
}  // namespace kest::testing
