// Keystroke-to-painted latency: one character typed through the editor
// widget's key event path and the paint that shows it, at the end and in the
// middle of generated documents of 10 k, 100 k and 1 M characters. One line
// per figure with the median and 95th percentile and the peak memory.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchSupport.h"
#include "GeneratedDocument.h"
#include "WidgetTyping.h"
#include "editor/control/qt/KestRichEditorWidget.h"

using namespace kest::bench;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::vector<size_t> sizes{10'000, 100'000, 1'000'000};
  if (argc > 1) sizes = {static_cast<size_t>(std::strtoul(argv[1], nullptr, 10))};
  for (const size_t characters : sizes) {
    const int repeats = 200;
    for (const bool middle : {false, true}) {
      kest::TKestRichEditorWidget widget;
      ShowExposed(widget, 800, 600);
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
      const TTimings timings = MeasureTyping(widget, repeats);
      // Every keystroke must have gone in, or the figure measures nothing.
      if (editor.CharPosition(nullptr, 0) != before + repeats + 1) {
        std::fprintf(stderr, "keystrokes were not typed (%d -> %d)\n", before, editor.CharPosition(nullptr, 0));
        return 1;
      }
      ReportLatency(middle ? "keystroke_middle" : "keystroke_end", characters, timings);
    }
  }
  return 0;
}
