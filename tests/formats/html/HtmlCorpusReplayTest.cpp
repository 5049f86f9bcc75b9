// Replays the committed HTML fuzz corpus and the crash inputs the fuzzer
// found through the reader and the writer, without needing clang.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/formats/NativeLoad.h"
#include "editor/formats/html/HtmlReader.h"
#include "editor/formats/html/HtmlWriter.h"
#include "editor/platform/Utf.h"
#include "support/EngineDocument.h"
#include "KestTestPaths.h"

namespace kest::testing {
namespace {

// Success here means that both reads report Ok and both documents pass their consistency check.
// What an input turns into isn't compared.
TEST(HtmlCorpusReplayTest, EveryCorpusInputReadsWritesAndReadsBack) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KEST_SOURCE_DIR "/fuzz/corpus/html")) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(entry.path().string(), bytes));
    const std::u16string html = FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    TTestEditor editor;
    LoadDocument(editor, "<start>|<bullet>|abc|\n|<bullet>|def|<end>|xyz");
    // The starting document has eight elements, so the input's size picks one of them by
    // remainder: 17 bytes puts the caret in element 1. Inputs thus land in and around the list,
    // and the same file lands in the same place on each run.
    editor.Caret().MoveTo(editor.ElementAt(static_cast<int>(bytes.size() % 8)), 1);
    EXPECT_TRUE(ReadHTML(editor, html).Ok()) << entry.path();
    std::string problem;
    EXPECT_TRUE(editor.Check(&problem)) << entry.path() << ": " << problem;
    editor.HTMLImages = THTMLImageGeneration::igInline;
    TTestEditor again;
    EXPECT_TRUE(ReadHTML(again, ContentAsHTML(editor)).Ok()) << entry.path();
    EXPECT_TRUE(again.Check(&problem)) << entry.path() << ": " << problem;
    ++files;
  }
  // Without this, an empty corpus folder would pass with nothing tested.
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace kest::testing
