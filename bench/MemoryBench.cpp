// Memory per element: a document of 100,000 formatting runs and one of
// 100,000 list items read from HTML into the editor (as the converter and
// the program do), reported as the heap bytes in use per run or item, text
// and everything the editor keeps for them included.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchSupport.h"
#include "editor/control/KestRichEditor.h"
#include "editor/formats/html/HtmlReader.h"
#include "editor/platform/Utf.h"

using namespace kest;

namespace {

size_t HeapInUse() { return mallinfo2().uordblks; }

// Heap bytes the editor holds after reading html, per count.
double BytesPer(const std::string& html, int count) {
  const std::u16string text = FromUtf8(html);
  const size_t before = HeapInUse();
  auto editor = std::make_unique<TKestRichEditor>();
  bench::UseProgramFont(*editor);
  (void)ReadHTML(*editor, text);
  const size_t after = HeapInUse();
  return static_cast<double>(after - before) / count;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 100'000;
  // Runs of ten or eleven characters, every other one bold.
  std::string runs = "<html><body><p>";
  for (int i = 0; i < count / 2; ++i) runs += "<b>bold " + std::to_string(100000 + i) + "</b> plain " + std::to_string(i % 10) + " ";
  runs += "</p></body></html>";
  std::string items = "<html><body><ul>";
  for (int i = 0; i < count; ++i) items += "<li>item " + std::to_string(100000 + i) + "</li>";
  items += "</ul></body></html>";
  std::printf("name=bytes_per_run count=%d bytes=%.0f\n", count, BytesPer(runs, count));
  std::printf("name=bytes_per_list_item count=%d bytes=%.0f peak_rss_kb=%ld\n", count, BytesPer(items, count),
              bench::PeakRssKb());
  return 0;
}
