// Kest Writer on the test display, driven with real X key events: bold text
// saved as RTF through the Save As dialog comes back when the file is opened
// again, closing with unsaved changes asks first, and so does saving
// formatting into a plain-text file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <tuple>
#include <vector>

#include "support/XSession.h"

// Last: its macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>

namespace kest::testing {
namespace {

namespace fs = std::filesystem;

// The first lines of the page, below the menu bar and the toolbar.
const TRect kPageTop = TRect::FromBounds(2, 62, 600, 100);
// Pixels that may differ between two grabs of the same text: the caret,
// blinking, and drawn on one grab only.
constexpr int kCaretPixels = 60;

int DifferentPixels(const TScreenshot& a, const TScreenshot& b) {
  if (a.Pixels.size() != b.Pixels.size()) return static_cast<int>(std::max(a.Pixels.size(), b.Pixels.size()));
  int n = 0;
  for (size_t i = 0; i < a.Pixels.size(); ++i) n += a.Pixels[i] != b.Pixels[i] ? 1 : 0;
  return n;
}

int DarkPixels(const TScreenshot& shot) {
  int n = 0;
  for (const uint32_t p : shot.Pixels) n += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 0x80 ? 1 : 0;
  return n;
}

// Whether the selection's highlight shows: pixels far bluer than grey text.
bool ShowsSelection(const TScreenshot& shot) {
  for (const uint32_t p : shot.Pixels)
    if (static_cast<int>(p & 0xFF) > static_cast<int>((p >> 16) & 0xFF) + 0x60) return true;
  return false;
}

void Chord(TXSession& x, const std::vector<std::string>& modifiers, const std::string& key) {
  for (const auto& m : modifiers) x.Key(m, true);
  x.TapKey(key);
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) x.Key(*m, false);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Whether the last \b control word of rtf before word turns bold on (\b or
// \bN with N > 0; \b0 turns it off).
bool BoldBefore(const std::string& rtf, const std::string& word) {
  const size_t at = rtf.find(word);
  if (at == std::string::npos) return false;
  static const std::regex kBold(R"(\\b(-?\d+)?(?![A-Za-z]))");
  const std::string head = rtf.substr(0, at);
  bool bold = false;
  for (auto m = std::sregex_iterator(head.begin(), head.end(), kBold); m != std::sregex_iterator(); ++m)
    bold = !(*m)[1].matched || std::stoi((*m)[1].str()) != 0;
  return bold;
}

// A folder of its own per test: the writer's home and settings (so the
// list of recent files is not the user's), and the documents.
class WriterProgram : public ::testing::Test {
 protected:
  // One X connection for all the tests: Xvfb resets when its last client
  // leaves, and a connection opened during the reset fails.
  static void SetUpTestSuite() {
    Session = new TXSession;
    FocusDisplay = XOpenDisplay(nullptr);
  }
  static void TearDownTestSuite() {
    if (FocusDisplay) XCloseDisplay(FocusDisplay);
    FocusDisplay = nullptr;
    delete Session;
    Session = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(X.Valid()) << "no X display";
    std::string pattern = (fs::temp_directory_path() / "kest-writer-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Root = pattern;
    fs::create_directories(Root / "home" / "config");
    fs::create_directories(Root / "documents");
  }
  void TearDown() override {
    std::error_code ignored;
    if (!Root.empty()) fs::remove_all(Root, ignored);
  }

  // The writer's environment; the generic desktop theme gives Qt's own
  // file dialog, the one these tests type into.
  [[nodiscard]] std::map<std::string, std::string> Environment() const {
    return {{"HOME", (Root / "home").string()},
            {"XDG_CONFIG_HOME", (Root / "home" / "config").string()},
            {"QT_QPA_PLATFORMTHEME", "generic"}};
  }

  // The writer started with document as its argument, through a script (a
  // TProgram has no arguments); exec keeps the process the one started.
  std::unique_ptr<TProgram> StartWith(const fs::path& document) {
    const fs::path script = Root / "open-document.sh";
    std::ofstream(script) << "#!/bin/sh\nexec '" << KEST_WRITER_PATH << "' '" << document.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    return std::make_unique<TProgram>(script.string(), Environment());
  }

  // Waits until window has the keyboard focus. Without a window manager a
  // dialog takes it only once the writer has seen it mapped; keys sent in
  // between still go to the main window, which the dialog blocks.
  bool WaitForFocus(XWindow window) {
    return WaitUntil(
        [&] {
          XWindow focus = 0;
          int revert = 0;
          XGetInputFocus(FocusDisplay, &focus, &revert);
          return focus == window;
        },
        20s);
  }

  // The first lines of the page once two grabs a moment apart agree but for
  // the caret: what was typed is all drawn.
  TScreenshot SettledPage(XWindow window) {
    TScreenshot last = X.Grab(window, kPageTop);
    TScreenshot now;
    WaitUntil(
        [&] {
          Pause(250ms);
          now = X.Grab(window, kPageTop);
          const bool same = DifferentPixels(now, last) <= kCaretPixels;
          last = now;
          return same;
        },
        10s);
    return now;
  }

  // Clicks below the text, where the editor puts the caret at the end.
  void FocusEditorEnd(XWindow window) {
    const TRect frame = X.Geometry(window);
    X.Click(frame.Left + 400, frame.Top + 400);
    Pause(200ms);
    Chord(X, {"Control_L"}, "End");
  }

  static inline TXSession* Session = nullptr;
  static inline Display* FocusDisplay = nullptr;
  TXSession& X = *Session;
  fs::path Root;
};

TEST_F(WriterProgram, BoldTextSavedAsRtfComesBackWhenOpenedAgain) {
  const fs::path document = Root / "documents" / "letter.rtf";
  TScreenshot bold;
  {
    TProgram writer(KEST_WRITER_PATH, Environment());
    ASSERT_TRUE(writer.Started());
    const auto window = X.WaitForWindow("Untitled — Kest Writer", 60s);
    ASSERT_TRUE(window) << "no window titled Untitled — Kest Writer";
    FocusEditorEnd(*window);

    X.TypeText("Kest writes bold");
    ASSERT_TRUE(WaitUntil([&] { return DarkPixels(X.Grab(*window, kPageTop)) > 150; }, 10s)) << "the text shows";
    ASSERT_TRUE(X.WaitForWindow("Untitled* — Kest Writer", 10s)) << "the title marks the change";
    const TScreenshot plain = SettledPage(*window);

    // Select the line and make it bold; End drops the selection so that the
    // page shows only the text and the caret.
    Chord(X, {"Shift_L"}, "Home");
    ASSERT_TRUE(WaitUntil([&] { return ShowsSelection(X.Grab(*window, kPageTop)); }, 10s)) << "Shift+Home selects";
    Chord(X, {"Control_L"}, "b");
    X.TapKey("End");
    EXPECT_TRUE(WaitUntil(
        [&] {
          const TScreenshot shot = X.Grab(*window, kPageTop);
          return !ShowsSelection(shot) && DifferentPixels(shot, plain) > 4 * kCaretPixels;
        },
        10s))
        << "Ctrl+B makes the text bold on screen";
    bold = SettledPage(*window);

    Chord(X, {"Control_L", "Shift_L"}, "s");
    const auto saveAs = X.WaitForWindow("Save As", 30s);
    ASSERT_TRUE(saveAs) << "Ctrl+Shift+S opens the Save As dialog";
    ASSERT_TRUE(WaitForFocus(*saveAs));
    X.TypeText(document.string());
    X.TapKey("Return");
    // A list of completions the dialog still shows takes the first Return.
    if (!WaitUntil([&] { return fs::exists(document); }, 3s) && X.HasWindow("Save As")) X.TapKey("Return");
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(document); }, 20s)) << "Return saves " << document;
    EXPECT_TRUE(X.WaitForWindow("letter.rtf — Kest Writer", 10s)) << "the title names the saved file";
    const std::string rtf = ReadFile(document);
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u) << rtf;
    EXPECT_TRUE(BoldBefore(rtf, "Kest writes bold")) << rtf;

    X.RequestClose(*window);
    EXPECT_EQ(writer.WaitForExit(30s), std::optional<int>(0)) << "nothing unsaved: it closes without asking";
  }

  const auto writer = StartWith(document);
  ASSERT_TRUE(writer->Started());
  const auto window = X.WaitForWindow("letter.rtf — Kest Writer", 60s);
  ASSERT_TRUE(window) << "the writer opens the file it is given";
  FocusEditorEnd(*window);
  EXPECT_TRUE(WaitUntil([&] { return DifferentPixels(X.Grab(*window, kPageTop), bold) <= kCaretPixels; }, 10s))
      << "the page shows the same bold text as before it was saved; different pixels: "
      << DifferentPixels(X.Grab(*window, kPageTop), bold);
  X.RequestClose(*window);
  EXPECT_EQ(writer->WaitForExit(30s), std::optional<int>(0));
}

TEST_F(WriterProgram, ClosingWithUnsavedChangesAsksAndCancelKeepsTheDocument) {
  const fs::path document = Root / "documents" / "note.rtf";
  const std::string saved = "{\\rtf1\\ansi Unchanged\\par}";
  std::ofstream(document, std::ios::binary) << saved;
  const auto writer = StartWith(document);
  ASSERT_TRUE(writer->Started());
  const auto window = X.WaitForWindow("note.rtf — Kest Writer", 60s);
  ASSERT_TRUE(window) << "no window titled note.rtf — Kest Writer";
  FocusEditorEnd(*window);
  X.TypeText("x");
  ASSERT_TRUE(X.WaitForWindow("note.rtf* — Kest Writer", 10s)) << "the title marks the change";

  // Escape is the Cancel button: the question goes, the writer stays.
  X.RequestClose(*window);
  const auto question = X.WaitForWindow("Kest Writer", 20s);
  ASSERT_TRUE(question) << "closing with a change asks first";
  ASSERT_TRUE(WaitForFocus(*question));
  X.TapKey("Escape");
  EXPECT_TRUE(WaitUntil([&] { return !X.HasWindow("Kest Writer"); }, 10s)) << "Escape answers the question";
  EXPECT_EQ(writer->WaitForExit(1s), std::nullopt) << "Cancel keeps the writer running";
  EXPECT_TRUE(X.HasWindow("note.rtf* — Kest Writer"));

  // D is the Discard button's mnemonic: the writer ends without saving.
  X.RequestClose(*window);
  const auto again = X.WaitForWindow("Kest Writer", 20s);
  ASSERT_TRUE(again) << "closing again asks again";
  ASSERT_TRUE(WaitForFocus(*again));
  X.TapKey("d");
  EXPECT_EQ(writer->WaitForExit(30s), std::optional<int>(0)) << "Discard closes the writer";
  EXPECT_EQ(ReadFile(document), saved) << "Discard leaves the file as it was";
}

// A Unix text file made bold in part: Save asks, Cancel writes nothing, Keep
// Text Format writes the text the way the file was, Save as RTF keeps the bold
// in a file of its own.
TEST_F(WriterProgram, SavingFormattingAsPlainTextAsksAndKeepsTheFilesEncodingAndLineEnds) {
  const fs::path document = Root / "documents" / "notes.txt";
  const std::string original = "caf\xC3\xA9 first\nsecond line\n";
  std::ofstream(document, std::ios::binary) << original;
  const auto writer = StartWith(document);
  ASSERT_TRUE(writer->Started());
  const auto window = X.WaitForWindow("notes.txt — Kest Writer", 60s);
  ASSERT_TRUE(window) << "no window titled notes.txt — Kest Writer";
  FocusEditorEnd(*window);
  X.TypeText(" ok");
  Chord(X, {"Shift_L"}, "Home");
  Chord(X, {"Control_L"}, "b");
  X.TapKey("End");
  ASSERT_TRUE(X.WaitForWindow("notes.txt* — Kest Writer", 10s)) << "the title marks the change";

  // Escape is Cancel: nothing is written.
  Chord(X, {"Control_L"}, "s");
  const auto question = X.WaitForWindow("Kest Writer", 20s);
  ASSERT_TRUE(question) << "saving bold text as plain text asks first";
  ASSERT_TRUE(WaitForFocus(*question));
  X.TapKey("Escape");
  EXPECT_TRUE(WaitUntil([&] { return !X.HasWindow("Kest Writer"); }, 10s)) << "Escape answers the question";
  Pause(500ms);
  EXPECT_EQ(ReadFile(document), original) << "Cancel leaves the file as it was";
  EXPECT_TRUE(X.HasWindow("notes.txt* — Kest Writer")) << "and the document changed";
  // Without a window manager the keyboard comes back to the writer on a click.
  FocusEditorEnd(*window);

  // K is Keep Text Format: the text goes out as the file was, UTF-8 without
  // a mark and with LF line ends, and the bold is gone.
  Chord(X, {"Control_L"}, "s");
  const auto again = X.WaitForWindow("Kest Writer", 20s);
  ASSERT_TRUE(again) << "saving again asks again";
  ASSERT_TRUE(WaitForFocus(*again));
  X.TapKey("k");
  const std::string expected = "caf\xC3\xA9 first\nsecond line ok\n";
  EXPECT_TRUE(WaitUntil([&] { return ReadFile(document) == expected; }, 20s)) << ReadFile(document);
  EXPECT_TRUE(X.WaitForWindow("notes.txt — Kest Writer", 10s)) << "the saved document is unchanged";

  // R is Save as RTF: Save As offers notes.rtf, and Return saves the bold
  // text there.
  FocusEditorEnd(*window);
  Chord(X, {"Control_L"}, "s");
  const auto third = X.WaitForWindow("Kest Writer", 20s);
  ASSERT_TRUE(third) << "the formatting is still there: saving asks again";
  ASSERT_TRUE(WaitForFocus(*third));
  X.TapKey("r");
  const auto saveAs = X.WaitForWindow("Save As", 30s);
  ASSERT_TRUE(saveAs) << "Save as RTF opens the Save As dialog";
  ASSERT_TRUE(WaitForFocus(*saveAs));
  X.TapKey("Return");
  const fs::path rtf = Root / "documents" / "notes.rtf";
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(rtf); }, 20s)) << "Return saves " << rtf;
  EXPECT_TRUE(X.WaitForWindow("notes.rtf — Kest Writer", 10s)) << "the title names the RTF file";
  EXPECT_TRUE(BoldBefore(ReadFile(rtf), "second line ok")) << ReadFile(rtf);
  EXPECT_EQ(ReadFile(document), expected) << "the text file stays as it was";
  X.RequestClose(*window);
  EXPECT_EQ(writer->WaitForExit(30s), std::optional<int>(0)) << "nothing unsaved: it closes without asking";
}

int RedPixels(const TScreenshot& shot) {
  int n = 0;
  for (const uint32_t p : shot.Pixels)
    n += ((p >> 16) & 0xFF) > 0xB0 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60 ? 1 : 0;
  return n;
}

// In an English desktop the writer checks spelling from the start, and the
// Tools > Spelling menu turns it off.
TEST_F(WriterProgram, SpellingIsOnInTheDesktopsLanguageAndTheToolsMenuTurnsItOff) {
  std::map<std::string, std::string> environment = Environment();
  environment["LANG"] = "en_US.UTF-8";
  environment["LC_ALL"] = "en_US.UTF-8";
  TProgram writer(KEST_WRITER_PATH, environment);
  ASSERT_TRUE(writer.Started());
  const auto window = X.WaitForWindow("Untitled — Kest Writer", 60s);
  ASSERT_TRUE(window);
  FocusEditorEnd(*window);
  X.TypeText("Teh cat sat ");
  EXPECT_TRUE(WaitUntil([&] { return RedPixels(X.Grab(*window, kPageTop)) > 10; }, 20s))
      << "the misspelt word gets its red underline";

  // Alt+T opens Tools, S its Spelling submenu, O chooses Off.
  Chord(X, {"Alt_L"}, "t");
  Pause(300ms);
  X.TapKey("s");
  Pause(300ms);
  X.TapKey("o");
  EXPECT_TRUE(WaitUntil([&] { return RedPixels(X.Grab(*window, kPageTop)) == 0; }, 20s))
      << "spelling off: the underline goes";
}

}  // namespace
}  // namespace kest::testing
