// HTML throughput: writing a document as HTML and reading that HTML back
// into an empty editor, in MB of UTF-8 HTML per second, on a generated
// document of N characters or on any document file the editor reads (.rte,
// .txt, .html). One line per figure: median and 95th percentile of repeated
// runs and the peak memory.
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "editor/control/KestRichEditor.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/PlainText.h"
#include "editor/formats/html/HtmlReader.h"
#include "editor/formats/html/HtmlWriter.h"
#include "editor/platform/Utf.h"

namespace {

using namespace kest;
using namespace kest::bench;

void SetUp(TKestRichEditor& editor) {
  UseProgramFont(editor);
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
  const TTimings write = Time(repeats, [&] { html = ContentAsHTML(editor); });
  const size_t bytes = ToUtf8(html).size();
  ReportThroughput("html_write", name, "html_bytes", bytes, write);
  int elements = 0;
  ReportThroughput("html_read", name, "html_bytes", bytes, Time(repeats, [&] {
                     TKestRichEditor target;
                     SetUp(target);
                     (void)ReadHTML(target, html);
                     elements = target.ElementCount();
                   }));
  if (elements == 0) std::fprintf(stderr, "kest-html-bench: %s read back empty\n", name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  return RunOnFileOrGenerated(argc, argv, {100'000, 1'000'000}, SetUp, LoadDocument, Run);
}
