// RTF throughput: writing a document as RTF and reading that RTF back (the
// reader alone, and inserting into an editor), in MB of RTF per second on a
// generated document of N characters or on any document file the editor
// reads (.rte, .txt, .rtf). One line per figure: median and 95th percentile
// of repeated runs and the peak memory.
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "editor/control/KestRichEditor.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/PlainText.h"
#include "editor/formats/rtf/Rtf.h"
#include "editor/formats/rtf/RtfReader.h"

namespace {

using namespace kest;
using namespace kest::bench;

bool LoadDocument(TKestRichEditor& editor, const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  TStreamResult read;
  if (ext == ".rtf") read = LoadFromRTFFile(editor, path);
  else if (ext == ".txt") read = LoadFromTextFile(editor, path);
  else read = LoadFromFile(editor, path);
  if (!read.Ok()) std::fprintf(stderr, "kest-rtf-bench: %s: %s\n", path.c_str(), read.Message.c_str());
  return read.Ok();
}

void Run(TKestRichEditor& editor, const std::string& name) {
  const int repeats = editor.ElementCount() > 100'000 ? 5 : 15;
  std::u16string rtf;
  const TTimings write = Time(repeats, [&] { rtf = ContentAsRTF(editor); });
  const std::string bytes = RTFStringToBytes(rtf);
  ReportThroughput("rtf_write", name, "rtf_bytes", bytes.size(), write);
  TRtfReadOptions options;
  options.DefaultFont = editor.Font;
  size_t elements = 0;
  ReportThroughput("rtf_read", name, "rtf_bytes", bytes.size(),
                   Time(repeats, [&] { elements = ReadRTF(bytes, options).Elements.size(); }));
  ReportThroughput("rtf_insert", name, "rtf_bytes", bytes.size(), Time(repeats, [&] {
                     TKestRichEditor target;
                     UseProgramFont(target);
                     (void)InsertRTFBytes(target, bytes);
                   }));
  if (elements == 0) std::fprintf(stderr, "kest-rtf-bench: %s read back empty\n", name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  return RunOnFileOrGenerated(argc, argv, {100'000, 1'000'000}, UseProgramFont, LoadDocument, Run);
}
