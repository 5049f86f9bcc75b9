// What every benchmark shares: timing repeated runs, the peak memory, the
// one-line reports, and the choice between a document file named on the
// command line and generated documents of given sizes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kest {
class TKestRichEditor;
}

namespace kest::bench {

// Sorted durations of repeated runs in milliseconds.
struct TTimings {
  std::vector<double> Ms;
  [[nodiscard]] double Median() const;
  [[nodiscard]] double P95() const;
  [[nodiscard]] double Max() const { return Ms.back(); }
};

TTimings Time(int repeats, const std::function<void()>& work);
long PeakRssKb();

// "name=... chars=... median_ms=... p95_ms=... max_ms=... peak_rss_kb=..."
void ReportLatency(const char* name, size_t characters, const TTimings& timings);
// Throughput in MB of the format's bytes per second; the median time gives
// the median rate, the 95th percentile time the slow rate.
void ReportThroughput(const char* name, const std::string& document, const char* bytesLabel, size_t bytes,
                      const TTimings& timings);

// The program's editor font on a white page.
void UseProgramFont(TKestRichEditor& editor);

// With a non-numeric first argument, loads that file (load reports its own
// errors and answers false) and runs once on it; otherwise generates a
// document for every size (the argument, or the defaults) and runs on each.
// The editor comes from prepare; the result is main's exit code.
int RunOnFileOrGenerated(int argc, char** argv, const std::vector<size_t>& defaultSizes,
                         const std::function<void(TKestRichEditor&)>& prepare,
                         const std::function<bool(TKestRichEditor&, const std::string& path)>& load,
                         const std::function<void(TKestRichEditor&, const std::string& name)>& run);

}  // namespace kest::bench
