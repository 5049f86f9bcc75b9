// The real program on the test display: text typed into the editor with real
// X key events appears in the editor's rectangle, and Ctrl+Z takes it away.
#include <gtest/gtest.h>

#include "support/XSession.h"

namespace kest::testing {
namespace {

const std::map<std::string, std::string> kOfflineStartPage{{"KEST_START_PAGE", "https://127.0.0.1:47/"}};
// The editor's page inside its one-pixel frame at (32, 32, 353, 300).
const TRect kEditorPage = TRect::FromBounds(33, 33, 351, 298);

// Pixels dark enough to be text (the page is white; the caret is at most
// two pixels wide and one line high).
int DarkPixels(const TScreenshot& shot) {
  int n = 0;
  for (const uint32_t p : shot.Pixels) {
    const int r = (p >> 16) & 0xFF;
    const int g = (p >> 8) & 0xFF;
    const int b = p & 0xFF;
    n += r + g + b < 3 * 0x80 ? 1 : 0;
  }
  return n;
}

TEST(EditorTypingProgram, TypedTextAppearsInTheEditorAndCtrlZTakesItAway) {
  TXSession x;
  ASSERT_TRUE(x.Valid()) << "no X display";
  TProgram program(KEST_EDITOR_PATH, kOfflineStartPage);
  ASSERT_TRUE(program.Started());
  const auto window = x.WaitForWindow("Form6", 60s);
  ASSERT_TRUE(window) << "no window titled Form6";
  ASSERT_TRUE(WaitUntil([&] { return x.Pixel(*window, 200, 180) == 0xFFFFFF; }, 20s));
  const TRect frame = x.Geometry(*window);

  // A click on the page gives the editor the focus.
  x.Click(frame.Left + 200, frame.Top + 100);
  Pause(300ms);
  const int empty = DarkPixels(x.Grab(*window, kEditorPage));
  EXPECT_LT(empty, 60) << "only the caret is dark on the empty page";

  x.TypeText("Hello World");
  EXPECT_TRUE(WaitUntil([&] { return DarkPixels(x.Grab(*window, kEditorPage)) > empty + 150; }, 10s))
      << "the typed text shows";

  // Typing is undone a word at a time: two presses take both words away.
  for (int i = 0; i < 2; ++i) {
    x.Key("Control_L", true);
    x.TapKey("z");
    x.Key("Control_L", false);
  }
  EXPECT_TRUE(WaitUntil([&] { return DarkPixels(x.Grab(*window, kEditorPage)) < 60; }, 10s))
      << "after Ctrl+Z for each word the page is empty again";

  x.RequestClose(*window);
  EXPECT_EQ(program.WaitForExit(30s), std::optional<int>(0));
}

}  // namespace
}  // namespace kest::testing
