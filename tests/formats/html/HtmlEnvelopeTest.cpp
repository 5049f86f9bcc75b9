// The HTML clipboard envelope: written byte for byte, its offsets pointing
// where they say, and read back with every kind of bad header refused.
#include <gtest/gtest.h>

#include <string>

#include "editor/formats/html/HtmlEnvelope.h"

namespace kest {
namespace {

// The offsets are padded to ten digits, so the header is 105 bytes long whatever their values.
// StartHTML is therefore 105, and the fragment runs from 235 to 245: eight bytes of markup and the
// line end added after it.
TEST(HtmlEnvelope, IsWrittenByteForByte) {
  const std::string expected =
      "Version:0.9\r\n"
      "StartHTML:0000000105\r\n"
      "EndHTML:0000000283\r\n"
      "StartFragment:0000000235\r\n"
      "EndFragment:0000000245\r\n"
      "<!DOCTYPE>\r\n"
      "<HTML>\r\n"
      "<HEAD>\r\n"
      "<TITLE>The HTML Clipboard</TITLE>\r\n"
      "<BASE HREF=\"about:blank\">\r\n"
      "</HEAD>\r\n"
      "<BODY>\r\n"
      "<!--StartFragment -->\r\n"
      "<B>x</B>\r\n"
      "<!--EndFragment-->\r\n"
      "</BODY>\r\n"
      "</HTML>\r\n";
  EXPECT_EQ(BuildHTMLEnvelope("<B>x</B>"), expected);
}

// Covers an empty fragment, one with two- and three-byte UTF-8 characters, where counting
// characters would give too small an offset, and a large one.
TEST(HtmlEnvelope, OffsetsCountBytesOfTheDataAsWritten) {
  for (const std::string& html : {std::string(), std::string("<P>\xC3\xA9t\xC3\xA9 \xE2\x82\xAC</P>"),
                                 std::string(100000, 'a')}) {
    const std::string data = BuildHTMLEnvelope(html);
    const THTMLEnvelope envelope = ReadHTMLEnvelope(data);
    ASSERT_TRUE(envelope.Status.Ok()) << envelope.Status.Message;
    EXPECT_EQ(data.compare(envelope.StartHTML, 10, "<!DOCTYPE>"), 0);
    // The line end that the writer puts after the fragment lies inside its range, so the reader
    // returns it too.
    EXPECT_EQ(envelope.Fragment, html + "\r\n");
    EXPECT_EQ(data.compare(envelope.EndFragment, 18, "<!--EndFragment-->"), 0);
    EXPECT_EQ(envelope.EndHTML, data.size());
  }
}

// A refusal must be complete: a failed status, a message to show, and no fragment that a caller
// could paste by mistake.
TEST(HtmlEnvelope, ABadHeaderIsRefusedAndNeverReadOutside) {
  const std::string good = BuildHTMLEnvelope("<B>x</B>");
  struct Row {
    const char* name;
    std::string data;
  };
  // Each row is meant to break one rule. The padded rows have 80 more bytes so that their offsets
  // lie inside the data and only the order is wrong, such as a fragment from 70 to 60. The last
  // row drops one byte, which leaves EndHTML at 283 with only 282 bytes present.
  const Row rows[] = {
      {"empty", ""},
      {"no offsets", "Version:0.9\r\n<HTML></HTML>"},
      {"fragment end missing", "StartHTML:0\r\nEndHTML:10\r\nStartFragment:0\r\n<HTML>xxxx"},
      {"not a number", "StartHTML:0\r\nEndHTML:10\r\nStartFragment:zero\r\nEndFragment:4\r\n<HTML>xxxx"},
      {"beyond the data", "StartHTML:0\r\nEndHTML:9999\r\nStartFragment:0\r\nEndFragment:4\r\n<a>"},
      {"out of order", "StartHTML:0\r\nEndHTML:80\r\nStartFragment:70\r\nEndFragment:60\r\n" + std::string(80, '<')},
      {"fragment before the document",
       "StartHTML:40\r\nEndHTML:80\r\nStartFragment:10\r\nEndFragment:60\r\n" + std::string(80, '<')},
      {"too many digits", "StartHTML:0\r\nEndHTML:99999999999999999999\r\nStartFragment:0\r\nEndFragment:1\r\n<"},
      {"negative fragment", "StartFragment:-5\r\nEndFragment:1\r\n<"},
      {"cut short", good.substr(0, good.size() - 1)},
  };
  for (const Row& row : rows) {
    const THTMLEnvelope envelope = ReadHTMLEnvelope(row.data);
    EXPECT_FALSE(envelope.Status.Ok()) << row.name;
    EXPECT_FALSE(envelope.Status.Message.empty()) << row.name;
    EXPECT_TRUE(envelope.Fragment.empty()) << row.name;
  }
}

// A value of -1 for both document offsets is accepted as no document range, and Document is then
// the same as the fragment.
TEST(HtmlEnvelope, WithoutADocumentRangeTheFragmentStandsAlone) {
  const std::string data = "Version:1.0\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:80\r\nEndFragment:84\r\n";
  // Spaces fill the header up to byte 80, where the fragment is said to begin. Its four bytes end
  // at 84, the size of the data, so an end offset equal to the size is valid. The header must stay
  // within 80 bytes or the subtraction would wrap.
  const std::string padded = data + std::string(80 - data.size(), ' ') + "<b>x";
  const THTMLEnvelope envelope = ReadHTMLEnvelope(padded);
  ASSERT_TRUE(envelope.Status.Ok()) << envelope.Status.Message;
  EXPECT_EQ(envelope.Fragment, "<b>x");
  EXPECT_EQ(envelope.Document, "<b>x");
}

}  // namespace
}  // namespace kest
