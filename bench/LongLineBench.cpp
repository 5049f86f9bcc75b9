// One long line: words without a paragraph break of 256 KiB, 1 MiB and
// 4 MiB, pasted into the editor widget from the clipboard and painted, then
// typed at the end. Each figure should grow in proportion to the line (or
// not at all, for a keystroke); one line per figure as the other benchmarks.
#include <QApplication>
#include <QClipboard>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "WidgetTyping.h"
#include "editor/control/qt/KestRichEditorWidget.h"

using namespace kest::bench;

namespace {

// Words of 2 to 11 letters separated by single spaces, from a fixed seed.
QString LongLine(size_t characters) {
  QString line;
  line.reserve(static_cast<qsizetype>(characters));
  unsigned seed = 12345;
  while (static_cast<size_t>(line.size()) < characters) {
    seed = seed * 1103515245u + 12345u;
    const int length = 2 + static_cast<int>((seed >> 16) % 10);
    for (int i = 0; i < length; ++i) line += QChar(u'a' + static_cast<char16_t>((seed >> (i % 16)) % 26));
    line += u' ';
  }
  line.truncate(static_cast<qsizetype>(characters));
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::vector<size_t> sizes{256 * 1024, 1024 * 1024, 4 * 1024 * 1024};
  if (argc > 1) sizes = {static_cast<size_t>(std::strtoul(argv[1], nullptr, 10))};
  for (const size_t characters : sizes) {
    kest::TKestRichEditorWidget widget;
    ShowExposed(widget, 353, 300);
    UseProgramFont(widget.Editor());
    QApplication::clipboard()->setText(LongLine(characters));
    const TTimings paste = Time(1, [&] {
      widget.Editor().PasteFromClipboard();
      widget.viewport()->repaint();
    });
    if (widget.Editor().CharPosition(nullptr, 0) < static_cast<int>(characters) - 1) {
      std::fprintf(stderr, "the line was not pasted\n");
      return 1;
    }
    ReportLatency("paste_long_line", characters, paste);
    ReportLatency("type_long_line_end", characters, MeasureTyping(widget, 50));
  }
  return 0;
}
