// The real program on the test display: its window, its controls seen on
// screen, a click on the button, closing and the exit code.
#include <gtest/gtest.h>

#include "support/XSession.h"

namespace kest::testing {
namespace {

constexpr uint32_t kFormColour = 0xF0F0F0;  // button face
constexpr uint32_t kFrameGrey = 0x808080;
constexpr uint32_t kPageWhite = 0xFFFFFF;
// Nothing listens here, so the web view gets its error page at once.
const std::map<std::string, std::string> kOfflineStartPage{{"KEST_START_PAGE", "https://127.0.0.1:47/"}};

class MainWindowProgram : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(X.Valid()) << "no X display"; }
  TXSession X;
};

TEST_F(MainWindowProgram, ShowsTheLayoutIgnoresTheButtonAndExitsWithZero) {
  TProgram program(KEST_EDITOR_PATH, kOfflineStartPage);
  ASSERT_TRUE(program.Started());
  const auto window = X.WaitForWindow("Form6", 60s);
  ASSERT_TRUE(window) << "no window titled Form6";
  EXPECT_EQ(X.Geometry(*window), TRect::FromBounds(0, 0, 911, 642));

  X.MoveMouse(600, 600);  // over the bare form, so no control shows a hover look
  // The editor at (32, 32, 353, 300): a grey one-pixel frame round a white page.
  ASSERT_TRUE(WaitUntil([&] { return X.Pixel(*window, 200, 180) == kPageWhite; }, 20s));
  for (const auto& [x, y] : {std::pair{32, 32}, {384, 32}, {32, 331}, {384, 331}, {200, 32}, {32, 200}})
    EXPECT_EQ(X.Pixel(*window, x, y), kFrameGrey) << x << "," << y;
  EXPECT_EQ(X.Pixel(*window, 33, 33), kPageWhite);
  EXPECT_EQ(X.Pixel(*window, 383, 330), kPageWhite);
  for (const auto& [x, y] : {std::pair{31, 31}, {385, 332}, {20, 500}, {900, 630}})
    EXPECT_EQ(X.Pixel(*window, x, y), kFormColour) << x << "," << y;
  // The web view at (432, 32, 425, 377) covers the form with its page.
  EXPECT_TRUE(WaitUntil([&] { return X.Pixel(*window, 440, 40) != kFormColour; }, 30s));
  EXPECT_EQ(X.Pixel(*window, 431, 40), kFormColour);
  EXPECT_EQ(X.Pixel(*window, 440, 410), kFormColour);

  // The button at (96, 384, 75, 25) looks pressed while held, and clicking it
  // changes nothing in the window outside the web view.
  const TRect button = TRect::FromBounds(96, 384, 75, 25);
  const TRect outsideWebView = TRect::FromBounds(0, 0, 420, 642);
  const TScreenshot before = X.Grab(*window, outsideWebView);
  X.MoveMouse(133, 396);
  Pause(500ms);  // let the hover look settle
  const TScreenshot hovered = X.Grab(*window, button);
  X.Button(1, true);
  EXPECT_TRUE(WaitUntil([&] { return X.Grab(*window, button) != hovered; }, 5s)) << "the button shows the press";
  X.Button(1, false);
  X.MoveMouse(600, 600);
  EXPECT_TRUE(WaitUntil([&] { return X.Grab(*window, outsideWebView) == before; }, 5s))
      << "after the click the window looks as before";

  X.RequestClose(*window);
  EXPECT_EQ(program.WaitForExit(30s), std::optional<int>(0));
}

TEST_F(MainWindowProgram, AStartUpErrorIsShownAndTheExitCodeIsStillZero) {
  TProgram program(KEST_EDITOR_PATH, {{"KEST_START_PAGE", "http://insecure.example/"}});
  ASSERT_TRUE(program.Started());
  const auto box = X.WaitForWindow("kest-editor", 60s);
  ASSERT_TRUE(box) << "no message box";
  EXPECT_FALSE(X.HasWindow("Form6"));
  X.RequestClose(*box);
  EXPECT_EQ(program.WaitForExit(30s), std::optional<int>(0));
}

}  // namespace
}  // namespace kest::testing
