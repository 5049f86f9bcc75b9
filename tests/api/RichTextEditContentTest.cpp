// Content in every format through the public widget: strings, files and
// devices, the errors of loads that cannot succeed (which change nothing),
// damaged native files, and printing to PDF.
#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "ApiFixture.h"

namespace kest::test {
namespace {

// Sends documents out of one editor and into another, or back into the same one, and compares
// text, boldness, modified state and undo history across the trip. WriteSample fills the inherited
// Edit, the tests pass its content through strings, files in Folder or a QBuffer, and BoldAt looks
// for the formatting on the far side. The tests of failing loads first give an editor known
// content, then check that it is still there. GoogleTest builds the fixture anew for each test, so
// no file or edit carries over to the next one.
class ContentTest : public ApiFixture {
 protected:
  QString Path(const QString& name) const { return Folder.filePath(name); }
  // "plain " then "bold" in bold, then a second paragraph.
  void WriteSample() {
    // The font family is named here so that the file test has a known answer to expect from
    // fontFamily() after a load.
    Edit.setHtml("<body style=\"font-family:'DejaVu Sans'\"><p>plain <b>bold</b></p><p>second line</p></body>");
    // A failed ASSERT returns from this helper only; the calling test carries on with whatever
    // Edit holds.
    ASSERT_EQ(Edit.toPlainText(), kSample);
  }
  static constexpr const char* kSample = "plain bold\nsecond line";
  // Leaves the caret at position, so a check of where a load put the caret has to come first. In
  // kSample "bold" covers characters 6 to 9: position 2 lies in plain text and 8 in the middle of
  // the bold word.
  static bool BoldAt(RichTextEdit& edit, int position) {
    edit.setCursorPosition(position);
    EXPECT_FALSE(edit.hasSelection()) << "moving the caret selects nothing";
    return edit.fontBold();
  }
  QTemporaryDir Folder;
};

TEST_F(ContentTest, StringsKeepTextAndFormatting) {
  WriteSample();
  const QString html = Edit.toHtml();
  const QString rtf = Edit.toRtf();
  EXPECT_TRUE(rtf.startsWith("{\\rtf1"));

  RichTextEdit fromHtml;
  fromHtml.setHtml(html);
  RichTextEdit fromRtf;
  fromRtf.setRtf(rtf);
  for (RichTextEdit* copy : {&fromHtml, &fromRtf}) {
    EXPECT_EQ(copy->toPlainText(), kSample);
    EXPECT_FALSE(BoldAt(*copy, 2));
    EXPECT_TRUE(BoldAt(*copy, 8));
    EXPECT_FALSE(copy->isModified());
    EXPECT_FALSE(copy->isUndoAvailable()) << "setting the content starts the history";
  }
  // An empty paragraph and a tab are the parts of plain text most easily lost on the way in and
  // out.
  Edit.setPlainText("a\nb\n\nc\td");
  EXPECT_EQ(Edit.toPlainText(), "a\nb\n\nc\td");
}

TEST_F(ContentTest, EveryFormatSavesAndLoadsThroughFilesAndDevices) {
  WriteSample();
  for (const QString name : {"doc.rte", "doc.rtf", "doc.html", "doc.HTM", "doc.txt"}) {
    SCOPED_TRACE(name.toStdString());
    // Set again for each name, because the save before it cleared the flag and the check below
    // would otherwise prove nothing.
    Edit.setModified(true);
    ASSERT_TRUE(Edit.save(Path(name))) << Edit.errorString().toStdString();
    EXPECT_FALSE(Edit.isModified());
    RichTextEdit loaded;
    ASSERT_TRUE(loaded.load(Path(name))) << loaded.errorString().toStdString();
    EXPECT_EQ(loaded.toPlainText(), kSample);
    EXPECT_EQ(loaded.cursorPosition(), 0) << "a loaded document starts at its top";
    if (!name.endsWith(".txt")) {
      EXPECT_EQ(loaded.fontFamily(), "DejaVu Sans") << "the format queries answer for the text";
    }
    // Plain text is the one format here that cannot carry bold, so the expected answer flips for
    // .txt.
    EXPECT_EQ(BoldAt(loaded, 8), !name.endsWith(".txt"));
  }
  // A device has no file name to tell the format from, so it is passed explicitly.
  for (const auto format : {RichTextEdit::Format::Native, RichTextEdit::Format::Rtf, RichTextEdit::Format::Html,
                            RichTextEdit::Format::Text}) {
    SCOPED_TRACE(static_cast<int>(format));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Edit.save(&buffer, format));
    buffer.close();
    // Reopening puts the buffer back at its start; after the save its position was at the end.
    buffer.open(QIODevice::ReadOnly);
    RichTextEdit loaded;
    ASSERT_TRUE(loaded.load(&buffer, format)) << loaded.errorString().toStdString();
    EXPECT_EQ(loaded.toPlainText(), kSample);
  }
}

TEST_F(ContentTest, AFailedLoadLeavesTheDocumentAndItsStateAsTheyWere) {
  // The file closes when the lambda returns, which flushes the bytes before a load reads them.
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  write("text.rtf", "just text, no header");
  write("garbage.rte", "TPF0 this is not a stream");
  write("empty.rte", "");
  write("notes.doc", "hello");
  const struct {
    QString name;
    const char* because;
  } cases[] = {
      {"missing.rtf", "cannot open"},
      {"text.rtf", "not an RTF document"},
      {"garbage.rte", ""},
      {"notes.doc", "cannot tell the format"},
      {"", "cannot tell the format"},
  };
  // Typed rather than set, because setting the content would leave the document unmodified and
  // without undo history, the two states the loop checks.
  Type("kept");
  // The spies start after the typing and are read before the successful load at the end, so they
  // cover the failing loads alone.
  QSignalSpy text(&Edit, &RichTextEdit::textChanged);
  QSignalSpy modified(&Edit, &RichTextEdit::modificationChanged);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    // A case without a name passes a null path; Path() would turn it into the folder's own path.
    EXPECT_FALSE(Edit.load(c.name.isEmpty() ? QString() : Path(c.name)));
    EXPECT_FALSE(Edit.errorString().isEmpty());
    EXPECT_TRUE(Edit.errorString().contains(c.because)) << Edit.errorString().toStdString();
    EXPECT_EQ(Edit.toPlainText(), "kept");
    EXPECT_TRUE(Edit.isModified());
    EXPECT_TRUE(Edit.isUndoAvailable());
  }
  EXPECT_EQ(text.count(), 0);
  EXPECT_EQ(modified.count(), 0);
  // This buffer is never opened, so it can be neither read nor written.
  QBuffer closed;
  EXPECT_FALSE(Edit.load(&closed, RichTextEdit::Format::Text));
  EXPECT_FALSE(Edit.save(&closed, RichTextEdit::Format::Text));
  EXPECT_FALSE(Edit.save(Path("no-such-folder/x.rtf")));
  EXPECT_TRUE(Edit.errorString().contains("No such file or directory")) << Edit.errorString().toStdString();
  EXPECT_TRUE(Edit.isModified()) << "a failed save leaves the document modified";
  // An empty file is an empty document, as a new file made by a shell is.
  EXPECT_TRUE(Edit.load(Path("empty.rte"))) << Edit.errorString().toStdString();
  EXPECT_TRUE(Edit.isEmpty());
}

TEST_F(ContentTest, ADamagedNativeFileFailsUnlessSalvaged) {
  Edit.setPlainText("one\ntwo\nthree");
  ASSERT_TRUE(Edit.save(Path("good.rte")));
  QFile good(Path("good.rte"));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  QByteArray bytes = good.readAll();
  // The text record of "two": its value tag becomes one no reader knows.
  const QByteArray record = QByteArray("\x10SaveElement.Text\x06\x03two", 21);
  // "one" is also three letters long, so it takes the letters in the record to find the second
  // paragraph.
  const qsizetype at = bytes.indexOf(record);
  ASSERT_GE(at, 0);
  // One length byte and the 16 characters of the name come before the value tag, which puts it at
  // offset 17.
  bytes[at + 17] = '\x55';
  QFile damaged(Path("damaged.rte"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write(bytes);
  damaged.close();

  RichTextEdit reader;
  reader.setPlainText("before");
  EXPECT_FALSE(reader.load(Path("damaged.rte")));
  EXPECT_TRUE(reader.errorString().contains("damaged")) << reader.errorString().toStdString();
  EXPECT_GT(reader.damagedAt(), 0);
  // The reported position may lie before the broken record, but not past its start.
  EXPECT_LE(reader.damagedAt(), at);
  EXPECT_EQ(reader.toPlainText(), "before");

  ASSERT_TRUE(reader.load(Path("damaged.rte"), RichTextEdit::LoadOption::Salvage));
  // Salvaging loses the text of the damaged paragraph but keeps the paragraph itself, hence the
  // empty line.
  EXPECT_EQ(reader.toPlainText(), "one\n\nthree");
  ASSERT_TRUE(reader.load(Path("good.rte")));
  EXPECT_EQ(reader.damagedAt(), -1);
}

TEST_F(ContentTest, HtmlFromAStringLoadsNoLocalPictures) {
  QFile picture(Path("p.png"));
  ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
  QImage(4, 4, QImage::Format_RGB32).save(&picture, "PNG");
  picture.close();
  // The picture exists and is named by its full path, so its absence below means it was refused,
  // not that it was not found.
  Edit.setHtml(QString("<p>x<img src=\"%1\">y</p>").arg(Path("p.png")));
  EXPECT_EQ(Edit.toHtml().count("<img", Qt::CaseInsensitive), 0);
  QFile page(Path("page.html"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<p>x<img src=\"p.png\">y</p>");
  page.close();
  ASSERT_TRUE(Edit.load(Path("page.html")));
  EXPECT_EQ(Edit.toHtml().count("<img", Qt::CaseInsensitive), 1) << "a page file takes pictures from its folder";
  EXPECT_TRUE(Edit.toHtml().contains("data:image/png;base64,")) << "and a string carries them inline";
}

TEST_F(ContentTest, PrintsToAnyPagedDeviceAndExportsPdf) {
  WriteSample();
  QPdfWriter writer(Path("printed.pdf"));
  // The writer still exists when printed.pdf is read below, so print() must have finished the file
  // by the time it returns.
  EXPECT_TRUE(Edit.print(&writer));
  ASSERT_TRUE(Edit.exportPdf(Path("exported.pdf"))) << Edit.errorString().toStdString();
  for (const char* name : {"printed.pdf", "exported.pdf"}) {
    QFile pdf(Path(name));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << name;
    EXPECT_TRUE(pdf.read(5) == "%PDF-") << name;
    EXPECT_GT(pdf.size(), 500) << name;
  }
  EXPECT_FALSE(Edit.exportPdf(Path("no-such-folder/x.pdf")));
  EXPECT_FALSE(Edit.errorString().isEmpty());
}

TEST_F(ContentTest, VersionIsTheLibraryVersion) {
  EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(RichTextEdit::version()).hasMatch())
      << RichTextEdit::version().toStdString();
  RichTextEdit::Format format{};
  EXPECT_TRUE(RichTextEdit::formatForFileName("a/b.RTF", &format));
  EXPECT_EQ(format, RichTextEdit::Format::Rtf);
  // The dot belongs to the folder here; the file name "b" has no extension.
  EXPECT_FALSE(RichTextEdit::formatForFileName("a.rtf/b", &format));
}

}  // namespace
}  // namespace kest::test
