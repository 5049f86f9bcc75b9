// Replays the committed fuzz corpus and the crash inputs the fuzzer found
// through the native stream reader, without needing clang.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/formats/NativeLoad.h"
#include "editor/formats/NativeStream.h"
#include "support/EngineDocument.h"
#include "KestTestPaths.h"

namespace kest::testing {
namespace {

TEST(CorpusReplayTest, EveryCorpusInputLoadsSavesAndReloads) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KEST_SOURCE_DIR "/fuzz/corpus/native")) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(entry.path().string(), bytes));
    TTestEditor editor;
    TByteStream stream(bytes);
    (void)LoadFromStream(editor, stream);
    std::string problem;
    EXPECT_TRUE(editor.Check(&problem)) << entry.path() << ": " << problem;
    TByteStream saved;
    SaveToStream(editor, saved);
    saved.SetPosition(0);
    TTestEditor again;
    EXPECT_TRUE(LoadFromStream(again, saved).Ok()) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace kest::testing
