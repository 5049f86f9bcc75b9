// Text files through the public widget: a loaded file is saved again in its
// own encoding and line ends, a new document as Unix programs expect it, and
// hasFormatting tells what a save as text would lose.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "ApiFixture.h"

namespace kest::test {
namespace {

// Drives the widget through load, edit and save, and compares the bytes that come out with the
// bytes expected. Write and Read go round the widget with a plain QFile opened without text
// translation, so line ends and encoding marks reach the checks untouched. SavedToDevice is a
// second way out of the same document. The tests lean on state that the widget keeps between
// calls: the form of a loaded text file shapes later saves until the whole document is replaced,
// so the order of calls within a test matters.
class TextFileTest : public ApiFixture {
 protected:
  QString Path(const QString& name) const { return Folder.filePath(name); }
  // A failed ASSERT leaves only this helper, which is why it returns void; the failure is reported
  // but the calling test runs on.
  void Write(const QString& name, const QByteArray& bytes) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  // EXPECT is used because ASSERT cannot stand in a function that returns a value. A file that
  // fails to open gives an empty array.
  QByteArray Read(const QString& name) {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  // What a save through a device writes.
  QByteArray SavedToDevice() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(Edit.save(&buffer, RichTextEdit::Format::Text));
    return buffer.data();
  }
  QTemporaryDir Folder;
};

// Puts the byte order mark first and then two bytes for each UTF-16 code unit. The euro sign,
// U+20AC, becomes 20 AC in big-endian order and AC 20 in little-endian order.
QByteArray Utf16(const QString& text, bool bigEndian) {
  QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
  for (const QChar c : text) {
    const char hi = static_cast<char>(c.unicode() >> 8), lo = static_cast<char>(c.unicode() & 0xFF);
    bytes.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
  }
  return bytes;
}

TEST_F(TextFileTest, AnEditedFileIsSavedInItsOwnEncodingAndLineEnds) {
  // Each file gets its first word made bold (which text cannot keep) and a
  // line "end" added at its end.
  const struct {
    const char* name;
    QByteArray before;
    // The final line end is no line of its own: "three\n" grows to "three\nend\n", without a blank
    // line between. In "three\n\n" only the last \n is the final one, so the blank line before it
    // stays and the result is "three\n\nend\n".
    QByteArray after;
  } cases[] = {
      {"Unix", "one two\nthree\n", "one two\nthree\nend\n"},
      {"Windows", "one two\r\nthree\r\n", "one two\r\nthree\r\nend\r\n"},
      {"OldMac", "one two\rthree\r", "one two\rthree\rend\r"},
      {"FirstLineEndDecides", "one two\r\nthree\nfour\n", "one two\r\nthree\r\nfour\r\nend\r\n"},
      {"NoFinalLineEnd", "one two\nthree", "one two\nthree\nend"},
      {"NoLineEndGivesLF", "one two", "one two\nend"},
      {"BlankLinesKept", "one two\n\n\nthree\n\n", "one two\n\n\nthree\n\nend\n"},
      {"Utf8Mark",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9 \xE2\x82\xAC\n",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9 \xE2\x82\xAC\nend\n"},
      {"Utf8NoMark", "caf\xC3\xA9 \xE2\x82\xAC\n", "caf\xC3\xA9 \xE2\x82\xAC\nend\n"},
      {"Utf16LE", Utf16("caf\u00e9 \u20ac\r\n", false), Utf16("caf\u00e9 \u20ac\r\nend\r\n", false)},
      {"Utf16BE", Utf16("caf\u00e9 \u20ac\n", true), Utf16("caf\u00e9 \u20ac\nend\n", true)},
      {"EightBit", "caf\xE9 na\xEFve\n", "caf\xE9 na\xEFve\nend\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("in.txt", c.before);
    ASSERT_TRUE(Edit.load(Path("in.txt"))) << Edit.errorString().toStdString();
    // Three characters cover all of "one" but just "caf" of the accented word, which is enough to
    // give the document formatting.
    Edit.select(0, 3);
    Edit.setBold(true);
    ASSERT_TRUE(Edit.hasFormatting());
    // This also drops the selection; otherwise Return would type over the bold word.
    Press(Qt::Key_End, Qt::ControlModifier);
    Press(Qt::Key_Return);
    Type("end");
    ASSERT_TRUE(Edit.save(Path("in.txt"))) << Edit.errorString().toStdString();
    EXPECT_EQ(Read("in.txt"), c.after);
    // Saving once more must give the same bytes, so the first save has not used up the form taken
    // from the file.
    EXPECT_EQ(SavedToDevice(), c.after);
  }
}

TEST_F(TextFileTest, OnlyALoadedTextFileLendsItsFormToTheNextSave) {
  // A new document: UTF-8 without a mark, LF line ends.
  Edit.setPlainText("a\nb");
  // The text has no final line end, yet a new document is saved with one.
  EXPECT_EQ(SavedToDevice(), "a\nb\n");
  ASSERT_TRUE(Edit.save(Path("new.txt")));
  EXPECT_EQ(Read("new.txt"), "a\nb\n");

  Write("wide.txt", Utf16("x\r\n", false));
  ASSERT_TRUE(Edit.load(Path("wide.txt")));
  // The wide file must already be loaded, so that the next save can show that both its text and
  // its form outlive the failure.
  EXPECT_FALSE(Edit.load(Path("missing.txt")));
  EXPECT_EQ(SavedToDevice(), Utf16("x\r\n", false)) << "a failed load changes nothing";
  QBuffer device;
  device.setData(Utf16("y\r", true));
  device.open(QIODevice::ReadOnly);
  ASSERT_TRUE(Edit.load(&device, RichTextEdit::Format::Text));
  EXPECT_EQ(SavedToDevice(), Utf16("y\r", true)) << "a device loads as a file does";

  // Whatever replaces the document as a whole makes it a new one.
  Write("doc.rtf", "{\\rtf1\\ansi x\\par y}");
  // The big-endian form with CR line ends from the device is still in force here, so plain LF
  // output proves that loading RTF dropped it.
  ASSERT_TRUE(Edit.load(Path("doc.rtf")));
  EXPECT_EQ(SavedToDevice(), "x\ny\n");
  for (const auto& replace : std::initializer_list<std::function<void()>>{
           [&] { Edit.setPlainText("z"); }, [&] { Edit.setHtml("<p>z</p>"); }, [&] { Edit.setRtf("{\\rtf1 z}"); }}) {
    // Each round loads the UTF-16 file again, so that there is a form to lose; had it been kept,
    // the save would give UTF-16 with CR LF.
    ASSERT_TRUE(Edit.load(Path("wide.txt")));
    replace();
    EXPECT_EQ(SavedToDevice(), "z\n");
  }
  // Emptying is an edit: the file keeps its form.
  ASSERT_TRUE(Edit.load(Path("wide.txt")));
  Edit.clear();
  Type("w");
  EXPECT_EQ(SavedToDevice(), Utf16("w\r\n", false));
}

TEST_F(TextFileTest, HasFormattingFindsWhatTextCannotHold) {
  QImage dot(2, 2, QImage::Format_RGB32);
  dot.fill(Qt::red);
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  dot.save(&png, "PNG");
  // The picture travels inside the HTML as base64, so setHtml needs neither a file nor the network
  // to find it.
  const QString picture = "<p>one <img src=\"data:image/png;base64," + png.data().toBase64() + "\"></p>";
  const struct {
    const char* name;
    std::function<void(RichTextEdit&)> change;
    // The expected answer after the change. The size and family rows work from the current font,
    // because setting a value that is already there would change nothing.
    bool formatted;
  } cases[] = {
      {"Nothing", [](RichTextEdit&) {}, false},
      {"TypedText", [](RichTextEdit& e) { e.insertPlainText("more\n\tx"); }, false},
      {"AddressLink", [](RichTextEdit& e) { e.insertPlainText(" see http://example.org now"); }, false},
      {"Bold", [](RichTextEdit& e) { e.setBold(true); }, true},
      {"Italic", [](RichTextEdit& e) { e.setItalic(true); }, true},
      {"Underline", [](RichTextEdit& e) { e.setUnderline(true); }, true},
      {"Size", [](RichTextEdit& e) { e.setFontPointSize(e.font().pointSize() + 6); }, true},
      {"Family",
       [](RichTextEdit& e) { e.setFontFamily(e.fontFamily() == "DejaVu Serif" ? "DejaVu Sans" : "DejaVu Serif"); },
       true},
      {"Colour", [](RichTextEdit& e) { e.setTextColor(Qt::red); }, true},
      {"Background", [](RichTextEdit& e) { e.setTextBackgroundColor(Qt::yellow); }, true},
      {"Centred", [](RichTextEdit& e) { e.setAlignment(Qt::AlignHCenter); }, true},
      {"Indent", [](RichTextEdit& e) { e.increaseIndent(); }, true},
      {"Bullets", [](RichTextEdit& e) { e.insertBulletList(); }, true},
      {"Picture", [&](RichTextEdit& e) { e.setHtml(picture); }, true},
  };
  Write("plain.txt", "one two\nthree\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading again clears what the row before left behind, and the check below makes sure of it.
    ASSERT_TRUE(Edit.load(Path("plain.txt")));
    EXPECT_FALSE(Edit.hasFormatting()) << "a text file has none";
    Edit.select(0, 3);
    c.change(Edit);
    EXPECT_EQ(Edit.hasFormatting(), c.formatted);
  }
  Edit.setPlainText("typed");
  EXPECT_FALSE(Edit.hasFormatting()) << "a new document in the widget's font has none";
}

}  // namespace
}  // namespace kest::test
