/*
 * Sends synthetic key events to the editor widget and times each together with its repaint.
 * ShowExposed has to run first, because a repaint only reaches an exposed window. MeasureTyping
 * then sends one untimed key and times the rest through TypeAndPaint, whose place in the typed
 * text is static and so carries on from one widget to the next.
 */
#include "WidgetTyping.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include "editor/control/qt/KestRichEditorWidget.h"

namespace kest::bench {

void ShowExposed(TKestRichEditorWidget& widget, int width, int height) {
  widget.resize(width, height);
  widget.show();
  widget.setFocus();
  // The wait ends after 100 rounds, so a window that is never exposed cannot hang the run.
  for (int i = 0; i < 100 && !(widget.windowHandle() != nullptr && widget.windowHandle()->isExposed()); ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void TypeAndPaint(TKestRichEditorWidget& widget) {
  static const char kTyped[] = "the quick brown fox jumps over a lazy dog ";
  static size_t next = 0;
  // sizeof counts the terminating zero; the minus one keeps it from being typed, and after the
  // final space the text starts again at 't'.
  const char c = kTyped[next++ % (sizeof kTyped - 1)];
  const auto key = c == ' ' ? Qt::Key_Space : static_cast<Qt::Key>(Qt::Key_A + (c - 'a'));
  const QString text(QChar::fromLatin1(c));
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&widget, &release);
  widget.viewport()->repaint();
}

TTimings MeasureTyping(TKestRichEditorWidget& widget, int repeats) {
  TypeAndPaint(widget);
  return Time(repeats, [&] { TypeAndPaint(widget); });
}

}  // namespace kest::bench
