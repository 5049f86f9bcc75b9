// The editor widget on the real desktop clipboard: copy in one editor and
// paste in another with real Ctrl+C / Ctrl+V key events, and pastes of what
// another program (a child process owning the X clipboard) offers: RTF and
// HTML written by LibreOffice, a PNG picture, a file list, UTF-8 text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <iostream>
#include <memory>

#include "editor/control/qt/KestRichEditorWidget.h"
#include "editor/control/qt/QtMimeData.h"
#include "editor/platform/qt/QtConvert.h"
#include "editor/formats/PlainText.h"
#include "editor/formats/html/HtmlEnvelope.h"
#include "editor/platform/Utf.h"
#include "support/EngineDocument.h"
#include "KestTestPaths.h"

namespace kest::testing {
namespace {

// The macro has to be a string literal, since it is joined with the text beside it at compile
// time. The path then holds whatever directory the tests are started from.
QString Fixture(const char* path) { return QStringLiteral(KEST_SOURCE_DIR "/tests/formats/fixtures/") + path; }

// A file that can't be opened is reported as a failure, but the function goes on and returns no
// bytes: the ASSERT macros can't be used in a function that returns a value.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

// Asks the platform plugin in use rather than the environment, because main may have chosen the
// offscreen one itself.
bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Another program on the desktop: this test binary started again with
// --serve-clipboard, which puts the given MIME types (contents read from
// files) on the clipboard and keeps serving them until it is ended.
class TClipboardOwner {
 public:
  // Pairs of MIME type and the file holding its bytes.
  explicit TClipboardOwner(const QList<std::pair<QString, QString>>& formats) {
    // The child gets the flag and then type and file in turn, the order in which ServeClipboard
    // walks its arguments.
    QStringList arguments{QStringLiteral("--serve-clipboard")};
    for (const auto& [type, file] : formats) arguments << type << file;
    FProcess.start(QCoreApplication::applicationFilePath(), arguments);
    // The child prints this word after it has set the clipboard. One that could not read a file
    // exits without it, and Ready() stays false.
    FReady = FProcess.waitForReadyRead(10000) && FProcess.readLine().trimmed() == "ready";
    // The clipboard changes hands through the X server; wait until this
    // process sees the new owner's first format.
    for (int i = 0; FReady && i < 100; ++i) {
      const QMimeData* data = QGuiApplication::clipboard()->mimeData();
      // The format alone is not enough: a copy made by an editor in this process may offer the
      // same type, and the paste would then read that one. The list must hold at least one format.
      if (data != nullptr && data->hasFormat(formats.front().first) && !QGuiApplication::clipboard()->ownsClipboard())
        return;
      // Waiting this way runs the event loop, which is how the news of the owner change gets in; a
      // plain sleep would not let it. A hundred rounds of 50 ms make about five seconds.
      QTest::qWait(50);
    }
    // Success returns from inside the loop, so this point is reached after a failed start or a
    // timeout.
    FReady = false;
  }
  ~TClipboardOwner() {
    // The child would otherwise go on serving until its own timer ends it. Waiting afterwards
    // makes sure it is gone before the QProcess is destroyed and before a later test takes the
    // clipboard.
    FProcess.kill();
    FProcess.waitForFinished(5000);
  }
  [[nodiscard]] bool Ready() const { return FReady; }

 private:
  QProcess FProcess;
  bool FReady = false;
};

// Runs in the child process. A file that can't be opened ends it with code 2 before the ready line
// is printed, which the parent takes as a failed start.
int ServeClipboard(int argc, char** argv) {
  QApplication application(argc, argv);
  auto mimeData = std::make_unique<QMimeData>();
  // The pairs begin at 2, after the program name and the flag. A type left without a file at the
  // end is ignored.
  for (int i = 2; i + 1 < argc; i += 2) {
    QFile file(QString::fromLocal8Bit(argv[i + 1]));
    if (!file.open(QIODevice::ReadOnly)) return 2;
    mimeData->setData(QString::fromLatin1(argv[i]), file.readAll());
  }
  // The clipboard takes ownership of the data, hence the release.
  QGuiApplication::clipboard()->setMimeData(mimeData.release());
  // The flush matters: output to a pipe is buffered, and the parent would wait for a line still
  // held in here.
  std::cout << "ready" << std::endl;
  // Ends the child after a minute if the parent died without killing it.
  QTimer::singleShot(60000, &application, &QCoreApplication::quit);
  // On X11 the data stays with its owner and is handed out on request, so the event loop has to
  // keep running for the parent to be able to paste.
  return application.exec();
}

// Two editors in one process share the clipboard, Source to copy from and Target to paste into.
// Each test loads its document in the caret notation, sends the keys, then looks at the clipboard
// or at the elements of the target.
class EditorClipboardTest : public ::testing::Test {
 protected:
  EditorClipboardTest() {
    for (TKestRichEditorWidget* widget : {&Source, &Target}) {
      widget->resize(400, 300);
      widget->Editor().SetBorderStyle(TBorderStyle::bsNone);
      widget->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(widget));
    }
    // Source is 400 wide, so at 450 the two windows lie side by side and neither covers the other.
    Target.move(450, 0);
  }
  // Skipping in SetUp keeps the test body from running. The constructor has already shown both
  // widgets by then, on whatever platform is in use.
  void SetUp() override {
    if (!OnX11()) GTEST_SKIP() << "needs the X clipboard (run under xvfb-run)";
  }
  // Focuses the widget and sends the key with Ctrl, as a user types it.
  static void CtrlKey(TKestRichEditorWidget& widget, Qt::Key key) {
    // The tests switch between the two editors, so the window and the focus are claimed again
    // before every key.
    widget.activateWindow();
    widget.setFocus();
    QTest::keyClick(&widget, key, Qt::ControlModifier);
  }
  // The file is closed when the function returns, so its bytes are on disk before another process
  // is given the path. A name used twice in one test overwrites the earlier file.
  QString WriteTemp(const QString& name, const QByteArray& bytes) {
    const QString path = Folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // Finds the first text element that contains the given piece, so "bold" also matches a run
  // holding more than that word. The pointer belongs to the document and must not be kept across a
  // load, a paste or an undo.
  const TTextElement* RunWith(const std::u16string& text) const {
    for (const auto& e : Target.Editor().Context().Content)
      if (auto* run = dynamic_cast<const TTextElement*>(e.get()); run != nullptr && run->Text.find(text) != std::u16string::npos)
        return run;
    return nullptr;
  }
  int Count(const std::function<bool(const TREElement&)>& test) const {
    int n = 0;
    for (const auto& e : Target.Editor().Context().Content) n += test(*e) ? 1 : 0;
    return n;
  }
  // Clears what an earlier paste left, so that whatever is found afterwards came from the
  // clipboard.
  void PasteIntoEmptyTarget() {
    LoadWithCaret(Target.Editor(), "^");
    CtrlKey(Target, Qt::Key_V);
  }

  TKestRichEditorWidget Source;
  TKestRichEditorWidget Target;
  // Deleted with its contents when the test ends.
  QTemporaryDir Folder;
};

TEST_F(EditorClipboardTest, CtrlCInOneEditorAndCtrlVInAnotherKeepTheFormatting) {
  // The selection runs from the bold word across the break to the italic one and leaves out a and
  // z, so the copied text is the two words with a CR LF between them.
  LoadWithCaret(Source.Editor(), "a|{b}[bold|\n|{i}italic]^|z");
  CtrlKey(Source, Qt::Key_C);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // The native format and RTF are offered side by side, the first for another editor of this kind,
  // the second for other programs.
  EXPECT_TRUE(data->hasFormat(QLatin1String(mime::kNative)));
  EXPECT_TRUE(data->hasFormat(QLatin1String(mime::kRTF)));
  EXPECT_EQ(data->text(), QStringLiteral("bold\r\nitalic"));

  LoadWithCaret(Target.Editor(), "x^");
  CtrlKey(Target, Qt::Key_V);
  ASSERT_NE(RunWith(u"bold"), nullptr);
  EXPECT_TRUE(RunWith(u"bold")->Style().Font.Style.Contains(TFontStyle::fsBold));
  EXPECT_TRUE(RunWith(u"italic")->Style().Font.Style.Contains(TFontStyle::fsItalic));
  // The paste joins the paragraph it went into: x and the first word share a line.
  EXPECT_EQ(PlainText(Target.Editor()), u"xbold\r\nitalic");

  // Ctrl+X in the first editor: gone there, on the clipboard for the second.
  CtrlKey(Source, Qt::Key_X);
  // Copying left the selection in place, so the cut takes the same range, break included, and a
  // and z end up in one paragraph.
  EXPECT_EQ(PlainText(Source.Editor()), u"az");
  LoadWithCaret(Target.Editor(), "^");
  CtrlKey(Target, Qt::Key_V);
  EXPECT_EQ(PlainText(Target.Editor()), u"bold\r\nitalic");
}

TEST_F(EditorClipboardTest, OurCopyIsReadableByOtherProgramsAsRTFHTMLAndText) {
  // The document's default font is the elements' own, so the HTML shows only their styles.
  Source.Editor().Font = TFont{};
  LoadWithCaret(Source.Editor(), "{b}[bold] plain^");
  Source.Editor().CopyToClipboard();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->data(QLatin1String(mime::kRTF)).startsWith("{\\rtf"));
  // Just the selected word: " plain" lies outside the brackets.
  EXPECT_EQ(data->text(), QStringLiteral("bold"));

  Source.Editor().CopyHTMLToClipboard();
  // The second copy replaced the data on the clipboard, so the pointer from before must not be
  // used any more.
  data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // Unlike the copy above, this one takes the whole document: "bold plain" comes out although only
  // "bold" is selected.
  EXPECT_TRUE(data->html().contains(QStringLiteral("<B>bold plain</B>")))
      << data->html().toStdString();
  // Kept in a variable because the view passed to the reader points into these bytes. The fragment
  // must equal the bare HTML offered beside it plus one line end.
  const QByteArray envelope = data->data(QLatin1String(mime::kHTMLEnvelope));
  const THTMLEnvelope read = ReadHTMLEnvelope(std::string_view(envelope.constData(), envelope.size()));
  ASSERT_TRUE(read.Status.Ok()) << read.Status.Message;
  EXPECT_EQ(QByteArray(read.Fragment.data(), read.Fragment.size()), data->data(QLatin1String(mime::kHTML)) + "\r\n");
}

TEST_F(EditorClipboardTest, ASelectedPictureIsCopiedAsAnImage) {
  LoadWithCaret(Source.Editor(), "a|<pic>|b^");
  // The elements count from 0: a, the picture, b. The cast relies on that order in the line above.
  auto* picture = static_cast<TPictureElement*>(Source.Editor().ElementAt(1));
  const QByteArray png = ReadAll(Fixture("html/sources/dot.png"));
  picture->Picture.LoadFromBytes(std::vector<uint8_t>(png.begin(), png.end()));
  Source.Editor().SetSelected(picture);
  CtrlKey(Source, Qt::Key_C);
  const QImage image = QGuiApplication::clipboard()->image();
  // The size of the file's picture, 4 by 3 pixels, which shows that the image on the clipboard is
  // the loaded one.
  EXPECT_EQ(image.size(), QSize(4, 3));

  PasteIntoEmptyTarget();
  ASSERT_EQ(Count([](const TREElement& e) { return dynamic_cast<const TPictureElement*>(&e) != nullptr; }), 1);
}

TEST_F(EditorClipboardTest, RTFOfferedByLibreOfficeIsPastedWithItsFormatting) {
  // The plain text is offered beside the RTF as a decoy with different words: finding it in the
  // document would mean the poorer format was chosen. The owner has to live until the paste is
  // done, since the data comes from its process.
  const TClipboardOwner owner({{QStringLiteral("text/rtf"), Fixture("rtf/libreoffice-sample.rtf")},
                               {QStringLiteral("text/plain;charset=utf-8"),
                                WriteTemp(QStringLiteral("plain.txt"), "plain fallback")}});
  ASSERT_TRUE(owner.Ready());
  PasteIntoEmptyTarget();
  ASSERT_NE(RunWith(u"bold"), nullptr) << ToUtf8(PlainText(Target.Editor()));
  EXPECT_TRUE(RunWith(u"bold")->Style().Font.Style.Contains(TFontStyle::fsBold));
  EXPECT_EQ(RunWith(u"Red text")->Style().TextColor, clRed);
  EXPECT_EQ(RunWith(u"Centred")->Style().Alignment, taCenter);
  EXPECT_GT(Count([](const TREElement& e) { return dynamic_cast<const TBulletStart*>(&e) != nullptr; }), 0);
  EXPECT_EQ(RunWith(u"plain fallback"), nullptr);
  // One undo takes back the whole paste, however many elements it brought.
  Target.Editor().Undo();
  EXPECT_EQ(Describe(Target.Editor().Context().Content), "{}") << "the empty run the paste went into";
}

TEST_F(EditorClipboardTest, HTMLOfferedByLibreOfficeIsPastedWithItsFormatting) {
  // The same decoy as in the RTF test, here against HTML: formatting and link must arrive, and the
  // words of the plain text must not.
  const TClipboardOwner owner({{QStringLiteral("text/html"), Fixture("html/libreoffice-writer.html")},
                               {QStringLiteral("text/plain;charset=utf-8"),
                                WriteTemp(QStringLiteral("plain.txt"), "plain fallback")}});
  ASSERT_TRUE(owner.Ready());
  PasteIntoEmptyTarget();
  ASSERT_NE(RunWith(u"bold"), nullptr) << ToUtf8(PlainText(Target.Editor()));
  EXPECT_TRUE(RunWith(u"bold")->Style().Font.Style.Contains(TFontStyle::fsBold));
  EXPECT_EQ(RunWith(u"Red words")->Style().TextColor, clRed);
  EXPECT_EQ(RunWith(u"link here")->Style().URL, u"https://example.org/docs");
  EXPECT_EQ(RunWith(u"plain fallback"), nullptr);
}

TEST_F(EditorClipboardTest, APictureAndAFileListFromAnotherProgramBecomePictures) {
  {
    // The inner block ends this owner before the second one starts, so the two children do not
    // compete for the clipboard.
    const TClipboardOwner owner({{QStringLiteral("image/png"), Fixture("html/sources/dot.png")}});
    ASSERT_TRUE(owner.Ready());
    EXPECT_TRUE(Target.Editor().ClipboardHasContent());
    PasteIntoEmptyTarget();
    const TPictureElement* picture = nullptr;
    for (const auto& e : Target.Editor().Context().Content)
      if (auto* p = dynamic_cast<const TPictureElement*>(e.get())) picture = p;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Picture.Format(), TPictureFormat::pfPNG);
    EXPECT_EQ(picture->Picture.Width(), 4);
  }
  // A file manager's copy: the files as URLs and their names as text.
  const QString png = WriteTemp(QStringLiteral("copied.png"), ReadAll(Fixture("html/sources/dot.png")));
  const QByteArray url = QUrl::fromLocalFile(png).toEncoded();
  // A URI list has one encoded address per line, each line ended by CR LF. The path is offered as
  // text too, as a file manager would do.
  const TClipboardOwner owner({{QStringLiteral("text/uri-list"), WriteTemp(QStringLiteral("list"), url + "\r\n")},
                               {QStringLiteral("text/plain"), WriteTemp(QStringLiteral("names"), png.toUtf8())}});
  ASSERT_TRUE(owner.Ready());
  PasteIntoEmptyTarget();
  // Exactly one picture: the list was read as a file to load, and the empty text checked next
  // shows that the path was not pasted as well.
  EXPECT_EQ(Count([](const TREElement& e) { return dynamic_cast<const TPictureElement*>(&e) != nullptr; }), 1)
      << Describe(Target.Editor().Context().Content);
  EXPECT_EQ(PlainText(Target.Editor()), u"");
}

TEST_F(EditorClipboardTest, UTF8TextFromAnotherProgramIsPastedAsText) {
  // The two bytes C3 A9 must become one character and the three bytes E2 82 AC another; read byte
  // by byte they would come out as five. The bare line feed turns into a paragraph break, which
  // PlainText writes as CR LF.
  const TClipboardOwner owner(
      {{QStringLiteral("text/plain;charset=utf-8"), WriteTemp(QStringLiteral("t"), "caf\xC3\xA9 \xE2\x82\xAC\nline")}});
  ASSERT_TRUE(owner.Ready());
  PasteIntoEmptyTarget();
  EXPECT_EQ(PlainText(Target.Editor()), u"caf\u00E9 \u20AC\r\nline");
}

// What another program reads from this process's offer: xclip's output,
// while this process's event loop keeps answering the X server.
QByteArray ReadWithXclip(const QStringList& arguments) {
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"), arguments);
  if (!xclip.waitForStarted(5000)) return {};
  // A blocking wait for the process would stop this one from answering, and each side would wait
  // for the other. The limit is 400 rounds of 25 ms, about ten seconds; after that whatever has
  // arrived is returned.
  for (int i = 0; i < 400 && xclip.state() != QProcess::NotRunning; ++i) QTest::qWait(25);
  return xclip.readAllStandardOutput();
}

bool HaveXclip() { return !QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty(); }

TEST_F(EditorClipboardTest, ACopyOffersHtmlWithTheBoldAndThePictureToOtherPrograms) {
  if (!HaveXclip()) GTEST_SKIP() << "needs xclip";
  LoadWithCaret(Source.Editor(), "a|{b}[bold|<pic>| plain]^|z");
  const QByteArray png = ReadAll(Fixture("html/sources/dot.png"));
  // Counting from 0, the elements are a, the bold run, the picture, the rest of the bold text and
  // z, so the picture is number 2.
  static_cast<TPictureElement*>(Source.Editor().ElementAt(2))->Picture.LoadFromBytes({png.begin(), png.end()});
  CtrlKey(Source, Qt::Key_C);
  const QString html = QString::fromUtf8(
      ReadWithXclip({QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                     QStringLiteral("-t"), QStringLiteral("text/html")}));
  const qsizetype bold = html.indexOf(QStringLiteral("<B>"));
  // The word is searched for from the tag onward, so one standing before the tag would not count.
  // The first half of the test matters because indexOf gives -1 when there is no tag at all.
  EXPECT_TRUE(bold >= 0 && html.indexOf(QStringLiteral("bold"), bold) > bold) << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("src=\"data:image/png;base64,"))) << "the picture travels inline";
  EXPECT_TRUE(html.contains(QStringLiteral("plain")) && !html.contains(QStringLiteral("plainz")))
      << "the selection only";
  EXPECT_EQ(PlainText(Source.Editor()), u"abold plainz") << "copying leaves the document as it was";
}

// LibreOffice opening the HTML another program took from our clipboard, and
// saving it: the bold word is bold in its document.
TEST_F(EditorClipboardTest, LibreOfficeKeepsTheBoldOfTheHtmlWeOffer) {
  const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (!HaveXclip() || office.isEmpty()) GTEST_SKIP() << "needs xclip and LibreOffice";
  LoadWithCaret(Source.Editor(), "a|[plain |{b}bold| text]^|z");
  CtrlKey(Source, Qt::Key_C);
  const QString page = WriteTemp(QStringLiteral("pasted.html"),
                                 ReadWithXclip({QStringLiteral("-o"), QStringLiteral("-selection"),
                                                QStringLiteral("clipboard"), QStringLiteral("-t"),
                                                QStringLiteral("text/html")}));
  QProcess convert;
  // The profile lies in the test's own folder: with the user's profile, a LibreOffice already
  // running could take over the command, and its settings would have a say in the result.
  convert.start(office, {QStringLiteral("--headless"),
                         QStringLiteral("-env:UserInstallation=file://") + Folder.filePath(QStringLiteral("profile")),
                         QStringLiteral("--infilter=HTML (StarWriter)"), QStringLiteral("--convert-to"),
                         QStringLiteral("fodt"), QStringLiteral("--outdir"), Folder.path(), page});
  // Blocking is fine here, unlike with xclip: the program reads the saved page and asks nothing of
  // this process. Three minutes allow for the first start with a new profile.
  ASSERT_TRUE(convert.waitForFinished(180000));
  // The fodt format is a single uncompressed XML file, so it can be searched as text.
  const QString saved = QString::fromUtf8(ReadAll(Folder.filePath(QStringLiteral("pasted.fodt"))));
  // The span around "bold" names a text style whose weight is bold.
  const QRegularExpression span(QStringLiteral("<text:span text:style-name=\"([^\"]+)\">bold</text:span>"));
  const QRegularExpressionMatch match = span.match(saved);
  ASSERT_TRUE(match.hasMatch()) << saved.toStdString();
  const qsizetype style = saved.indexOf(QStringLiteral("style:name=\"") + match.captured(1) + QStringLiteral("\""));
  ASSERT_GE(style, 0);
  // The search for the weight is limited to this one style, from its name to its closing tag; a
  // bold style elsewhere in the file would otherwise satisfy it.
  const qsizetype end = saved.indexOf(QStringLiteral("</style:style>"), style);
  EXPECT_TRUE(saved.mid(style, end - style).contains(QStringLiteral("fo:font-weight=\"bold\"")));
  EXPECT_TRUE(saved.contains(QStringLiteral("plain"))) << "the text around it came too";
}

TEST_F(EditorClipboardTest, AMouseSelectionIsThePrimarySelectionAndAMiddleClickPastesIt) {
  if (!HaveXclip() || !QGuiApplication::clipboard()->supportsSelection()) GTEST_SKIP() << "needs xclip and X11";
  LoadWithCaret(Source.Editor(), "^select these words");
  // Laid out and painted before the mouse is used, so that the points below fall on text with
  // known positions.
  Source.Editor().UpdateSize();
  Source.activateWindow();
  QWidget* view = Source.viewport();
  view->repaint();
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(4, 8));
  // Built by hand so that it carries the left button as held down, which makes it a drag; a move
  // event has no button of its own, hence NoButton in the other place.
  QMouseEvent drag(QEvent::MouseMove, QPointF(70, 8), view->mapToGlobal(QPointF(70, 8)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(view, &drag);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(70, 8));
  ASSERT_TRUE(Source.Editor().HasSelection());
  const QString selected = ToQString(SelectedText(Source.Editor()));
  // Without a -selection argument xclip reads the primary selection, not the clipboard.
  EXPECT_EQ(QString::fromUtf8(ReadWithXclip({QStringLiteral("-o")})), selected);

  // Another program selects text; a middle click pastes it where it falls.
  QProcess owner;
  owner.start(QStringLiteral("xclip"), {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("primary")});
  ASSERT_TRUE(owner.waitForStarted(5000));
  owner.write("from elsewhere ");
  // xclip reads its input to the end before it offers it, so the channel has to be closed. The
  // loop after this waits up to five seconds, 200 rounds of 25 ms, until this process sees the
  // text.
  owner.closeWriteChannel();
  for (int i = 0; i < 200 && QGuiApplication::clipboard()->text(QClipboard::Selection) != "from elsewhere "; ++i)
    QTest::qWait(25);
  LoadWithCaret(Target.Editor(), "tail^");
  Target.Editor().UpdateSize();
  Target.viewport()->repaint();
  // The caret was loaded behind "tail" while the click falls at its left edge, so text arriving in
  // front shows that the place of the click decides.
  QTest::mouseClick(Target.viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(2, 8));
  EXPECT_EQ(PlainText(Target.Editor()), u"from elsewhere tail");
  Target.Editor().Undo();
  EXPECT_EQ(PlainText(Target.Editor()), u"tail") << "one undo step";
  owner.waitForFinished(100);
}

}  // namespace
}  // namespace kest::testing

// The same binary plays both parts. The flag is looked at before anything else, since
// ServeClipboard makes its own QApplication and a process may have just one.
int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--serve-clipboard") return kest::testing::ServeClipboard(argc, argv);
  // The platform is read when the QApplication is made, so this has to come first. A platform
  // already chosen, or a display, is left alone; otherwise the offscreen one lets the binary
  // start, and the tests of the X clipboard skip themselves.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
