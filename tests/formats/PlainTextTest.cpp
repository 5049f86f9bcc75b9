// Plain text from the document and the selection, text files with and
// without an encoding, and the encoding detection of loading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/formats/NativeLoad.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/PlainText.h"
#include "editor/platform/Utf.h"
#include "formats/StreamBytes.h"
#include "support/EngineDocument.h"

namespace kest::testing {
namespace {

// Checks the way from document to plain text and back: the strings taken from the whole document
// or the selection, the bytes that saving writes, and the elements that loading makes. Each test
// has one editor and a temporary directory that SetUp creates and TearDown removes. WriteBytes and
// ReadBack work on raw bytes, so encoding marks and line ends are compared exactly. Text leaves
// the editor with CR LF line ends, whatever ends the loaded file had.
class PlainTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture that run at the same time do
    // not share files.
    Dir = std::filesystem::temp_directory_path() /
          ("kest-plain-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  std::string File(const char* name) { return (Dir / name).string(); }
  TBytes ReadBack(const std::string& path) {
    TBytes bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes));
    return bytes;
  }
  void WriteBytes(const std::string& path, const TBytes& bytes) {
    // Binary mode keeps a lone line feed as it is on Windows too. The temporary stream closes at
    // the end of the statement, so the file is complete before a test loads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path Dir;
  TTestEditor Editor;
};

TEST_F(PlainTextTest, BreaksAndRulesGiveCrLfTabsATabAndOtherElementsNothing) {
  // The picture adds nothing, so "cd" and "ef" join up, while the rule between "ef" and "gh"
  // starts a new line.
  LoadDocument(Editor, "ab|\n|cd|<pic:3x2>|ef|<line>|gh|<bullet>|<tab>");
  EXPECT_TRUE(PlainText(Editor) == u"ab\r\ncdef\r\ngh\t");
  EXPECT_TRUE(ContentAsPlainText(Editor) == u"ab\r\ncdef\r\ngh\t");
  // Text must give the whole document even though a selection position is set, and leave that
  // position as it was.
  Editor.Selection().SetFrom(Editor.ElementAt(2), 1);
  EXPECT_TRUE(Text(Editor) == u"ab\r\ncdef\r\ngh\t");
  EXPECT_EQ(Editor.Selection().FromChar(), 1);  // restored
}

TEST_F(PlainTextTest, TextAfterAListStartsALineOfItsOwn) {
  // On screen the list's end marker ends the last item's line; the text must
  // not fuse the last item with what follows.
  LoadDocument(Editor, "<start>|<bullet>|one|\n|<bullet>|two|<end>|after|\n|<start>|<bullet>|three|<end>|\n|last");
  // The end marker gives a line end before "after", but not before a break: "three" is followed by
  // one CR LF, not two.
  const std::string expected = "one\r\ntwo\r\nafter\r\nthree\r\nlast";
  EXPECT_EQ(ToUtf8(PlainText(Editor)), expected);
  EXPECT_EQ(ToUtf8(ContentAsPlainText(Editor)), expected);
  EXPECT_EQ(ToUtf8(Text(Editor)), expected);
}

TEST_F(PlainTextTest, SelectedTextCutsTheEndRunsInDocumentOrder) {
  LoadDocument(Editor, "hello|\n|world");
  Editor.Selection().SetFrom(Editor.ElementAt(0), 1);
  // From 1 to 3 in "hello" is "el"; the character at the end offset is left out.
  Editor.Selection().SetTo(Editor.ElementAt(0), 3);
  EXPECT_TRUE(SelectedText(Editor) == u"el");
  Editor.Selection().SetFrom(Editor.ElementAt(2), 2);  // backwards
  Editor.Selection().SetTo(Editor.ElementAt(0), 3);
  // From lies after To, yet the text comes in document order: "hello" from offset 3, the break,
  // and "world" up to offset 2.
  EXPECT_TRUE(SelectedText(Editor) == u"lo\r\nwo");
}

TEST_F(PlainTextTest, ATabBetweenWordsIsATabInEveryPlainText) {
  LoadDocument(Editor, "a|<tab>|b");
  EXPECT_TRUE(PlainText(Editor) == u"a\tb");
  EXPECT_TRUE(ContentAsPlainText(Editor) == u"a\tb");
  EXPECT_TRUE(Text(Editor) == u"a\tb");
  // The selection gives the tab only when it covers it.
  Editor.Selection().SetFrom(Editor.ElementAt(0), 0);
  // Offset 0 is the place before the tab and offset 1 the place after it, so the tab is left out
  // here and included by the next call.
  Editor.Selection().SetTo(Editor.ElementAt(1), 0);
  EXPECT_TRUE(SelectedText(Editor) == u"a");
  Editor.Selection().SetTo(Editor.ElementAt(1), 1);
  EXPECT_TRUE(SelectedText(Editor) == u"a\t");
  Editor.Selection().SetFrom(Editor.ElementAt(1), 1);
  Editor.Selection().SetTo(Editor.ElementAt(2), 1);
  EXPECT_TRUE(SelectedText(Editor) == u"b");
  ASSERT_TRUE(SaveToText(Editor, File("t.txt"), TTextEncoding::teUTF8));
  // Saving adds the three mark bytes and a final line end, though the document has no break.
  EXPECT_EQ(ReadBack(File("t.txt")), Cat({{0xEF, 0xBB, 0xBF}, Ascii("a\tb\r\n")}));
}

TEST_F(PlainTextTest, SaveWithAnEncodingWritesMarkAndFinalBreakWithoutNeither) {
  LoadDocument(Editor, "ab|\n|c\xc3\xa9");
  ASSERT_TRUE(SaveToText(Editor, File("u.txt"), TTextEncoding::teUTF8));
  EXPECT_EQ(ReadBack(File("u.txt")), Cat({{0xEF, 0xBB, 0xBF}, Ascii("ab\r\nc\xc3\xa9\r\n")}));
  ASSERT_TRUE(SaveToText(Editor, File("a.txt")));
  // Without an encoding the accented letter is the single byte E9, and neither a mark nor a last
  // line end is written.
  EXPECT_EQ(ReadBack(File("a.txt")), Ascii("ab\r\nc\xe9"));
  ASSERT_TRUE(SaveToText(Editor, File("w.txt"), TTextEncoding::teUTF16LE));
  // Two bytes of mark and eight units of two bytes: "ab", CR LF, the two characters of the second
  // line and the final CR LF.
  EXPECT_EQ(ReadBack(File("w.txt")).size(), 2u + 2 * 8);
  // No partial file may remain beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(File("u.txt.part")));
}

TEST_F(PlainTextTest, LoadingDetectsTheEncodingAndEndsEveryLineWithABreak) {
  struct TCase {
    const char* Name;
    TBytes Bytes;
    std::u16string Text;
  };
  // The last row starts with the byte 80, which cannot begin a UTF-8 character, so the text is
  // read as ANSI. Rows without a line end at the close gain one.
  const std::vector<TCase> cases = {
      {"Utf8Mark", Cat({{0xEF, 0xBB, 0xBF}, Ascii("a\xc3\xa9\r\nb")}), u"a\u00e9\r\nb\r\n"},
      {"Utf16Mark", {0xFF, 0xFE, 'x', 0, 0xE9, 0, '\n', 0}, u"x\u00e9\r\n"},
      {"Utf8NoMark", Ascii("\xe2\x82\xac\n"), u"\u20ac\r\n"},
      {"AnsiNoMark", Ascii("\x80 caf\xe9"), u"\u20ac caf\u00e9\r\n"},
  };
  for (const auto& c : cases) {
    WriteBytes(File("in.txt"), c.Bytes);
    // The same editor takes every file, so each load must replace the content of the one before.
    ASSERT_TRUE(LoadFromTextFile(Editor, File("in.txt")).Ok()) << c.Name;
    EXPECT_TRUE(PlainText(Editor) == c.Text) << c.Name << ": " << Describe(Editor.Context().Content);
  }
  EXPECT_FALSE(LoadFromTextFile(Editor, File("missing.txt")).Ok());
}

TEST_F(PlainTextTest, LoadingMakesAddressesLinks) {
  WriteBytes(File("in.txt"), Ascii("one http://x.org two\nmailto:me@x.org"));
  ASSERT_TRUE(LoadFromTextFile(Editor, File("in.txt")).Ok());
  std::vector<std::pair<std::u16string, std::u16string>> runs;  // text, link
  for (const auto& e : Editor.Context().Content)
    if (IsText(e.get())) runs.emplace_back(e->Text, e->Style().URL);
  // The second address fills its line and so leaves an empty run behind it, as DetectURLs does. It
  // is found although the file has no final line end, because loading ends each line with a break.
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {
      {u"one ", u""}, {u"http://x.org", u"http://x.org"}, {u" two", u""},
      {u"mailto:me@x.org", u"mailto:me@x.org"}, {u"", u""}};
  EXPECT_EQ(runs, expected) << Describe(Editor.Context().Content);
  Editor.URLAuto = TURLAuto::uOff;
  ASSERT_TRUE(LoadFromTextFile(Editor, File("in.txt")).Ok());
  // Two lines with a text run and a break each; with recognition on, the links made seven elements
  // of them.
  EXPECT_EQ(Editor.ElementCount(), 4);
}

TEST_F(PlainTextTest, TextThroughTheNativeStreamKeepsEveryCharacter) {
  // The empty line and the final line end are part of the comparison. As the text already ends
  // with a break, loading must not add a second one.
  const std::u16string text = u"first line\r\nsecond \u00e9\u65e5\r\n\r\nlast\r\n";
  WriteBytes(File("in.txt"), EncodeText(text, TTextEncoding::teUTF8));
  ASSERT_TRUE(LoadFromTextFile(Editor, File("in.txt")).Ok());
  TByteStream stream;
  SaveToStream(Editor, stream);
  stream.SetPosition(0);
  TTestEditor other;
  ASSERT_TRUE(LoadFromStream(other, stream).Ok());
  EXPECT_TRUE(PlainText(other) == text);
}

}  // namespace
}  // namespace kest::testing
