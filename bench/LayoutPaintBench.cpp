// Layout and paint benchmark: documents of 10 k, 100 k and 1 M characters in
// the real editor widget (offscreen); one line per figure with the median
// and 95th percentile of repeated runs and the peak memory.
#include <QApplication>
#include <QPixmap>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "GeneratedDocument.h"
#include "editor/control/qt/KestRichEditorWidget.h"

namespace {

struct TFigure {
  double Median;
  double P95;
};

TFigure Measure(int repeats, const std::function<void()>& work) {
  std::vector<double> ms;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void Report(const char* name, size_t characters, const TFigure& figure) {
  std::printf("name=%s chars=%zu median_ms=%.2f p95_ms=%.2f peak_rss_kb=%ld\n", name, characters, figure.Median,
              figure.P95, PeakRssKb());
}

}  // namespace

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
    Report("layout_full_pass", characters, Measure(repeats, [&] { editor.CalcContentSize(false, 0); }));
    editor.UpdateSize();
    editor.ScrollToTop();
    Report("paint_top", characters, Measure(repeats, [&] { widget.viewport()->grab(); }));
    editor.ScrollToBottom();
    Report("paint_end", characters, Measure(repeats, [&] { widget.viewport()->grab(); }));
  }
  return 0;
}
