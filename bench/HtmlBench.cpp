// HTML throughput: writing a document as HTML and reading that HTML back
// into an empty editor, in MB of UTF-8 HTML per second, on a generated
// document of N characters or on any document file the editor reads (.rte,
// .txt, .html). One line per figure: median and 95th percentile of repeated
// runs and the peak memory.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GeneratedDocument.h"
#include "editor/control/KestRichEditor.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/PlainText.h"
#include "editor/formats/html/HtmlReader.h"
#include "editor/formats/html/HtmlWriter.h"
#include "editor/platform/Utf.h"

namespace {

using namespace kest;

std::vector<double> Times(int repeats, const std::function<void()>& work) {
  std::vector<double> seconds;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds;
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void Report(const char* name, const std::string& document, size_t bytes, const std::vector<double>& seconds) {
  const double median = seconds[seconds.size() / 2];
  const double p95 = seconds[std::min(seconds.size() - 1, seconds.size() * 95 / 100)];
  const double mb = static_cast<double>(bytes) / 1e6;
  std::printf(
      "name=%s document=%s html_bytes=%zu median_ms=%.2f p95_ms=%.2f median_mb_s=%.2f p95_mb_s=%.2f peak_rss_kb=%ld\n",
      name, document.c_str(), bytes, median * 1e3, p95 * 1e3, mb / median, mb / p95, PeakRssKb());
}

void SetUp(TKestRichEditor& editor) {
  editor.Font.Name = u"Segoe UI";
  editor.Font.SetSize(11);
  editor.Font.Color = clBlack;
  editor.Color = clWhite;
  editor.HTMLImages = THTMLImageGeneration::igInline;
}

bool LoadDocument(TKestRichEditor& editor, const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  TStreamResult read;
  if (ext == ".html" || ext == ".htm") read = LoadFromHTMLFile(editor, path);
  else if (ext == ".txt") read = LoadFromTextFile(editor, path);
  else read = LoadFromFile(editor, path);
  if (!read.Ok()) std::fprintf(stderr, "kest-html-bench: %s: %s\n", path.c_str(), read.Message.c_str());
  return read.Ok();
}

void Run(TKestRichEditor& editor, const std::string& name) {
  const int repeats = editor.ElementCount() > 100'000 ? 5 : 15;
  std::u16string html;
  const auto write = Times(repeats, [&] { html = ContentAsHTML(editor); });
  const size_t bytes = ToUtf8(html).size();
  Report("html_write", name, bytes, write);
  int elements = 0;
  Report("html_read", name, bytes, Times(repeats, [&] {
           TKestRichEditor target;
           SetUp(target);
           (void)ReadHTML(target, html);
           elements = target.ElementCount();
         }));
  if (elements == 0) std::fprintf(stderr, "kest-html-bench: %s read back empty\n", name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && !std::all_of(argv[1], argv[1] + std::strlen(argv[1]), [](char c) { return c >= '0' && c <= '9'; })) {
    TKestRichEditor editor;
    SetUp(editor);
    if (!LoadDocument(editor, argv[1])) return 1;
    Run(editor, std::filesystem::path(argv[1]).filename().string());
    return 0;
  }
  std::vector<size_t> sizes{100'000, 1'000'000};
  if (argc > 1) sizes = {static_cast<size_t>(std::strtoul(argv[1], nullptr, 10))};
  for (const size_t characters : sizes) {
    TKestRichEditor editor;
    SetUp(editor);
    bench::GenerateDocument(editor, characters);
    Run(editor, "generated-" + std::to_string(characters));
  }
  return 0;
}
