// Layout and paint benchmark: documents of 10 k, 100 k and 1 M characters in
// the real editor widget (offscreen); one line per figure with the median
// and 95th percentile of repeated runs and the peak memory.
#include <QApplication>
#include <QPixmap>

#include <cstdlib>
#include <vector>

#include "BenchSupport.h"
#include "GeneratedDocument.h"
#include "editor/control/qt/KestRichEditorWidget.h"

using namespace kest::bench;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::vector<size_t> sizes{10'000, 100'000, 1'000'000};
  if (argc > 1) sizes = {static_cast<size_t>(std::strtoul(argv[1], nullptr, 10))};
  for (const size_t characters : sizes) {
    kest::TKestRichEditorWidget widget;
    widget.resize(800, 600);
    widget.show();
    kest::TKestRichEditor& editor = widget.Editor();
    kest::bench::GenerateDocument(editor, characters);
    const int repeats = characters >= 1'000'000 ? 5 : 15;
    ReportLatency("layout_full_pass", characters, Time(repeats, [&] {
      editor.InvalidateLayout();
      editor.CalcContentSize(false, 0);
    }));
    editor.UpdateSize();
    editor.ScrollToTop();
    ReportLatency("paint_top", characters, Time(repeats, [&] { widget.viewport()->grab(); }));
    editor.ScrollToBottom();
    ReportLatency("paint_end", characters, Time(repeats, [&] { widget.viewport()->grab(); }));
  }
  return 0;
}
