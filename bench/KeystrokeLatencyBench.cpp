// Keystroke-to-painted latency: one character typed through the editor
// widget's key event path and the paint that shows it, at the end and in the
// middle of generated documents of 10 k, 100 k and 1 M characters. One line
// per figure with the median and 95th percentile and the peak memory.
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "GeneratedDocument.h"
#include "editor/control/qt/KestRichEditorWidget.h"

namespace {

struct TFigure {
  double Median;
  double P95;
};

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// One keystroke as the window system delivers it, then the synchronous paint.
void TypeAndPaint(kest::TKestRichEditorWidget& widget) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  QApplication::sendEvent(&widget, &release);
  widget.viewport()->repaint();
}

TFigure MeasureTyping(kest::TKestRichEditorWidget& widget, int repeats) {
  // The first character of a typing run also takes the undo snapshot; the
  // figures are for the characters that follow it.
  TypeAndPaint(widget);
  std::vector<double> ms;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    TypeAndPaint(widget);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

void Report(const char* name, size_t characters, const TFigure& figure) {
  std::printf("name=%s chars=%zu median_ms=%.2f p95_ms=%.2f peak_rss_kb=%ld\n", name, characters, figure.Median,
              figure.P95, PeakRssKb());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::vector<size_t> sizes{10'000, 100'000, 1'000'000};
  if (argc > 1) sizes = {static_cast<size_t>(std::strtoul(argv[1], nullptr, 10))};
  for (const size_t characters : sizes) {
    const int repeats = characters >= 1'000'000 ? 20 : 60;
    for (const bool middle : {false, true}) {
      kest::TKestRichEditorWidget widget;
      widget.resize(800, 600);
      widget.show();
      widget.setFocus();
      // Paint only reaches a window the platform has exposed.
      for (int i = 0; i < 100 && !(widget.windowHandle() != nullptr && widget.windowHandle()->isExposed()); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
      kest::TKestRichEditor& editor = widget.Editor();
      kest::bench::GenerateDocument(editor, characters);
      editor.UpdateSize();
      if (middle) editor.SetCaret(editor.CharPosition(nullptr, 0) / 2);
      else editor.SetCaret(kest::TCaretPos::cpEndDoc);
      editor.CaretToSelection();
      editor.ScrollToCaret();
      widget.viewport()->repaint();
      if (editor.Buffer() == nullptr) {
        std::fprintf(stderr, "the editor was not painted\n");
        return 1;
      }
      const int before = editor.CharPosition(nullptr, 0);
      const TFigure figure = MeasureTyping(widget, repeats);
      // Every keystroke must have gone in, or the figure measures nothing.
      if (editor.CharPosition(nullptr, 0) != before + repeats + 1) {
        std::fprintf(stderr, "keystrokes were not typed (%d -> %d)\n", before, editor.CharPosition(nullptr, 0));
        return 1;
      }
      Report(middle ? "keystroke_middle" : "keystroke_end", characters, figure);
    }
  }
  return 0;
}
