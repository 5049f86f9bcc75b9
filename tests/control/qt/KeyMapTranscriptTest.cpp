// Every key of the key map, pressed from several places of a wrapped,
// formatted document with a list, through real key events: the caret, the
// selection, the document and the view after each press are written as a
// transcript and compared with the one recorded before the key handling was
// rebuilt, so that a change of how keys reach their commands changes nothing
// a user sees. KEST_WRITE_TRANSCRIPT=1 writes the transcript instead.
#include <QClipboard>

#include <fstream>
#include <sstream>

#include "EditorInputFixture.h"
#include "KestTestPaths.h"

namespace kest::testing {
namespace {

constexpr char kTranscript[] = KEST_SOURCE_DIR "/tests/control/qt/golden/KeyMapTranscript.txt";

struct TPress {
  const char* Name;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
};

const TPress kPresses[] = {
    {"Left", Qt::Key_Left, Qt::NoModifier},
    {"Right", Qt::Key_Right, Qt::NoModifier},
    {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier},
    {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier},
    {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier},
    {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier},
    {"Shift+Ctrl+Left", Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier},
    {"Shift+Ctrl+Right", Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier},
    {"Up", Qt::Key_Up, Qt::NoModifier},
    {"Down", Qt::Key_Down, Qt::NoModifier},
    {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier},
    {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier},
    {"Home", Qt::Key_Home, Qt::NoModifier},
    {"End", Qt::Key_End, Qt::NoModifier},
    {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier},
    {"Shift+End", Qt::Key_End, Qt::ShiftModifier},
    {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier},
    {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
    {"Shift+Ctrl+Home", Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier},
    {"Shift+Ctrl+End", Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier},
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier},
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier},
    {"Shift+PageDown", Qt::Key_PageDown, Qt::ShiftModifier},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
    {"Delete", Qt::Key_Delete, Qt::NoModifier},
    {"Enter", Qt::Key_Return, Qt::NoModifier},
    {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
    {"Ctrl+B", Qt::Key_B, Qt::ControlModifier},
    {"Ctrl+I", Qt::Key_I, Qt::ControlModifier},
    {"Ctrl+U", Qt::Key_U, Qt::ControlModifier},
    {"Ctrl+E", Qt::Key_E, Qt::ControlModifier},
    {"Ctrl+R", Qt::Key_R, Qt::ControlModifier},
    {"Ctrl+L", Qt::Key_L, Qt::ControlModifier},
    {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
    {"Ctrl+X", Qt::Key_X, Qt::ControlModifier},
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
    {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier},
    {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier},
    {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier},
    {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
    {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier},
};

// A document that wraps in the 400-pixel view and runs past its bottom, with
// formatted runs, a centred paragraph and a list; carets in a wrapped line,
// at a run's edge, in a list item and at the end, and one selection.
std::string Document() {
  const std::string sentence = "The quick brown fox jumps over the lazy dog and runs on. ";
  std::string long_paragraph;
  for (int i = 0; i < 14; ++i) long_paragraph += sentence;
  return "Title line|\n|" + long_paragraph + "|{b}bold words| then plain again.|\n|{i}Italic line.|\n|" +
         Indented("<start>|<bullet>|first item|\n|<bullet>|second item|<end>") + "|\n|" + long_paragraph + "|\n|End.";
}

class TKeyMapTranscriptTest : public TEditorInputTest {
 protected:
  // The document loaded with the caret (and selection) of start.
  void LoadAt(int start) {
    std::string notation = Document();
    const auto insert = [&](const std::string& anchor, size_t offset, const std::string& mark) {
      const size_t at = notation.find(anchor);
      ASSERT_NE(at, std::string::npos) << anchor;
      notation.insert(at + offset, mark);
    };
    switch (start) {
      case 0: insert("fox jumps", 2, "^"); break;              // inside the first wrapped paragraph
      case 1: insert("|{b}bold", 4, "^"); break;               // at a formatted run's start
      case 2: insert("second item", 3, "^"); break;            // in a list item
      case 3: notation += "^"; break;                           // at the document's end
      case 4:                                                   // a selection across runs
        insert("then plain", 5, "]^");
        insert("bold words", 2, "[");
        break;
      default: break;
    }
    Load(notation);
    Editor().ScrollToCaret();
    Paint();
  }

  std::string Line(const char* press, int start) {
    std::ostringstream line;
    const TPoint view = Editor().TopLeft();
    line << start << ' ' << press << " view=" << view.X << ',' << view.Y << " sel=" << Editor().SelStart() << '+'
         << Editor().SelLength() << " doc=";
    // One line per press: paragraph breaks are written as \n.
    for (const char c : Show()) {
      if (c == '\n') line << "\\n";
      else line << c;
    }
    return line.str();
  }
};

TEST_F(TKeyMapTranscriptTest, EveryKeyDoesWhatItDidBefore) {
  std::vector<std::string> lines;
  for (int start = 0; start < 5; ++start) {
    for (const TPress& press : kPresses) {
      LoadAt(start);
      QGuiApplication::clipboard()->setText(QStringLiteral("pasted text"));
      Key(press.Key, press.Modifiers);
      Paint();
      lines.push_back(Line(press.Name, start));
    }
  }
  if (!qEnvironmentVariableIsEmpty("KEST_WRITE_TRANSCRIPT")) {
    std::ofstream out(kTranscript, std::ios::binary);
    for (const std::string& line : lines) out << line << '\n';
    GTEST_SKIP() << "wrote " << kTranscript;
  }
  std::ifstream in(kTranscript, std::ios::binary);
  ASSERT_TRUE(in) << kTranscript;
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
}

}  // namespace
}  // namespace kest::testing
