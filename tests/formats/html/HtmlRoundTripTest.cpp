// The writer's HTML read back: texts, styles, colours, fonts, sizes,
// baselines, links, alignment, indents and lists come through.
#include <gtest/gtest.h>

#include "editor/formats/html/HtmlReader.h"
#include "editor/formats/html/HtmlWriter.h"
#include "editor/platform/Utf.h"
#include "support/EngineDocument.h"

namespace kest::testing {
namespace {

// Each document is loaded into one editor, written as HTML and read into a second editor, and the
// two contents are then compared as strings built by Shape. Configure gives both editors the same
// font and colours and runs before anything is loaded or read, because the writer leaves out what
// equals the editor's own settings and the reading side has to supply the same values. The
// numbered list test counts bullets of the wanted type instead of comparing strings.
void Configure(TKestRichEditorBase& editor) {
  editor.Font.Name = u"Arial";
  editor.Font.SetSize(10);
  editor.Font.Color = clBlack;
  editor.Color = clWhite;
}

// Text runs in full; other elements by class, alignment and indent (a
// paragraph break read back takes the font of the run before it).
std::string Shape(const TKestRichEditorBase& editor) {
  std::string s;
  for (const auto& e : editor.Context().Content) {
    if (!s.empty()) s += '|';
    if (IsText(e.get())) {
      s += Describe(*e);
    } else {
      // A centred paragraph break with an indent of 40 gives its class name followed by
      // {center}{indent:40}; left alignment and a zero indent add nothing.
      s += ToUtf8(e->CN()) + (e->Style().Alignment == taCenter ? "{center}" : e->Style().Alignment == taRightJustify ? "{right}" : "") +
           (e->LeftIndent() ? "{indent:" + std::to_string(e->LeftIndent()) + "}" : "");
      if (const auto* b = dynamic_cast<const TBulletElement*>(e.get())) s += "{type:" + std::to_string(b->Type) + "}";
    }
  }
  return s;
}

struct TRoundTrip {
  // Becomes the suffix of the generated test's name, so it must be unique in the list and hold
  // only letters, digits and underscores.
  const char* Name;
  std::string Document;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the name in place of the
// raw bytes of the struct.
void PrintTo(const TRoundTrip& c, std::ostream* os) { *os << c.Name; }

class HtmlRoundTripTest : public ::testing::TestWithParam<TRoundTrip> {};

TEST_P(HtmlRoundTripTest, ReadsBackWhatWasWritten) {
  TTestEditor source;
  Configure(source);
  LoadDocument(source, GetParam().Document);
  for (auto& e : source.Context().Content) {
    // Elements whose notation names no font or size still hold the defaults; they get the
    // configured ones, while an element with {font:Georgia} keeps its own.
    if (e->Style().Font.Name == TFont().Name) e->EditStyle()->Font.Name = u"Arial";
    if (e->Style().Font.Height == 0) e->EditStyle()->Font.SetSize(10);
  }
  source.TidyElements();
  const std::u16string html = ContentAsHTML(source);
  TTestEditor target;
  Configure(target);
  // Stops the test at a failed read, as comparing the contents would then tell nothing.
  ASSERT_TRUE(ReadHTML(target, html).Ok());
  target.TidyElements();
  EXPECT_EQ(Shape(target), Shape(source)) << ToUtf8(html);
  std::string problem;
  EXPECT_TRUE(target.Check(&problem)) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, HtmlRoundTripTest,
    ::testing::Values(
        TRoundTrip{"TextWithSpacesAndSymbols", "a  b <&> \"q\" caf\xC3\xA9 \xE2\x82\xAC 1$ it's \xE4\xB8\xAD \xF0\x9F\x98\x80"},
        TRoundTrip{"SpacesAtTheEndsAndAcrossRuns", " a   |{b} b |\n|  c  "},
        TRoundTrip{"EmptyParagraphs", "\n|a|\n|\n|\n|b|\n"},
        TRoundTrip{"Styles", "plain |{b}bold|{b}{i}both| |{u}under|{s}struck|{sup}up|{sub}down"},
        TRoundTrip{"ColoursAndBackgrounds", "{textcolor:255}red |{textcolor:16711680}{color:65535}blue on yellow|{color:65280}green bg|x"},
        TRoundTrip{"FontsAndSizes", "{font:Courier New}{size:12}mono|{size:18}big|{font:Georgia}serif|{size:7}{b}small"},
        TRoundTrip{"Links", "see |{url:https://example.org/a?x=1&y=2}the site|{b}{url:https://example.org/a?x=1&y=2}!| ok"},
        TRoundTrip{"ParagraphsAndAlignment", "a|\n|{center}b|{center}\n|{right}c|{right}\n|d"},
        TRoundTrip{"IndentedParagraph", "a|\n|{indent:40}b|{indent:40}\n|c"},
        TRoundTrip{"Lists", "a|\n|{indent:24}<start>|{indent:24}<bullet>|{indent:24}x|{indent:24}\n|{indent:24}<bullet>|"
                            "{indent:24}{b}y|<end>|\n|b"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(HtmlRoundTrip, NumberedListKeepsItsType) {
  TTestEditor source;
  Configure(source);
  LoadDocument(source, "<start>|<bullet>|x|\n|<bullet>|y|<end>");
  for (auto& e : source.Context().Content) {
    e->ChangeStyle([&](TElementStyle& style) {
      style.Font.Name = u"Arial";
      style.Font.SetSize(10);
    });
    // The notation used here gives no list type, so both bullets are switched to numbers after
    // loading.
    if (auto* b = dynamic_cast<TBulletElement*>(e.get())) b->Type = btNumber;
  }
  TTestEditor target;
  Configure(target);
  ReadHTML(target, ContentAsHTML(source));
  int numbers = 0;
  for (const auto& e : target.Context().Content)
    if (const auto* b = dynamic_cast<const TBulletElement*>(e.get())) numbers += b->Type == btNumber;
  EXPECT_EQ(numbers, 2);
}

}  // namespace
}  // namespace kest::testing
