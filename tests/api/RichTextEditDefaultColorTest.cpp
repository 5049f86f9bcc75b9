// Text in the default colour under a dark palette: shown in the palette's
// light text colour, but saved as the automatic colour and printed black; a
// colour chosen by hand stays that colour.
#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ApiFixture.h"

namespace kest::test {
namespace {

// Sets a dark palette and compares what the widget does with text that has no colour of its own
// and text given one by hand. The same typed text is read back in several ways: as RTF and HTML,
// as pixels grabbed from the screen, and as a PDF page turned into an image by pdftoppm. The
// fixture applies the palette before a test types. The last test sets it on the whole application
// instead, so it makes its own widget and restores the old palette at the end.
const QColor kLight(240, 240, 240);
const QColor kDark(30, 30, 30);

// Starts from the application's palette, so roles not set here keep their current colours.
QPalette DarkPalette() {
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Base, kDark);
  palette.setColor(QPalette::Window, kDark);
  palette.setColor(QPalette::Text, kLight);
  palette.setColor(QPalette::WindowText, kLight);
  return palette;
}

// Pixels that pass test, the widget's frame left out.
int Count(const QImage& image, bool (*test)(QColor)) {
  int n = 0;
  // The 8 pixel margin means an image 100 wide is read from x = 8 to 91. An image of 16 pixels or
  // less in either direction, or a null one, counts 0.
  for (int y = 8; y < image.height() - 8; ++y)
    for (int x = 8; x < image.width() - 8; ++x) n += test(image.pixelColor(x, y)) ? 1 : 0;
  return n;
}
// All three channels must be high: kLight at 240 passes, while a pure green such as (0, 220, 0)
// fails on red and blue.
bool IsLight(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }
// Lightness runs from 0 to 255, so the grey edges of smoothed black letters count up to 139, and
// white paper at 255 does not.
bool IsInk(QColor c) { return c.lightness() < 140; }

class DefaultColorTest : public ApiFixture {
 protected:
  DefaultColorTest() { Edit.setPalette(DarkPalette()); }

  // Page 1 of the exported PDF at 50 dpi, or a null image without pdftoppm.
  QImage PrintedPage() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The null image tells the caller to skip its test instead of failing it.
    if (program.isEmpty()) return {};
    const QString pdf = Folder.filePath("page.pdf");
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE(Edit.exportPdf(pdf)) << Edit.errorString().toStdString();
    QProcess process;
    // With -singlefile pdftoppm adds no page number to the name, so the output is exactly
    // page.png, the file read below.
    process.start(program, {"-r", "50", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, Folder.filePath("page")});
    EXPECT_TRUE(process.waitForFinished(30000) && process.exitCode() == 0);
    return QImage(Folder.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
  }

  QTemporaryDir Folder;
};

TEST_F(DefaultColorTest, TypedTextIsSavedAsTheAutomaticColourAndShownInThePalette) {
  Type("Typed in the default colour");
  const QString rtf = Edit.toRtf();
  EXPECT_TRUE(rtf.contains("{\\colortbl ;")) << "entry 0 is the automatic colour: " << rtf.toStdString();
  EXPECT_TRUE(rtf.contains("\\cf0")) << rtf.toStdString();
  // Any index from 1 up would point at a real entry of the colour table, so this catches a stored
  // colour whatever its value.
  EXPECT_FALSE(rtf.contains(QRegularExpression("\\\\cf[1-9]"))) << rtf.toStdString();
  EXPECT_FALSE(rtf.contains("\\red240\\green240\\blue240")) << rtf.toStdString();
  const QString html = Edit.toHtml();
  EXPECT_FALSE(html.contains("color", Qt::CaseInsensitive)) << html.toStdString();

  const QImage shot = Edit.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GT(Count(shot, IsLight), 100) << "on screen the text takes the palette's light colour";
  EXPECT_EQ(Edit.textColor(), kLight) << "a colour button shows the colour the text is shown in";

  // A palette change recolours the text already typed.
  QPalette palette = DarkPalette();
  // This green fails IsLight, so the count of 0 below shows that no text kept the old colour.
  palette.setColor(QPalette::Text, QColor(0, 220, 0));
  Edit.setPalette(palette);
  const QImage green = Edit.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GT(Count(green, [](QColor c) { return c.green() > 180 && c.red() < 60 && c.blue() < 60; }), 100);
  EXPECT_EQ(Count(green, IsLight), 0);
}

TEST_F(DefaultColorTest, TypedTextPrintsBlack) {
  Type("Printed in black on white paper");
  const QImage page = PrintedPage();
  if (page.isNull()) GTEST_SKIP() << "poppler-utils (pdftoppm) not installed";
  EXPECT_GT(Count(page, IsInk), 20) << "the text is dark on the page";
}

TEST_F(DefaultColorTest, AChosenColourStaysThatColourEvenWhenItIsThePalettes) {
  Type("default ");
  Edit.setTextColor(kLight);
  Type("chosen");
  const QString rtf = Edit.toRtf();
  EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red240\\green240\\blue240;")) << rtf.toStdString();
  EXPECT_TRUE(rtf.contains("\\cf1 chosen")) << rtf.toStdString();
  EXPECT_TRUE(rtf.contains("\\cf0")) << rtf.toStdString();
  // 240 is F0 in hex. Exactly one match means that the chosen run carries the colour and "default
  // " does not, though both look the same on screen.
  EXPECT_EQ(Edit.toHtml().count("#F0F0F0", Qt::CaseInsensitive), 1) << Edit.toHtml().toStdString();

  // The native stream keeps both: the default colour as the default.
  QBuffer stream;
  ASSERT_TRUE(stream.open(QIODevice::ReadWrite));
  ASSERT_TRUE(Edit.save(&stream, RichTextEdit::Format::Native)) << Edit.errorString().toStdString();
  // Saving leaves the position at the end of the buffer, so loading has to start again from 0.
  stream.seek(0);
  RichTextEdit loaded;
  ASSERT_TRUE(loaded.load(&stream, RichTextEdit::Format::Native)) << loaded.errorString().toStdString();
  EXPECT_EQ(loaded.toRtf(), rtf);
}

// A plain TEST, since a fixture's widget would already exist before the body could set the
// palette.
TEST(DefaultColorAppTest, AnApplicationPaletteSetBeforeTheWidgetIsMadeIsNotStored) {
  const QPalette before = QApplication::palette();
  QApplication::setPalette(DarkPalette());
  {
    RichTextEdit edit;
    edit.show();
    QTest::keyClicks(edit.focusProxy(), "dark desktop");
    // Shows that the text arrived; without it the two colour checks below would also pass on an
    // empty document.
    EXPECT_EQ(edit.toPlainText(), "dark desktop");
    const QString rtf = edit.toRtf();
    EXPECT_FALSE(rtf.contains("\\red240\\green240\\blue240")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains(QRegularExpression("\\\\cf[1-9]"))) << rtf.toStdString();
  }
  // The checks above are all EXPECT, so a failure still reaches this line and later tests do not
  // inherit the dark palette.
  QApplication::setPalette(before);
}

}  // namespace
}  // namespace kest::test
