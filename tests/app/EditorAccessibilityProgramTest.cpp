// The real program read over the AT-SPI bus as a screen reader reads it: a
// private D-Bus session with its accessibility bus, the program started on
// it with accessibility on, text typed into the editor with real X key
// events, and a pyatspi script (editor_atspi.py) that finds the editor and
// reads its text and caret, and moves the caret.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "support/XSession.h"

namespace kest::testing {
namespace {

// A D-Bus session bus of its own in a temporary folder; the accessibility
// bus launcher it starts on demand, and the accessibility bus and registry
// that one starts, run in the session's process group and end with it.
class TPrivateSessionBus {
 public:
  TPrivateSessionBus() {
    std::string folder = (std::filesystem::temp_directory_path() / "kest-atspi-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return;
    FFolder = folder;
    FAddress = "unix:path=" + FFolder + "/bus";
    const std::string addressOption = "--address=" + FAddress;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
      setsid();
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(127);
      // The accessibility bus puts its socket here, not in the user's folder.
      setenv("XDG_RUNTIME_DIR", FFolder.c_str(), 1);
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, 1);
      dup2(devNull, 2);
      execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", addressOption.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
    FPid = pid;
    WaitUntil([&] { return std::filesystem::exists(FFolder + "/bus"); }, 10s);
  }
  ~TPrivateSessionBus() {
    if (FPid > 0) {
      kill(-FPid, SIGTERM);
      const bool ended = WaitUntil([&] { return waitpid(FPid, nullptr, WNOHANG) == FPid; }, 5s);
      if (!ended) {
        kill(-FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
      }
    }
    std::error_code ignored;
    if (!FFolder.empty()) std::filesystem::remove_all(FFolder, ignored);
  }
  TPrivateSessionBus(const TPrivateSessionBus&) = delete;
  TPrivateSessionBus& operator=(const TPrivateSessionBus&) = delete;

  [[nodiscard]] bool Running() const { return FPid > 0 && std::filesystem::exists(FFolder + "/bus"); }
  [[nodiscard]] const std::string& Address() const noexcept { return FAddress; }

 private:
  pid_t FPid = -1;
  std::string FFolder;
  std::string FAddress;
};

// A command's standard output (standard error joined) and exit status.
struct TCommandResult {
  int Status = -1;
  std::string Output;
};

TCommandResult RunCommand(const std::string& command) {
  TCommandResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) result.Output += buffer.data();
  const int status = pclose(pipe);
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The value of a "name value" line of the reader's report; empty when missing.
std::string ReportLine(const std::string& report, const std::string& name) {
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(name + " ", 0) == 0) return line.substr(name.size() + 1);
  return {};
}

// Starts the accessibility bus on the session (its launcher is activated on
// demand) and answers its address.
std::string StartAccessibilityBus() {
  const TCommandResult reply = RunCommand(
      "timeout 30 dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus "
      "org.a11y.Bus.GetAddress");
  if (reply.Status != 0) return {};
  const size_t start = reply.Output.find_first_not_of(" \t\n");
  const size_t end = reply.Output.find_last_not_of(" \t\n");
  return start == std::string::npos ? std::string() : reply.Output.substr(start, end - start + 1);
}

TEST(EditorAccessibilityProgram, AScreenReaderReadsTheTypedTextAndCaretOverTheBus) {
  TXSession x;
  ASSERT_TRUE(x.Valid()) << "no X display";
  const TPrivateSessionBus bus;
  ASSERT_TRUE(bus.Running()) << "no D-Bus session bus (dbus-daemon; scripts/install-deps.sh installs it)";
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
  const std::string accessibilityBus = StartAccessibilityBus();
  ASSERT_FALSE(accessibilityBus.empty()) << "no accessibility bus (at-spi2-core)";

  TProgram program(KEST_EDITOR_PATH, {{"KEST_START_PAGE", "https://127.0.0.1:47/"},
                                      {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}});
  ASSERT_TRUE(program.Started());
  const auto window = x.WaitForWindow("Form6", 60s);
  ASSERT_TRUE(window) << "no window titled Form6";
  ASSERT_TRUE(WaitUntil([&] { return x.Pixel(*window, 200, 180) == 0xFFFFFF; }, 20s));
  const TRect frame = x.Geometry(*window);

  // The program finds the accessibility bus through the session bus, as in
  // a desktop session (Qt 6.4 does not start its bridge when the address is
  // given in AT_SPI_BUS_ADDRESS); the reader is given the address, so it
  // reads that bus whatever an earlier session left on the display.
  const std::string reader = "AT_SPI_BUS_ADDRESS='" + accessibilityBus + "' timeout 60 " + KEST_ATSPI_READER +
                             " --app kest-editor";
  TCommandResult report;
  const auto reads = [&](const std::string& text, int caret, const std::string& options = {}) {
    report = RunCommand(reader + options);
    return report.Status == 0 && ReportLine(report.Output, "text") == text &&
           ReportLine(report.Output, "caret") == std::to_string(caret);
  };

  // A click on the page gives the editor the focus.
  x.Click(frame.Left + 200, frame.Top + 100);
  Pause(300ms);
  EXPECT_TRUE(WaitUntil([&] { return reads("\"\"", 0); }, 60s)) << report.Output;
  EXPECT_EQ(ReportLine(report.Output, "role"), "text") << report.Output;
  const std::string states = ReportLine(report.Output, "states");
  for (const char* state : {"editable", "multi-line", "focused", "focusable"})
    EXPECT_NE((" " + states + " ").find(std::string(" ") + state + " "), std::string::npos)
        << state << " missing from: " << states;

  x.TypeText("Hello World\nKest");
  EXPECT_TRUE(WaitUntil([&] { return reads("\"Hello World\\nKest\"", 16); }, 30s)) << report.Output;
  EXPECT_EQ(ReportLine(report.Output, "count"), "16");

  // The reader moves the caret; a key typed then goes in there.
  report = RunCommand(reader + " --set-caret 5");
  EXPECT_EQ(report.Status, 0) << report.Output;
  x.TapKey("comma");
  EXPECT_TRUE(WaitUntil([&] { return reads("\"Hello, World\\nKest\"", 6); }, 30s)) << report.Output;

  x.RequestClose(*window);
  EXPECT_EQ(program.WaitForExit(30s), std::optional<int>(0));
}

}  // namespace
}  // namespace kest::testing
