// The transfer data helpers a paste applies, and the clipboard bracket's
// rule of which write empties the clipboard.
#include <gtest/gtest.h>

#include "editor/control/Clipboard.h"

namespace kest {
namespace {

TEST(JoinRTFLines, EndsControlWordsAtLineBreaksAndTurnsABackslashLineEndIntoLine) {
  struct Row {
    std::u16string in;
    std::u16string out;
  };
  // Lines are joined with a carriage return in front of each one that does not begin with a
  // backslash, which keeps \b from running into bold as \bbold. A line starting with a backslash
  // needs none, and empty lines vanish. A single backslash at the end of a line becomes \line; in
  // the last row the two backslashes are one escaped character, so they stay.
  const Row rows[] = {
      {u"{\\rtf1\\b\nbold}", u"\r{\\rtf1\\b\rbold}"},
      {u"\\par\r\n\\pard x", u"\\par\\pard x"},
      {u"one \\\ntwo", u"\rone \\line\rtwo"},
      {u"a\r\rb", u"\ra\rb"},
      {u"no break", u"\rno break"},
      {u"", u""},
      {u"\\\\\nx", u"\\\\\rx"},
  };
  for (const Row& row : rows) EXPECT_EQ(JoinRTFLines(row.in), row.out);
}

TEST(DecodeTransferUTF8, StopsAtAZeroByteAndGivesNothingForBytesThatAreNoUTF8) {
  EXPECT_EQ(DecodeTransferUTF8("caf\xC3\xA9"), u"caf\u00E9");
  EXPECT_EQ(DecodeTransferUTF8(std::string("ab\0cd", 5)), u"ab");
  EXPECT_EQ(DecodeTransferUTF8("\xEF\xBB\xBFx"), u"x");
  // E9 opens a three-byte sequence whose other bytes are missing. The whole result is empty, not
  // the caf before it.
  EXPECT_EQ(DecodeTransferUTF8("caf\xE9"), u"");
}

TEST(HTMLFromDocument, StartsAtTheHTMLElementInAnyCase) {
  EXPECT_EQ(HTMLFromDocument(u"Version:0.9\r\n<!DOCTYPE>\r\n<hTmL><b>x"), u"<hTmL><b>x");
  EXPECT_EQ(HTMLFromDocument(u"<b>x</b>"), std::nullopt);
  EXPECT_EQ(HTMLFromDocument(u"<HTM"), std::nullopt);
}

TEST(TClipboard, TheFirstEmptyingWriteOfABracketEmptiesAndRawWritesJoin) {
  TMemoryClipboard system;
  system.Content.Image = TGDIPPicture();
  TClipboard clipboard;
  clipboard.Attach(&system);

  TTransferData native;
  native.Native = std::vector<uint8_t>{1, 2};
  clipboard.Write(native, false);
  // A write with false joins what is there: the image stays beside the native data.
  EXPECT_EQ(system.Content.Formats(), (TTransferFormats{TTransferFormat::tfImage, TTransferFormat::tfNative}));

  ASSERT_TRUE(clipboard.Open());
  TTransferData text;
  text.Text = u"t";
  clipboard.Write(text, true);
  clipboard.Write(native, false);
  TTransferData rtf;
  rtf.RTF = "{\\rtf1}";
  // The first write with true dropped the image; this second one in the same bracket keeps text
  // and native.
  clipboard.Write(rtf, true);
  EXPECT_EQ(system.Writes.size(), 1u) << "nothing reaches the system before the bracket closes";
  EXPECT_EQ(clipboard.Formats(),
            (TTransferFormats{TTransferFormat::tfText, TTransferFormat::tfNative, TTransferFormat::tfRTF}));
  clipboard.Close();
  ASSERT_EQ(system.Writes.size(), 2u);
  // One emptying write in the bracket makes the single system write a replacement.
  EXPECT_TRUE(system.Writes[1].Replace);
  EXPECT_EQ(system.Content.Formats(),
            (TTransferFormats{TTransferFormat::tfText, TTransferFormat::tfNative, TTransferFormat::tfRTF}));
  EXPECT_EQ(system.Opens, system.Closes);
}

}  // namespace
}  // namespace kest
