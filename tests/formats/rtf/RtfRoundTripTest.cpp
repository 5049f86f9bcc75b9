// The writer's output read back: texts, styles, colours, fonts, sizes,
// paragraphs, links, lists and pictures survive.
#include <gtest/gtest.h>

#include "RtfTestSupport.h"
#include "editor/formats/rtf/Rtf.h"
#include "editor/formats/rtf/RtfPictureWriter.h"
#include "editor/platform/Utf.h"

namespace kest::testing {
namespace {

// Every element in the editor's font unless it names its own.
std::string InEditorFont(const std::string& notation) {
  std::string out;
  size_t at = 0;
  // The comparison includes the end, so an empty notation still gives one token. For "a|b" at goes
  // 0, 2, 4, and 4 is past the length of 3.
  while (at <= notation.size()) {
    // Without a further bar find returns npos, which the minimum turns into the end of the string.
    const size_t bar = std::min(notation.find('|', at), notation.size());
    std::string token = notation.substr(at, bar - at);
    // Font and size are added separately, so a token that names just one of them still gets the
    // other. This makes the expected text explicit where the reader takes values from the target
    // editor.
    if (token.find("{font:") == std::string::npos) token = "{font:Segoe UI}" + token;
    if (token.find("{size:") == std::string::npos) token = "{size:11}" + token;
    out += (at > 0 ? "|" : "") + token;
    at = bar + 1;
  }
  return out;
}

// Writes the content of source as RTF and inserts it into an empty editor that was set up the same
// way, then describes the result. Equal set-up matters because unnamed properties fall back to the
// editor's own font.
std::string RoundTrip(TTestEditor& source) {
  const std::u16string rtf = ContentAsRTF(source);
  TTestEditor target;
  SetUpEditor(target);
  const TStreamResult read = InsertAsRTF(target, rtf);
  EXPECT_TRUE(read.Ok()) << read.Message;
  std::string problem;
  EXPECT_TRUE(target.Check(&problem)) << problem;
  // The caller has tidied the source too, so both descriptions are compared in the same form.
  target.TidyElements();
  return Describe(target.Context().Content);
}

struct TRoundTripCase {
  const char* Name;
  std::string Document;
};

class RtfRoundTripTest : public ::testing::TestWithParam<TRoundTripCase> {};

// The expected value is the source's own description, not the case's notation, so differences in
// how a case is spelled don't matter.
TEST_P(RtfRoundTripTest, ReadsBackAsWritten) {
  TTestEditor source;
  SetUpEditor(source);
  const std::string document = InEditorFont(GetParam().Document);
  LoadDocument(source, document);
  source.TidyElements();
  EXPECT_EQ(RoundTrip(source), Describe(source.Context().Content));
}

// Most cases end in a plain run, which shows that the formatting before it was closed again.
// Breaks carry the alignment or indent of the paragraph they end, and 48 pixels are exactly 720
// twips, so the indent survives without rounding. Braces and the backslash have to be escaped by
// the writer, and the last character of that case needs a surrogate pair.
INSTANTIATE_TEST_SUITE_P(
    Documents, RtfRoundTripTest,
    ::testing::Values(
        TRoundTripCase{"Styles", "plain |{b}bold|{b}{i}both|{u}under|{s}struck|{sub}low|{sup}high| end"},
        TRoundTripCase{"Colours", "{textcolor:255}red|{color:65535}on yellow|{textcolor:16711680}{color:255}mixed|x"},
        TRoundTripCase{"FontsAndSizes", "{font:Courier New}mono|{size:14}big|{font:Arial}{size:9}small|"
                                        "{font:DejaVu Serif}{size:24}{b}huge"},
        TRoundTripCase{"EscapesAndUnicode", "a{b}\\c é € 日本 \xF0\x9F\x98\x80"},
        TRoundTripCase{"Paragraphs", "one|\n|{center}two|{center}\n|{right}three|{right}\n|{indent:48}four|{indent:48}\n|last"},
        TRoundTripCase{"TabsAndLinks", "a|<tab>|b |{url:https://example.com/x?y=1&z}site| after"},
        TRoundTripCase{"LinkAtTheEnd", "see |{url:mailto:me@example.com}me"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RtfRoundTripFontTest, FontNamesWithRtfCharactersSurvive) {
  TTestEditor source;
  SetUpEditor(source);
  // The semicolon ends an entry in the font table, and braces and backslash are RTF syntax, so a
  // name written as it is would break the table and the text after it.
  source.AddText(u"odd")->EditStyle()->Font.Name = u"A{b};c\\d}";
  source.AddText(u" plain");
  TTestEditor target;
  SetUpEditor(target);
  ASSERT_TRUE(InsertAsRTF(target, ContentAsRTF(source)).Ok());
  // Two elements show that no part of the name has leaked into the text and that the odd font ends
  // where it should.
  ASSERT_EQ(target.ElementCount(), 2);
  EXPECT_EQ(target.ElementAt(0)->Style().Font.Name, u"A{b};c\\d}");
  EXPECT_EQ(target.ElementAt(1)->Text, u" plain");
}

TEST(RtfRoundTripListTest, ListsKeepTheirItemsAndTypes) {
  TTestEditor source;
  SetUpEditor(source);
  LoadDocument(source, InEditorFont("before|\n|<start>|<bullet>|one|\n|<bullet>|two|<end>|middle|\n|"
                                    "<start>|<bullet>|a|\n|<bullet>|b|\n|<bullet>|c|<end>|after"));
  // Counts bullets across both lists: 0 and 1 become squares, 2 to 4 become numbers. Index starts
  // again in each list, so the third bullet overall has Index 0.
  int index = 0;
  for (auto& e : source.Context().Content) {
    if (auto* b = dynamic_cast<TBulletElement*>(e.get())) {
      b->Type = index < 2 ? btSquare : btNumber;
      b->Index = index < 2 ? index : index - 2;
      ++index;
    }
  }
  const std::u16string rtf = ContentAsRTF(source);
  TTestEditor target;
  SetUpEditor(target);
  ASSERT_TRUE(InsertAsRTF(target, rtf).Ok());
  std::string shape;
  std::vector<TBulletType> types;
  for (auto& e : target.Context().Content) {
    if (auto* b = dynamic_cast<TBulletElement*>(e.get())) types.push_back(b->Type);
    // Formatting is cut off as far as the last "}", leaving text and structure; the types are
    // collected beside it because the notation doesn't show them.
    shape += (shape.empty() ? "" : "|") + (IsText(e.get()) ? ToUtf8(e->Text) : Describe(*e).substr(Describe(*e).rfind('}') + 1));
  }
  EXPECT_EQ(shape, "before|\n|<start>|<bullet>|one|\n|<bullet>|two|<end>|middle|\n|"
                   "<start>|<bullet>|a|\n|<bullet>|b|\n|<bullet>|c|<end>|after");
  EXPECT_EQ(types, (std::vector<TBulletType>{btSquare, btSquare, btNumber, btNumber, btNumber}));
}

// Bullets as wide as their font's size in points, as a real canvas
// measures them: items in different sizes get bullets of different widths.
class TMeasuringEditor : public TTestEditor {
 public:
  TSize MeasureBullet(const TREElement* element, const std::u16string&) override {
    // Width follows the font size, with 0 when there is no element; the height is the same for
    // all.
    return {element != nullptr ? element->Style().Font.Size() : 0, 10};
  }
};

// The left indents of the elements of every list, <start> to the last
// element before <end>.
std::vector<int> IndentsInLists(const TElementList& content) {
  std::vector<int> out;
  bool inList = false;
  for (const auto& e : content) {
    // The flag is changed before the element is added, which is why <start> is included and <end>
    // is not.
    if (dynamic_cast<const TBulletStart*>(e.get()) != nullptr) inList = true;
    if (dynamic_cast<const TBulletEnd*>(e.get()) != nullptr) inList = false;
    if (inList) out.push_back(e->LeftIndent());
  }
  return out;
}

TEST(RtfRoundTripListTest, EveryItemKeepsItsListsIndent) {
  // Once from the margin and once from paragraphs already indented by 10, so the list indents are
  // 24 and 34.
  for (const int startIndent : {0, 10}) {
    TTestEditor source;
    SetUpEditor(source);
    const std::string in = "{indent:" + std::to_string(startIndent) + "}";
    LoadWithCaret(source, InEditorFont("Dear Sir,|\n|[" + in + "one|" + in + "\n|" + in + "{size:14}two|" + in + "\n|" +
                                       in + "{size:14}three|" + in + "\n|" + in + "{size:14}four^]|\n|Yours"));
    source.SetSelectionBullets(btCircle);
    const std::vector<int> written = IndentsInLists(source.Context().Content);
    // One <start>, four bullets, four texts and the three breaks between them.
    ASSERT_EQ(written.size(), 12u);
    ASSERT_EQ(written, std::vector<int>(12, startIndent + 24));
    // Bullets here are 11 wide for the first item and 14 for the others. An indent worked out
    // again from each bullet would differ between items, so equality shows that the written one is
    // kept.
    TMeasuringEditor target;
    SetUpEditor(target);
    ASSERT_TRUE(InsertAsRTF(target, ContentAsRTF(source)).Ok());
    EXPECT_EQ(IndentsInLists(target.Context().Content), written) << "list started at " << startIndent;
  }
}

TEST(RtfRoundTripPictureTest, BitmapPictureKeepsItsPixelsAndDisplaySize) {
  TRasterImage image;
  image.Width = 7;
  image.Height = 5;
  // Gives all 35 pixels different colours. The largest factor is 34, and 34 * 5 = 170 still fits a
  // byte, so no channel spills into the next and alpha stays full.
  for (int i = 0; i < 35; ++i) image.Pixels.push_back(0xFF000000u | static_cast<uint32_t>(i * 0x050301));
  TGDIPPicture picture;
  picture.LoadFromBytes(BmpFileImage(image));
  ASSERT_EQ(picture.Format(), TPictureFormat::pfBMP);
  TTestEditor source;
  SetUpEditor(source);
  source.AddText(u"pic ");
  // Shown at three times its 7 x 5 pixels, so that the display size can't be mistaken for the
  // stored one.
  source.AddImage(picture, 21, 15);
  const std::u16string rtf = ContentAsRTF(source);
  TTestEditor target;
  SetUpEditor(target);
  ASSERT_TRUE(InsertAsRTF(target, rtf).Ok());
  ASSERT_EQ(target.ElementCount(), 2);
  const auto* read = dynamic_cast<const TPictureElement*>(target.ElementAt(1));
  ASSERT_NE(read, nullptr);
  // Equal data means the whole bitmap file came back, header included, and not merely the same
  // picture.
  EXPECT_EQ(read->Picture.Data(), picture.Data());
  EXPECT_EQ(read->PictureWidth(), 21);
  EXPECT_EQ(read->PictureHeight(), 15);
}

TEST(RtfRoundTripPictureTest, PngWithoutRasterizerComesBackByteForByte) {
  TTestEditor source;
  SetUpEditor(source);
  TGDIPPicture picture;
  picture.LoadFromBytes(PngHeader(30, 20));
  // Twice the 30 x 20 in the header, so the width checked below must come from the RTF and not
  // from the image.
  source.AddImage(picture, 60, 40);
  TTestEditor target;
  SetUpEditor(target);
  ASSERT_TRUE(InsertAsRTF(target, ContentAsRTF(source)).Ok());
  const auto* read = dynamic_cast<const TPictureElement*>(target.ElementAt(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Picture.Data(), picture.Data());
  EXPECT_EQ(read->PictureWidth(), 60);
}

TEST(RtfReaderSizeTest, HalfPointSizesKeepTheNearestPixelHeight) {
  // Gives the font height of the first element, or 0 when nothing was read, a value that none of
  // the expectations accept.
  const auto height = [](const char* rtf) {
    const TRtfReadResult r = ReadRTF(rtf, PlainOptions());
    return r.Elements.empty() ? 0 : r.Elements[0]->Style().Font.Height;
  };
  // At 96 pixels to the inch, points times 96 / 72 give the height: 10.5 is exactly 14, 10 gives
  // 13.3 and becomes 13, and 11 gives 14.7 and becomes 15. Rounding to whole points first would
  // lose the difference between 10.5 and its neighbours.
  EXPECT_EQ(height(R"({\rtf1\fs21 a})"), -14);  // 10.5 pt
  EXPECT_EQ(height(R"({\rtf1\fs20 a})"), -13);  // 10 pt
  EXPECT_EQ(height(R"({\rtf1\fs22 a})"), -15);  // 11 pt
}

}  // namespace
}  // namespace kest::testing
