/*
 * Times a piece of work several times, sorts the durations and prints one line of figures from
 * them. Time fills a TTimings, whose percentiles are plain index lookups into the sorted list, and
 * the two report functions print those with the process's peak memory. RunOnFileOrGenerated is the
 * driver: it prepares an editor, fills it from a file or the generator, and hands it to the
 * benchmark's own run function.
 */
#include "BenchSupport.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "GeneratedDocument.h"
#include "editor/control/KestRichEditor.h"

namespace kest::bench {

// Needs at least one sample. Of 15 it takes index 7, the true middle; of an even count, the upper
// of the two middle ones.
double TTimings::Median() const { return Ms[Ms.size() / 2]; }

// With 200 samples this is index 190; with 15 it is 15 * 95 / 100 = 14, the last one, so P95 then
// equals the maximum.
double TTimings::P95() const { return Ms[std::min(Ms.size() - 1, Ms.size() * 95 / 100)]; }

TTimings Time(int repeats, const std::function<void()>& work) {
  TTimings timings;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    timings.Ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  // Median, P95 and Max all rely on this order; the order of the runs is lost.
  std::sort(timings.Ms.begin(), timings.Ms.end());
  return timings;
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives this in kilobytes. It is the high-water mark of the whole process and never falls,
  // so later figures include earlier work.
  return usage.ru_maxrss;
}

void ReportLatency(const char* name, size_t characters, const TTimings& timings) {
  std::printf("name=%s chars=%zu median_ms=%.2f p95_ms=%.2f max_ms=%.2f peak_rss_kb=%ld\n", name, characters,
              timings.Median(), timings.P95(), timings.Max(), PeakRssKb());
  std::fflush(stdout);
}

void ReportThroughput(const char* name, const std::string& document, const char* bytesLabel, size_t bytes,
                      const TTimings& timings) {
  const double mb = static_cast<double>(bytes) / 1e6;
  // Megabytes times 1000 over milliseconds gives MB per second: 2,000,000 bytes in 50 ms is 2 *
  // 1000 / 50 = 40.
  std::printf("name=%s document=%s %s=%zu median_ms=%.2f p95_ms=%.2f median_mb_s=%.2f p95_mb_s=%.2f peak_rss_kb=%ld\n",
              name, document.c_str(), bytesLabel, bytes, timings.Median(), timings.P95(), mb * 1e3 / timings.Median(),
              mb * 1e3 / timings.P95(), PeakRssKb());
  std::fflush(stdout);
}

void UseProgramFont(TKestRichEditor& editor) {
  editor.Font.Name = u"Segoe UI";
  editor.Font.SetSize(11);
  editor.Font.Color = clBlack;
  editor.Color = clWhite;
}

int RunOnFileOrGenerated(int argc, char** argv, const std::vector<size_t>& defaultSizes,
                         const std::function<void(TKestRichEditor&)>& prepare,
                         const std::function<bool(TKestRichEditor&, const std::string& path)>& load,
                         const std::function<void(TKestRichEditor&, const std::string& name)>& run) {
  const bool numeric =
      argc > 1 && std::all_of(argv[1], argv[1] + std::strlen(argv[1]), [](char c) { return c >= '0' && c <= '9'; });
  if (argc > 1 && !numeric) {
    TKestRichEditor editor;
    prepare(editor);
    if (!load(editor, argv[1])) return 1;
    run(editor, std::filesystem::path(argv[1]).filename().string());
    return 0;
  }
  std::vector<size_t> sizes = defaultSizes;
  if (argc > 1) sizes = {static_cast<size_t>(std::strtoul(argv[1], nullptr, 10))};
  for (const size_t characters : sizes) {
    // A new editor for each size, so no document carries over into the next figure.
    TKestRichEditor editor;
    prepare(editor);
    GenerateDocument(editor, characters);
    run(editor, "generated-" + std::to_string(characters));
  }
  return 0;
}

}  // namespace kest::bench
