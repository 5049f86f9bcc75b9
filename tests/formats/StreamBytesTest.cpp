// Byte-exact checks of the native stream writer: record framing, the state
// record, string and integer tag choices, sets, colours and picture data.
#include <gtest/gtest.h>

#include "editor/formats/NativeStream.h"
#include "editor/formats/Records.h"
#include "editor/formats/StreamValues.h"
#include "formats/StreamBytes.h"
#include "support/EngineDocument.h"

namespace kest::testing {
namespace {

// Gives the tests the bytes of one element record alone. The stream is new on each call, so
// nothing written earlier can stand before the record, and calling it again after changing the
// element gives the new state.
TBytes ElementBytes(TREElement& element) {
  TByteStream stream;
  WriteElementRecord(stream, element);
  return stream.Data();
}

// The length adds up as 4 signature bytes, 19 for the carrier name with its length byte, 1 for the
// empty name, 13 for the property path, 14 for the tagged class name and 2 closing zeros: 53.
TEST(StreamBytesTest, ClassRecordOfATextElementIsTheKnownFiftyThreeBytes) {
  TByteStream stream;
  WriteClassRecord(stream, u"TTextElement");
  const TBytes expected = Hex(
      "54 50 46 30 12 54 45 6c 65 6d 65 6e 74 43 6c 61 73 73 53 61 76 65 72 00 0c 45 6c 65 6d 65 6e 74 43 6c 61 73"
      " 73 06 0c 54 54 65 78 74 45 6c 65 6d 65 6e 74 00 00");
  // Checks the literal before the writer. Hex silently drops a last odd digit, so a slip in the
  // typed text would otherwise look like a writer error.
  ASSERT_EQ(expected.size(), 53u);
  EXPECT_EQ(stream.Data(), expected);
}

// Whole-record comparison, so a property that is added, dropped or moved fails here. Zero numbers,
// false flags and the empty set are still written; only Text is set, and the string properties
// left empty have no entry.
TEST(StreamBytesTest, TextElementRecordWritesBasePropertiesThenItsOwnInOrder) {
  TTextElement text;
  text.Text = u"Hi";
  const TBytes expected = Record(
      "TElementSaver",
      {Entry("SaveElement.Alignment", Cat({{7}, Short("taLeftJustify")})),
       Entry("SaveElement.Baseline", Cat({{7}, Short("tbRegular")})), Entry("SaveElement.BulletIndent", {2, 0}),
       Entry("SaveElement.ColorC", {4, 0xFF, 0xFF, 0xFF, 0}), Entry("SaveElement.TextColorC", {2, 0}),
       Entry("SaveElement.FontName", Cat({{6}, Short("Tahoma")})), Entry("SaveElement.FontSize", {2, 8}),
       Entry("SaveElement.FontStyle", {11, 0}), Entry("SaveElement.Highlight", {8}),
       Entry("SaveElement.Text", Cat({{6}, Short("Hi")})), Entry("SaveElement.Indent", {2, 0}),
       Entry("SaveElement.Tag", {2, 0}), Entry("SaveElement.Error", {8}), Entry("SaveElement.StyleTag", {2, 0}),
       Entry("SaveElement.Line", {8})});
  EXPECT_EQ(ElementBytes(text), expected);
  // The writer takes the element by non-const reference, so this makes sure the style still has
  // WriteAccess after the record is done.
  EXPECT_TRUE(text.Style().WriteAccess);
}

// With no content there is still a fixed sequence: the state record, then a class record and an
// element record for the tabs. The caret and both selection ends are written as -1, the single
// byte 0xFF. CaretIndex is taken from the editor, so the test doesn't fix its starting value.
TEST(StreamBytesTest, EmptyDocumentWritesStateAndTabRecordsOnly) {
  TTestEditor editor;
  TByteStream stream;
  SaveToStream(editor, stream);
  const TBytes state = Record(
      "TStateSaver",
      {Entry("SaveState.Producer", Cat({{7}, Short("pVCL")})),
       Entry("SaveState.FontName", Cat({{6}, Short("Tahoma")})), Entry("SaveState.FontSize", {2, 8}),
       // The default text colour goes as clWindowText itself.
       Entry("SaveState.FontStyle", {11, 0}), Entry("SaveState.TextColorC", {4, 0x08, 0, 0, 0xFF}),
       Entry("SaveState.ColorC", {4, 0xFF, 0xFF, 0xFF, 0}), Entry("SaveState.Caret", {2, 0xFF}),
       Entry("SaveState.CaretIndex", {2, static_cast<uint8_t>(editor.Caret().CharIndex())}),
       Entry("SaveState.SelectionFrom", {2, 0xFF}), Entry("SaveState.SelectionFromIndex", {2, 0}),
       Entry("SaveState.SelectionTo", {2, 0xFF}), Entry("SaveState.SelectionToIndex", {2, 0}),
       Entry("SaveState.Version", {2, 1}), Entry("SaveState.Top", {2, 0}), Entry("SaveState.Left", {2, 0})});
  // The expected tab record comes from the same writer, so this test proves that it is there and
  // where it stands, not its bytes.
  TTabPersistElement tabs;
  EXPECT_EQ(stream.Data(), Cat({state, ClassRecord("TTabPersistElement"), ElementBytes(tabs)}));
}

// Value holds the complete encoding: the tag, the length in that tag's own width, then the
// characters.
struct TStringCase {
  const char* Name;
  std::u16string Text;
  TBytes Value;
};

class StringTagTest : public ::testing::TestWithParam<TStringCase> {};

// Checks both directions. The bytes are read through a second stream, and AtEnd shows that the
// reader used exactly the length the writer stored, with nothing left for the next value to trip
// over.
TEST_P(StringTagTest, WriterPicksTheTagByTheUtf8Size) {
  TByteStream stream;
  WriteStringValue(stream, GetParam().Text);
  EXPECT_EQ(stream.Data(), GetParam().Value);
  TByteStream back(stream.Data());
  TStreamValue value;
  ASSERT_TRUE(ReadValue(back, value));
  EXPECT_TRUE(value.Text == GetParam().Text);
  EXPECT_TRUE(back.AtEnd());
}

// Seven-bit text takes tag 6 with a one-byte length up to 255, then tag 12 with a four-byte
// little-endian length: 300 is 2C 01 00 00. Other text takes tag 20 with a UTF-8 byte count only
// if that is shorter than UTF-16, else tag 18 with a count of UTF-16 units. The accented word
// needs 5 bytes against 8, so 20; the two CJK characters need 6 against 4, so 18 with count 2.
INSTANTIATE_TEST_SUITE_P(
    Strings, StringTagTest,
    ::testing::Values(TStringCase{"SevenBitShort", u"Hi", Cat({{6, 2}, Ascii("Hi")})},
                      TStringCase{"SevenBitLong", std::u16string(300, u'a'),
                                  Cat({{12, 0x2C, 0x01, 0, 0}, TBytes(300, 'a')})},
                      TStringCase{"SevenBitAt255", std::u16string(255, u'b'), Cat({{6, 255}, TBytes(255, 'b')})},
                      TStringCase{"Accented", u"caf\u00e9", {20, 5, 0, 0, 0, 'c', 'a', 'f', 0xC3, 0xA9}},
                      // Two UTF-8 bytes are not fewer than one UTF-16 unit's two.
                      TStringCase{"AccentAlone", u"\u00e9", {18, 1, 0, 0, 0, 0xE9, 0}},
                      TStringCase{"Cjk", u"\u65e5\u672c", {18, 2, 0, 0, 0, 0xE5, 0x65, 0x2C, 0x67}},
                      TStringCase{"MostlyAsciiWithCjk", u"ab\u65e5", {20, 5, 0, 0, 0, 'a', 'b', 0xE6, 0x97, 0xA5}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Tags 2, 3 and 4 carry one, two and four bytes, signed and little-endian. The cases sit on both
// sides of each limit: 128 needs two bytes because a lone 0x80 means -128, and -32769 needs four.
TEST(StreamBytesTest, IntegersTakeTheSmallestForm) {
  const std::vector<std::pair<int32_t, TBytes>> cases = {
      {0, {2, 0}},          {-1, {2, 0xFF}},       {127, {2, 0x7F}},           {-128, {2, 0x80}},
      {128, {3, 0x80, 0}},  {-32768, {3, 0, 0x80}}, {32768, {4, 0, 0x80, 0, 0}}, {-32769, {4, 0xFF, 0x7F, 0xFF, 0xFF}}};
  for (const auto& [value, bytes] : cases) {
    TByteStream stream;
    WriteIntegerValue(stream, value);
    EXPECT_EQ(stream.Data(), bytes) << value;
  }
}

TEST(StreamBytesTest, FontStyleIsASetInOrdinalOrder) {
  TTextElement text;
  // Given in the opposite order to the one expected, so a writer that kept the order of insertion
  // would fail. The names follow tag 11 and an empty string ends the set.
  text.EditStyle()->Font.Style = {TFontStyle::fsUnderline, TFontStyle::fsBold};
  EXPECT_TRUE(Contains(ElementBytes(text),
                       Entry("SaveElement.FontStyle", Cat({{11}, Short("fsBold"), Short("fsUnderline"), {0}}))));
}

// Colours are held with red in the low byte. An element record swaps red and blue: blue 0xFF0000
// becomes 255, which fits two bytes as 3, FF, 00, and red becomes 0xFF0000, which needs four. The
// state record doesn't swap, so the same two colours give the opposite bytes.
TEST(StreamBytesTest, ElementColoursAreRgbAndStateColoursKeepTheirOwnOrder) {
  TTextElement text;
  text.EditStyle()->Color = 0xFF0000;      // blue
  text.EditStyle()->TextColor = 0x0000FF;  // red
  const TBytes bytes = ElementBytes(text);
  EXPECT_TRUE(Contains(bytes, Entry("SaveElement.ColorC", {3, 0xFF, 0})));
  EXPECT_TRUE(Contains(bytes, Entry("SaveElement.TextColorC", {4, 0, 0, 0xFF, 0})));
  // The four bytes read as 0xFF000008, so this value goes out unswapped. The non-zero top byte
  // tells it from an RGB colour. The element is written again because the earlier bytes still hold
  // red.
  text.EditStyle()->TextColor = clWindowText;  // the default colour: a value no RGB colour writes
  EXPECT_TRUE(Contains(ElementBytes(text), Entry("SaveElement.TextColorC", {4, 0x08, 0, 0, 0xFF})));

  TTestEditor editor;
  editor.Color = 0xFF0000;
  editor.Font.Color = 0x0000FF;
  TByteStream stream;
  SaveToStream(editor, stream);
  EXPECT_TRUE(Contains(stream.Data(), Entry("SaveState.ColorC", {4, 0, 0, 0xFF, 0})));
  EXPECT_TRUE(Contains(stream.Data(), Entry("SaveState.TextColorC", {3, 0xFF, 0})));
}

TEST(StreamBytesTest, EmptyStringsAreLeftOutButTagIsAlwaysWritten) {
  TTextElement text;
  const TBytes bytes = ElementBytes(text);
  // The needle includes the length byte, so the path ending in Text can't match the start of the
  // longer path ending in TextColorC, which is in the record.
  for (const char* path : {"SaveElement.Text", "SaveElement.URL", "SaveElement.Hint", "SaveElement.MergeRef",
                           "SaveElement.CN"})
    EXPECT_FALSE(Contains(bytes, Short(path))) << path;
  EXPECT_TRUE(Contains(bytes, Entry("SaveElement.Tag", {2, 0})));
}

// Raster bytes follow tag 10 and a four-byte length without change. The display size was never
// set, so it equals the picture's own 3 by 2. The two closing zeros in the needle prove that the
// size entries come last.
TEST(StreamBytesTest, PictureRecordHoldsRasterDataWholeAndTheDisplaySize) {
  TPictureElement picture;
  const TBytes png = PngHeader(3, 2);
  picture.Picture.LoadFromBytes(png);
  const TBytes bytes = ElementBytes(picture);
  const uint32_t n = static_cast<uint32_t>(png.size());
  // Only the two low length bytes are worked out, so the sample picture must stay below 65536
  // bytes.
  const TBytes data = Cat({{10, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), 0, 0}, png});
  EXPECT_TRUE(Contains(bytes, Cat({Entry("SaveElement.Picture.Data", data),
                                   Entry("SaveElement.PictureWidth", {2, 3}),
                                   Entry("SaveElement.PictureHeight", {2, 2}), {0, 0}})));
}

TEST(StreamBytesTest, VectorPictureDataIsLengthPrefixedAndReadsBack) {
  TPictureElement picture;
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"5\"/>";
  picture.Picture.LoadFromBytes(Ascii(svg));
  ASSERT_EQ(picture.Picture.Format(), TPictureFormat::pfSVG);
  TByteStream stream;
  WriteElementRecord(stream, picture);
  // One computed length byte is enough while the SVG text is shorter than 256 bytes. The search
  // begins at the length, so it says nothing about what stands before it.
  EXPECT_TRUE(Contains(stream.Data(), Cat({{static_cast<uint8_t>(svg.size()), 0, 0, 0}, Ascii(svg)})));
  TPictureElement back;
  // Writing leaves the position behind the record; the read has to start again at its signature.
  stream.SetPosition(0);
  ASSERT_TRUE(ReadElementRecord(stream, back).Ok());
  EXPECT_EQ(back.Picture.Data(), Ascii(svg));
}

TEST(StreamBytesTest, UnknownPictureBytesStoredWholeAreNotCutOnLoad) {
  TPictureElement picture;
  // The explicit count of 16 is needed because the text holds zero bytes; without it the string
  // would end after the fifth character.
  const TBytes webp = Ascii(std::string("RIFF\x10\0\0\0WEBPVP8 ", 16));
  picture.Picture.LoadFromBytes(webp);
  TByteStream stream;
  WriteElementRecord(stream, picture);
  TPictureElement back;
  stream.SetPosition(0);
  ASSERT_TRUE(ReadElementRecord(stream, back).Ok());
  // Compares the full data, since a load that took some of the leading bytes for a length would
  // return a shorter picture.
  EXPECT_EQ(back.Picture.Data(), webp);
}

}  // namespace
}  // namespace kest::testing
