// A seeded random run of user operations (typing, deleting, Enter in and out
// of lists, formatting, pasting RTF and HTML, inserting and resizing
// pictures, caret moves) that records the native stream after every undo
// step, then undoes everything checking each earlier stream byte for byte
// and redoes everything checking each later one. KEST_STRESS_STEPS and
// KEST_STRESS_SEED raise the run for a long check by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/control/KestRichEditor.h"
#include "editor/formats/NativeStream.h"
#include "support/EngineDocument.h"
#include "support/RecordingHost.h"
#include "support/Stress.h"

namespace kest::testing {
namespace {

// The document's stream; the view is scrolled to the top first (the stream
// keeps the scroll position, which is no part of an undo step).
std::vector<uint8_t> Stream(TKestRichEditor& editor) {
  editor.ScrollToTop();
  TByteStream stream;
  SaveToStream(editor, stream);
  return stream.Data();
}

// Where two streams part, with the bytes around it shown as text.
std::string FirstDifference(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want) {
  size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  const auto around = [at](const std::vector<uint8_t>& bytes) {
    std::string text;
    for (size_t i = at > 120 ? at - 120 : 0; i < std::min(bytes.size(), at + 80); ++i)
      text += bytes[i] >= 32 && bytes[i] < 127 ? static_cast<char>(bytes[i]) : '.';
    return text;
  };
  return "streams of " + std::to_string(got.size()) + " and " + std::to_string(want.size()) + " bytes part at " +
         std::to_string(at) + "\n got: " + around(got) + "\nwant: " + around(want);
}

class UndoHistoryStressTest : public ::testing::Test {
 protected:
  static constexpr int kTrim = 100;  // deletes the selection the run made

  void SetUp() override {
    Editor.AttachHost(&Host);
    Editor.AttachClipboard(&Clipboard);
    Editor.SetUndoLimit(0);
  }
  void TearDown() override {
    Editor.AttachClipboard(nullptr);
    Editor.AttachHost(nullptr);
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Random); }
  int Length() { return Editor.CharPosition(nullptr, 0); }

  // One user operation; each that changes the document is one undo step.
  void Operate(int op) {
    switch (op) {
      case 0:
      case 1: Editor.InsertChar(std::u16string(1, u"ab \u00E9"[Pick(4)])); break;
      case 2: PressEnter(Editor); break;
      case 3: Editor.DeleteBackward(); break;
      case 4: Editor.DeleteForward(false); break;
      case 5:
        // On the selection of an earlier move. Without one, formatting
        // changes the typing state, which is no undo step and not undone.
        if (!Editor.HasTextSelection()) break;
        switch (Pick(4)) {
          case 0: Editor.SetSelectionBold(Pick(2) == 0); break;
          case 1: Editor.SetSelectionFontSize(8 + Pick(10)); break;
          case 2: Editor.SetSelectionColor(Pick(2) == 0 ? clRed : clBlue); break;
          default: Editor.DeleteSelection(); break;
        }
        break;
      case 6:
        Clipboard.Content = {};
        Clipboard.Content.RTF = Pick(2) == 0 ? std::string("{\\rtf1 {\\b bold} plain\\par next}")
                                             : std::string("{\\rtf1 one\\tab two}");
        Editor.PasteFromClipboard();
        break;
      case 7:
        Clipboard.Content = {};
        Clipboard.Content.HTML = Pick(2) == 0 ? std::string("<html><body><ul><li>x</li><li>y</li></ul></body></html>")
                                              : std::string("<html><body><i>it</i> <a href=\"https://e.org\">l</a></body></html>");
        Editor.PasteFromClipboard();
        break;
      case 8: {
        // A picture inserted as a user does: pasted from the clipboard.
        TGDIPPicture picture;
        picture.LoadFromBytes(PngHeader(8 + Pick(20), 6 + Pick(20)));
        Clipboard.Content = {};
        Clipboard.Content.Image = picture;
        Editor.PasteFromClipboard();
        break;
      }
      case 9:
        // A picture resize as the mouse does it: one step, then the new size.
        for (int i = 0; i < Editor.ElementCount(); ++i)
          if (auto* picture = dynamic_cast<TPictureElement*>(Editor.ElementAt(i))) {
            Editor.PushUndo();
            picture->SetPictureWidth(4 + Pick(40));
            picture->SetPictureHeight(4 + Pick(40));
            Editor.UpdateSize();
            break;
          }
        break;
      case 10:
        if (Pick(3) == 0) Editor.SetSelectionBullets(Pick(2) == 0 ? btNumber : btCircle);
        else Editor.InsertTab();
        break;
      case 11: Editor.SelectText(Pick(Length() + 1), Pick(8)); break;
      case kTrim: Editor.DeleteSelection(); break;
      default:
        Editor.SetCaret(Pick(Length() + 1));
        Editor.CaretToSelection();
        break;
    }
  }

  // Steps [first, last) of the run, then all of them undone and redone, each
  // checked against the stream of the document it must give.
  void RunRound(long first, long last) {
    // The stream as each undo step began (caret and selection included: the
    // state undo returns to), and the stream at the end.
    std::vector<std::vector<uint8_t>> began;
    // The operation of each step and when in the run it came, for the messages.
    std::vector<int> ops;
    std::vector<long> when;
    const auto operate = [&](long step, int op) {
      // Every operation starts a step of its own, as after a caret key.
      Editor.SetUndoStepPending(true);
      std::vector<uint8_t> before = Stream(Editor);
      const std::string elements = Describe(Editor.Context().Content);
      const int count = Editor.UndoCount();
      Operate(op);
      const int added = Editor.UndoCount() - count;
      ASSERT_LE(added, 1) << "step " << step << " op " << op << " took more than one undo step";
      if (added == 1) {
        began.push_back(std::move(before));
        ops.push_back(op);
        when.push_back(step);
      }
      else ASSERT_EQ(Describe(Editor.Context().Content), elements) << "step " << step << " op " << op << " changed the document without a step";
      ASSERT_EQ(Editor.UncoveredChanges(), 0) << "step " << step << " op " << op << " changed elements its step missed";
    };
    for (long step = first; step < last; ++step) {
      ASSERT_NO_FATAL_FAILURE(operate(step, Pick(13)));
      // A short document keeps each step's stream comparison cheap.
      if (Length() > 400) {
        Editor.SelectText(0, Length() - 100);
        ASSERT_NO_FATAL_FAILURE(operate(step, kTrim));
      }
    }
    const std::vector<uint8_t> end = Stream(Editor);
    ASSERT_EQ(static_cast<size_t>(Editor.UndoCount()), began.size());
    for (size_t k = began.size(); k-- > 0;) {
      Editor.Undo();
      const std::vector<uint8_t> now = Stream(Editor);
      ASSERT_TRUE(now == began[k]) << "undo back to step " << k << " (op " << ops[k] << " at " << when[k] << "): "
                                   << FirstDifference(now, began[k]);
    }
    EXPECT_FALSE(Editor.CanUndo());
    for (size_t k = 0; k < began.size(); ++k) {
      Editor.Redo();
      const std::vector<uint8_t> now = Stream(Editor);
      const std::vector<uint8_t>& want = k + 1 < began.size() ? began[k + 1] : end;
      ASSERT_TRUE(now == want) << "redo of step " << k << " (op " << ops[k] << " at " << when[k] << "): " << FirstDifference(now, want);
    }
    EXPECT_FALSE(Editor.CanRedo());
  }

  std::vector<std::string> Log;
  TRecordingHost Host{Log};
  TMemoryClipboard Clipboard;
  TKestRichEditor Editor;
  std::mt19937 Random{StressSeed(20261217)};
};

// Rounds of at most 10,000 steps, each undone and redone whole before the
// next goes on from where it ended, so a long run by hand (KEST_STRESS_STEPS)
// keeps one round's streams at a time.
TEST_F(UndoHistoryStressTest, UndoAndRedoReturnEveryStepByteForByte) {
  constexpr long kRound = 10'000;
  const long steps = StressSteps(kRound);
  LoadWithCaret(Editor, "start^");
  for (long first = 0; first < steps; first += kRound) {
    Editor.ResetUndoRedo();
    ASSERT_NO_FATAL_FAILURE(RunRound(first, std::min(steps, first + kRound)));
  }
  std::string problem;
  EXPECT_TRUE(Editor.Check(&problem)) << problem;
}

}  // namespace
}  // namespace kest::testing
