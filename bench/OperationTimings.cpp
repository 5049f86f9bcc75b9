/*
 * Drives a real RichTextEdit with synthetic key, mouse and wheel events and direct calls, and
 * returns the timings as text. After loading and showing the widget it types some keys untimed in
 * the middle of the document, then walks a table of operations. Each operation starts with a fresh
 * clipboard and the caret back in the middle, but all share one document, so edits made by earlier
 * entries stay in the text that later ones work on. The OPS environment variable chooses which
 * entries run.
 */
#include "OperationTimings.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "kest/RichTextEdit.h"

namespace kest::bench {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One row of the table: the name used in the figures, the timed action, and how often it is
// repeated. An empty Prepare means there is nothing to do before a press.
struct TOperation {
  const char* Name;
  std::function<void()> Run;
  int Presses;
  // Untimed, before each press.
  std::function<void()> Prepare = {};
};

}  // namespace

std::string MeasureOperations(const QString& html, int keys) {
  RichTextEdit edit;
  edit.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  edit.setHtml(html);
  edit.resize(353, 300);
  edit.show();
  edit.setFocus();
  (void)QTest::qWaitForWindowExposed(&edit);
  auto* area = edit.findChild<QAbstractScrollArea*>();
  // Shaped like the other figures, so the caller can append it to its line in the same way.
  if (area == nullptr) return " ops_error=no_view";
  // Key events go to the view (the editor's focus widget), mouse events to
  // its viewport, as the window system delivers them.
  QWidget* view = area;
  QWidget* viewport = area->viewport();
  viewport->repaint();
  // Handles the events left over from showing the widget, so they are not charged to a later
  // measurement.
  QApplication::processEvents();

  // Taken once from the loaded text. Later typing, deleting and pasting do not move it, so every
  // operation starts from the same character position.
  const int middle = static_cast<int>(edit.toPlainText().size()) / 2;
  const auto placeCaret = [&] {
    edit.setCursorPosition(middle);
    viewport->repaint();
    QApplication::processEvents();
  };
  placeCaret();
  static const char kTyped[] = "the quick brown fox jumps over a lazy dog ";
  for (int i = 0; i < keys; ++i) {
    // The modulus leaves out the terminating null; the text ends in a space, so repeats join as
    // separate words.
    const char c = kTyped[i % (sizeof kTyped - 1)];
    QTest::keyClick(view, c);
    viewport->repaint();
    QApplication::processEvents();
  }

  // The returned closure holds its own copies of the view pointer, key and modifiers, so it stays
  // valid in the table after this call returns.
  const auto key = [view](Qt::Key k, Qt::KeyboardModifiers m = {}) {
    return [view, k, m] { QTest::keyClick(view, k, m); };
  };
  const std::vector<TOperation> operations = {
      {"right", key(Qt::Key_Right), 8},
      {"left", key(Qt::Key_Left), 8},
      {"shift_right", key(Qt::Key_Right, Qt::ShiftModifier), 8},
      {"ctrl_right", key(Qt::Key_Right, Qt::ControlModifier), 8},
      {"home", key(Qt::Key_Home), 8},
      {"end", key(Qt::Key_End), 8},
      {"up", key(Qt::Key_Up), 8},
      {"down", key(Qt::Key_Down), 8},
      {"page_up", key(Qt::Key_PageUp), 8},
      {"page_down", key(Qt::Key_PageDown), 8},
      {"backspace", key(Qt::Key_Backspace), 8},
      {"delete", key(Qt::Key_Delete), 8},
      {"enter", key(Qt::Key_Return), 8},
      {"ctrl_home", key(Qt::Key_Home, Qt::ControlModifier), 4},
      {"ctrl_end", key(Qt::Key_End, Qt::ControlModifier), 4},
      {"click", [viewport] { QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(100, 40)); }, 8},
      {"shift_click",
       [viewport] { QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, QPoint(200, 120)); }, 8},
      {"double_click", [viewport] { QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(60, 60)); }, 8},
      {"wheel",
       [viewport] {
         // An angle delta of -120 is one notch of an ordinary wheel, towards the end of the
         // document.
         QWheelEvent e(QPointF(100, 100), viewport->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                       Qt::NoButton, {}, Qt::NoScrollPhase, false);
         QApplication::sendEvent(viewport, &e);
       },
       8},
      {"find_next", [&edit] { edit.find(QStringLiteral("lazy")); }, 8},
      {"select_all_copy",
       [&edit] {
         // Copying replaces the clipboard with the whole document; the loop below sets it again
         // before the next operation, so paste_2k does not paste that.
         edit.selectAll();
         edit.copy();
       },
       4},
      {"paste_2k", [&edit] { edit.paste(); }, 4},
      // Beyond the anchor's list: the first character typed after Ctrl+End.
      {"type_after_ctrl_end", [view] { QTest::keyClick(view, 'x'); }, 4,
       [view, viewport] {
         // Each press leaves the caret after the typed x, so the jump is repeated to make every
         // sample a first key after Ctrl+End.
         QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
         viewport->repaint();
         QApplication::processEvents();
       }},
  };
  const QString paragraph = QStringLiteral("The quick brown fox jumps over the lazy dog again and again. ");
  // OPS=1 times every operation; OPS=find_next,paste_2k only those (for profiling).
  const QStringList only = qEnvironmentVariable("OPS").split(QLatin1Char(','));
  // When OPS is unset, the split yields one empty name; that counts as profiling but matches no
  // operation, so nothing is timed and the result is empty.
  const bool profiling = only != QStringList{QStringLiteral("1")};
  std::string out;
  for (const TOperation& operation : operations) {
    if (profiling && !only.contains(QLatin1String(operation.Name))) continue;
    // Named alone, an operation runs 25 times as often so that it
    // dominates a profile.
    const int presses = profiling ? operation.Presses * 25 : operation.Presses;
    // The paragraph has 61 characters, so 40 copies make 2440, the text that paste_2k inserts.
    QApplication::clipboard()->setText(paragraph.repeated(40));
    placeCaret();
    double total = 0;
    double slowest = 0;
    for (int i = 0; i < presses; ++i) {
      if (operation.Prepare) operation.Prepare();
      const auto start = Clock::now();
      operation.Run();
      // Repaints at once instead of queueing an update, so the painting falls inside the measured
      // time.
      viewport->repaint();
      QApplication::processEvents();
      const double ms = MsSince(start);
      total += ms;
      slowest = std::max(slowest, ms);
    }
    char figure[128];
    // The buffer holds the longest name twice with its figures; a longer line would be cut short,
    // not written past the end.
    std::snprintf(figure, sizeof figure, " op_%s_ms=%.3f op_%s_max=%.3f", operation.Name,
                  total / presses, operation.Name, slowest);
    out += figure;
  }
  return out;
}

}  // namespace kest::bench
