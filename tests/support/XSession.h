// Drives a real program on the X display the tests run on: starts it, finds
// its windows by title, reads pixels, sends real mouse and key events through
// the XTEST extension, and asks windows to close as a window manager would.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <time.h>

#include "editor/platform/Geometry.h"

using Display = struct _XDisplay;
using XWindow = unsigned long;

namespace kest::testing {

using namespace std::chrono_literals;

// A rectangle of pixels as 0xRRGGBB values, row by row.
struct TScreenshot {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
  // 0 outside the grabbed area (a grab of an unmapped window is empty).
  [[nodiscard]] uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return 0;
    return Pixels[static_cast<size_t>(y) * Width + x];
  }
  bool operator==(const TScreenshot&) const = default;
};

class TXSession {
 public:
  TXSession();  // opens $DISPLAY; Valid() tells whether that worked
  ~TXSession();
  TXSession(const TXSession&) = delete;
  TXSession& operator=(const TXSession&) = delete;

  [[nodiscard]] bool Valid() const noexcept { return FDisplay != nullptr; }

  // The first viewable top-level window with this title, waiting up to timeout.
  std::optional<XWindow> WaitForWindow(const std::string& title, std::chrono::milliseconds timeout);
  [[nodiscard]] bool HasWindow(const std::string& title);
  // Position relative to the screen and size of a window's client area.
  TRect Geometry(XWindow window);
  TScreenshot Grab(XWindow window, const TRect& area);
  uint32_t Pixel(XWindow window, int x, int y);

  // Real input, in screen coordinates.
  void MoveMouse(int x, int y);
  void Button(int button, bool down);
  void Click(int x, int y, int button = 1);
  void Key(const std::string& keysymName, bool down);
  void TapKey(const std::string& keysymName);
  // Types text as a US keyboard would: letters (Shift for capitals), digits,
  // space, Return for "\n", and / . - _ , keys.
  void TypeText(const std::string& text);
  // Sends WM_DELETE_WINDOW, as a window manager does for the close box.
  void RequestClose(XWindow window);
  void Flush();

 private:
  std::optional<XWindow> FindWindow(const std::string& title);
  Display* FDisplay = nullptr;
};

// A program started with extra environment variables; killed if still
// running when destroyed.
class TProgram {
 public:
  TProgram(const std::string& path, const std::map<std::string, std::string>& environment);
  ~TProgram();
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  [[nodiscard]] bool Started() const noexcept { return FPid > 0; }
  // The exit code once the program ended within timeout; nothing otherwise
  // (or when it died from a signal).
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

 private:
  int FPid = -1;
  bool FReaped = false;
};

inline void Pause(std::chrono::milliseconds ms) {
  struct timespec ts{static_cast<time_t>(ms.count() / 1000), static_cast<long>((ms.count() % 1000) * 1'000'000)};
  nanosleep(&ts, nullptr);
}

// Polls condition every 50 ms until it holds or timeout passes.
template <typename F>
bool WaitUntil(F condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Pause(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace kest::testing
