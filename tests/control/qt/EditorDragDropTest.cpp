// Drag and drop through the hosted editor widget on a real display: Qt's own
// drag events with real MIME data (text, RTF written by LibreOffice, a PNG
// file as a URI list, a browser's link), and a drag of the selection started
// by real mouse events, both with the drag loop played by the test and with
// real pointer input through the X server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

#include "editor/control/qt/KestRichEditorWidget.h"
#include "editor/control/qt/QtMimeData.h"
#include "editor/formats/PlainText.h"
#include "editor/platform/Utf.h"
#include "support/EngineDocument.h"
#include "support/XSession.h"
#include "KestTestPaths.h"

namespace kest::testing {
namespace {

// The editor widget whose drag loop can be played by the test: PlayDrag,
// when set, gets the QDrag instead of QDrag::exec.
class TDragWidget : public TKestRichEditorWidget {
 public:
  std::function<Qt::DropAction(QDrag&, Qt::DropActions)> PlayDrag;
  int Drags = 0;

 protected:
  Qt::DropAction ExecDrag(QDrag& drag, Qt::DropActions actions) override {
    ++Drags;
    return PlayDrag ? PlayDrag(drag, actions) : TKestRichEditorWidget::ExecDrag(drag, actions);
  }
};

class EditorDragDropTest : public ::testing::Test {
 protected:
  EditorDragDropTest() {
    Widget.resize(400, 300);
    Widget.move(40, 40);
    Editor().SetBorderStyle(TBorderStyle::bsNone);
    Widget.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Widget));
    Widget.activateWindow();
    Widget.setFocus();
  }

  TKestRichEditor& Editor() { return Widget.Editor(); }
  QWidget* View() { return Widget.viewport(); }

  // Every element in a 12-point DejaVu Sans, laid out by a real paint.
  void Load(const std::string& notation) {
    LoadWithCaret(Editor(), notation);
    for (auto& e : Editor().Context().Content) {
      if (e->Style().Font.Height == 0) {
        e->ChangeStyle([&](TElementStyle& style) {
          style.Font.Name = u"DejaVu Sans";
          style.Font.SetSize(12);
        });
      }
    }
    Editor().SetUndoStepPending(true);
    Editor().SetModified(false);
    Editor().UpdateSize();
    View()->repaint();
  }
  // The view point just right of character boundary index of element i.
  QPoint CharPoint(int i, int index) {
    TREElement* e = Editor().ElementAt(i);
    TCanvas* canvas = Editor().Canvas();
    const int width = Editor().MeasureText(*canvas, e, e->Text.substr(0, static_cast<size_t>(index))).Width;
    const TPoint offset = Editor().TopLeft();
    return {e->XY.X + width + 1 - offset.X, e->XY.Y + e->LH / 2 - offset.Y};
  }

  // Qt's drag events for a drag from elsewhere: enter and a move at p, then
  // the drop. Returns the action the widget accepted (IgnoreAction: refused).
  Qt::DropAction Drop(const QMimeData& data, QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
    QDragEnterEvent enter(p, actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(View(), &enter);
    if (!enter.isAccepted()) return Qt::IgnoreAction;
    QDragMoveEvent move(p, actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(View(), &move);
    QDropEvent drop(QPointF(p), actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(View(), &drop);
    View()->repaint();
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
  }

  static QString Fixture(const char* path) { return QStringLiteral(KEST_SOURCE_DIR "/") + QLatin1String(path); }

  TDragWidget Widget;
};

TEST_F(EditorDragDropTest, PlainTextLandsAtThePointer) {
  Load("hello world^");
  QMimeData data;
  data.setText(QStringLiteral("big "));
  EXPECT_EQ(Drop(data, CharPoint(0, 6)), Qt::MoveAction);
  EXPECT_EQ(PlainText(Editor()), u"hello big world");
  EXPECT_EQ(Editor().DragCaret().Element, nullptr);
  EXPECT_EQ(Drop(data, CharPoint(0, 0), Qt::ControlModifier), Qt::CopyAction);
}

TEST_F(EditorDragDropTest, RTFFromLibreOfficeArrivesFormatted) {
  QFile file(Fixture("tests/formats/fixtures/rtf/libreoffice-sample.rtf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  Load("^");
  QMimeData data;
  data.setData(QStringLiteral("text/rtf"), file.readAll());
  EXPECT_NE(Drop(data, {100, 100}), Qt::IgnoreAction);
  const std::u16string text = PlainText(Editor());
  EXPECT_NE(text.find(u"bold"), std::u16string::npos) << ToUtf8(text);
  bool bold = false;
  for (const auto& e : Editor().Context().Content) bold = bold || (IsText(e.get()) && e->Style().Font.Style.Contains(TFontStyle::fsBold));
  EXPECT_TRUE(bold);
  Editor().Undo();
  EXPECT_EQ(PlainText(Editor()), u"");
}

TEST_F(EditorDragDropTest, APngFileFromAFileManagerBecomesAPicture) {
  Load("ab^");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(Fixture("tests/formats/fixtures/rtf/sources/picture.png"))});
  Widget.clearFocus();
  EXPECT_NE(Drop(data, CharPoint(0, 1)), Qt::IgnoreAction);
  ASSERT_EQ(Editor().ElementCount(), 3);
  const auto* picture = dynamic_cast<const TPictureElement*>(Editor().ElementAt(1));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Picture.Width(), 16);
  EXPECT_EQ(picture->Picture.Height(), 12);
  // The editor takes the focus (it gets it once its window is active).
  EXPECT_EQ(Widget.window()->focusWidget(), &Widget);
}

TEST_F(EditorDragDropTest, ABrowsersLinkBecomesAHyperlink) {
  Load("ab^");
  QMimeData data;
  data.setUrls({QUrl(QStringLiteral("https://example.org/a"))});
  data.setText(QStringLiteral("https://example.org/a"));
  Drop(data, CharPoint(0, 2));
  const TREElement* link = Editor().ElementAt(1);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->Text, u"https://example.org/a");
  EXPECT_EQ(link->Style().URL, u"https://example.org/a");
}

TEST_F(EditorDragDropTest, UnknownDataIsRefusedAndTheDropCaretLeavesWithTheDrag) {
  Load("ab^");
  QMimeData unknown;
  unknown.setData(QStringLiteral("application/x-unknown"), "x");
  EXPECT_EQ(Drop(unknown, CharPoint(0, 1)), Qt::IgnoreAction);
  QMimeData text;
  text.setText(QStringLiteral("x"));
  QDragEnterEvent enter(CharPoint(0, 1), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(View(), &enter);
  QDragMoveEvent move(CharPoint(0, 1), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(View(), &move);
  EXPECT_TRUE(move.isAccepted());
  EXPECT_EQ(move.dropAction(), Qt::CopyAction);
  EXPECT_EQ(Editor().DragCaret().Element, Editor().ElementAt(0));
  QDragLeaveEvent leave;
  QApplication::sendEvent(View(), &leave);
  EXPECT_EQ(Editor().DragCaret().Element, nullptr);
  EXPECT_EQ(PlainText(Editor()), u"ab");
}

// A press inside the selection and a move of 5 pixels start a drag; the
// test plays the drag loop by sending the drag's own MIME data back to the
// widget as Qt would.
TEST_F(EditorDragDropTest, TheSelectionIsDraggedAsTextRTFAndNativeStreamAndMovedWithinTheEditor) {
  Load("one |[{b}two]| three^");
  QStringList offered;
  Widget.PlayDrag = [&](QDrag& drag, Qt::DropActions actions) {
    offered = drag.mimeData()->formats();
    EXPECT_EQ(drag.mimeData()->text(), QStringLiteral("two"));
    EXPECT_TRUE(actions.testFlag(Qt::MoveAction) && actions.testFlag(Qt::CopyAction));
    EXPECT_TRUE(Editor().IsInternalDrag());
    return Drop(*drag.mimeData(), CharPoint(2, 5), Qt::NoModifier, actions);
  };
  const QPoint from = CharPoint(1, 1);
  QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, from + QPoint(5, 0), View()->mapToGlobal(from + QPoint(5, 0)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(View(), &move);
  ASSERT_EQ(Widget.Drags, 1);
  EXPECT_TRUE(offered.contains(QStringLiteral("text/plain")));
  EXPECT_TRUE(offered.contains(QStringLiteral("text/rtf")));
  EXPECT_TRUE(offered.contains(QLatin1String(mime::kNative)));
  EXPECT_EQ(PlainText(Editor()), u"one  thretwoe");
  EXPECT_EQ(Describe(*Editor().Caret().Element).rfind("{b}", 0), 0u) << "the moved run keeps its bold";
  EXPECT_FALSE(Editor().IsInternalDrag());
  Editor().Undo();
  EXPECT_EQ(PlainText(Editor()), u"one two three");
}

// Another program taking the drag, as a move or a copy, or nobody taking
// it: the editor never deletes what it dragged out.
TEST_F(EditorDragDropTest, ADragOutOrACancelledDragLeavesTheDocumentAsItWas) {
  for (const Qt::DropAction taken : {Qt::MoveAction, Qt::CopyAction, Qt::IgnoreAction}) {
    Load("one |[two]| three^");
    Widget.PlayDrag = [taken](QDrag&, Qt::DropActions) { return taken; };
    const QPoint from = CharPoint(1, 1);
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, from + QPoint(0, 5), View()->mapToGlobal(from + QPoint(0, 5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(View(), &move);
    EXPECT_EQ(PlainText(Editor()), u"one two three") << taken;
    EXPECT_FALSE(Editor().IsMouseDown());
    EXPECT_FALSE(Editor().Modified());
  }
  EXPECT_EQ(Widget.Drags, 3);
}

// The whole gesture as a user makes it: real button and pointer events
// through the X server, and Qt's own drag loop between press and release.
TEST_F(EditorDragDropTest, ARealPointerDragMovesTheSelection) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
  TXSession x;
  ASSERT_TRUE(x.Valid());
  Load("one |[{b}two]| three^");
  Widget.raise();
  QTest::qWait(200);
  const QPoint from = View()->mapToGlobal(CharPoint(1, 1));
  const QPoint to = View()->mapToGlobal(CharPoint(2, 5));
  x.MoveMouse(from.x(), from.y());
  QTest::qWait(100);
  x.Button(1, true);
  QTest::qWait(100);
  // The drag loop runs inside the move that starts it, so the rest of the
  // gesture comes from a timer, which fires in that loop too.
  const std::vector<QPoint> path = {from + QPoint(8, 0), from + QPoint(20, 4), to - QPoint(10, 0), to, to};
  size_t step = 0;
  bool released = false;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (step < path.size()) {
      x.MoveMouse(path[step].x(), path[step].y());
      ++step;
    } else if (!released) {
      x.Button(1, false);
      released = true;
    }
  });
  timer.start(80);
  EXPECT_TRUE(QTest::qWaitFor([&] { return released && Widget.Drags == 1 && !Editor().IsInternalDrag(); }, 5000));
  QTest::qWait(200);
  timer.stop();
  EXPECT_EQ(Widget.Drags, 1);
  EXPECT_EQ(PlainText(Editor()), u"one  thretwoe");
  EXPECT_EQ(Editor().DragCaret().Element, nullptr);
}

}  // namespace
}  // namespace kest::testing

// A real display when there is one, so that drags run as they do for users.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
