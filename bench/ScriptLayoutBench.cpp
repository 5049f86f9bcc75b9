// A Chinese document beside QTextDocument in one process: the full layout
// of N characters at the anchor's width, and typing Chinese at its end with
// the synchronous repaint after each key. Prints one line with our figures,
// Qt's and their ratios:
//   kest-script-bench [--chars N]        (default 1000000)
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTextEdit>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BenchSupport.h"
#include "WidgetTyping.h"
#include "editor/control/qt/KestRichEditorWidget.h"

namespace {

using namespace kest;
using namespace kest::bench;

constexpr int kRepeats = 3;
constexpr int kKeys = 200;
constexpr int kWidth = 353;

// Paragraphs of about 300 characters made of a few fixed sentences.
std::u16string ChineseText(size_t chars) {
  const std::u16string sentences[] = {
      u"我们的编辑器可以处理很长的中文段落，而且每一行都在窗口的边缘换行。",
      u"文字处理程序需要快速地排版大量的文本，用户才不会感到等待。",
      u"这一段文字重复出现，用来测量排版和输入的速度。",
  };
  std::u16string text;
  text.reserve(chars + 64);
  size_t paragraph = 0;
  for (size_t i = 0; text.size() < chars; ++i) {
    const std::u16string& s = sentences[i % 3];
    text += s;
    paragraph += s.size();
    if (paragraph > 300) {
      text += u'\n';
      paragraph = 0;
    }
  }
  text.resize(chars);
  return text;
}

QString Keys() { return QString::fromUtf8("中文输入测试每个字都要重新排版和绘制"); }

TTimings TypeInto(QWidget& target, QWidget& painted) {
  const QString keys = Keys();
  int i = 0;
  return Time(kKeys, [&] {
    // A key that types a character no key code names, as an input method
    // delivers Chinese.
    const QString character = keys.mid(i++ % keys.size(), 1);
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
    QApplication::sendEvent(&target, &press);
    QApplication::sendEvent(&target, &release);
    painted.repaint();
    QApplication::processEvents();
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  size_t chars = 1000000;
  if (argc == 3 && std::strcmp(argv[1], "--chars") == 0) chars = std::strtoul(argv[2], nullptr, 10);
  const std::u16string text = ChineseText(chars);
  const QString qtext = QString::fromStdU16String(text);

  // Ours: the widget at the anchor's width, its full layout, then typing.
  TKestRichEditorWidget widget;
  ShowExposed(widget, kWidth, 300);
  TKestRichEditor& editor = widget.Editor();
  editor.Font.Name = u"DejaVu Sans";
  editor.Font.SetSize(10);
  (void)editor.InsertMultiLineText(text);
  editor.UpdateSize();
  widget.viewport()->repaint();
  const TTimings ourLayout = Time(kRepeats, [&] {
    editor.InvalidateLayout();
    editor.CalcContentSize(false, 0);
  });
  editor.SetCaret(TCaretPos::cpEndDoc);
  editor.CaretToSelection();
  editor.ScrollToCaret();
  widget.viewport()->repaint();
  const int before = editor.CharPosition(nullptr, 0);
  const TTimings ourTyping = TypeInto(widget, *widget.viewport());
  // Figures that measure nothing are not printed.
  if (editor.CharPosition(nullptr, 0) != before + kKeys) {
    std::fprintf(stderr, "kest-script-bench: the keys did not all reach our editor\n");
    return 2;
  }

  // Qt: the same text in a QTextDocument at the same width and font.
  QTextEdit edit;
  edit.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  edit.setPlainText(qtext);
  QTextDocument& document = *edit.document();
  bool narrow = false;
  const TTimings qtLayout = Time(kRepeats, [&] {
    // A width change lays every paragraph out again.
    narrow = !narrow;
    document.setTextWidth(narrow ? kWidth - 1 : kWidth);
    (void)document.documentLayout()->documentSize();
  });
  edit.resize(kWidth, 300);
  edit.show();
  (void)QTest::qWaitForWindowExposed(&edit);
  edit.moveCursor(QTextCursor::End);
  edit.ensureCursorVisible();
  edit.viewport()->repaint();
  const int qtBefore = document.characterCount();
  const TTimings qtTyping = TypeInto(edit, *edit.viewport());
  if (document.characterCount() != qtBefore + kKeys) {
    std::fprintf(stderr, "kest-script-bench: the keys did not all reach QTextEdit\n");
    return 2;
  }

  std::printf(
      "chinese N=%zu kest_layout_ms=%.1f qt_layout_ms=%.1f layout_ratio=%.2f kest_type_p50_ms=%.3f "
      "qt_type_p50_ms=%.3f type_ratio=%.2f kest_type_max_ms=%.2f qt_type_max_ms=%.2f\n",
      chars, ourLayout.Median(), qtLayout.Median(), ourLayout.Median() / qtLayout.Median(), ourTyping.Median(),
      qtTyping.Median(), ourTyping.Median() / qtTyping.Median(), ourTyping.Max(), qtTyping.Max());
  return 0;
}
