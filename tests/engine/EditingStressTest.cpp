// A seeded run of random typing, Enter, Tab, lists, Backspace, Delete,
// selection deletion, caret moves and undo, checking after every step that
// the engine refers only to elements of its document.
#include <algorithm>
#include <random>

#include "support/Stress.h"
#include "EditorTestFixture.h"

namespace kest {
namespace {

using testing::Describe;
using testing::PressEnter;
using testing::TEditingTest;

class EditingStressTest : public TEditingTest {};

TEST_F(EditingStressTest, RandomEditingKeepsEveryReferenceValid) {
  std::mt19937 random(testing::StressSeed(20261216));
  auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  Load("ab|\n|" + testing::Indented("<start>|<bullet>|cd|\n|<bullet>|ef|<end>") + "|gh");
  for (long step = 0, steps = testing::StressSteps(3000); step < steps; ++step) {
    const int op = pick(12);
    switch (op) {
      case 0:
      case 1:
        Editor.InsertChar(std::u16string(1, u"ab \U0001F600"[pick(4)]));
        break;
      case 2: PressEnter(Editor); break;
      case 3:
        Editor.DeleteBackward();
        break;
      case 4:
        Editor.DeleteForward(pick(2) == 0);
        break;
      case 5: {
        const int length = Editor.CharPosition(nullptr, 0);
        Editor.SelectText(pick(length + 1), pick(6));
        Editor.DeleteSelection();
        break;
      }
      case 6:
        Editor.SetCaret(pick(Editor.CharPosition(nullptr, 0) + 1));
        Editor.CaretToSelection();
        testing::Navigate(Editor);
        break;
      case 7:
        Editor.InsertTab();
        break;
      case 8:
        if (pick(4) == 0) Editor.InsertBullet(btNumber);
        else Editor.InsertMultiLineText(u"x\r\ny\tz");
        break;
      case 9:
        Editor.Undo();
        break;
      case 10:
        Editor.InsertImage(TGDIPPicture(), 0, 0);
        break;
      default:
        Editor.CharLeft(true);
        break;
    }
    std::string problem;
    ASSERT_TRUE(Editor.Check(&problem)) << "step " << step << " op " << op << ": " << problem << "\n"
                                        << Describe(Editor.Context().Content);
    // The caret stays inside its element: within the text of a run, before
    // or after any other element.
    if (const TREElement* at = Editor.Caret().Element) {
      const int index = Editor.Caret().CharIndex();
      ASSERT_TRUE(index >= 0 && index <= std::max(at->TextLength(), 1))
          << "step " << step << " op " << op << ": caret index " << index << "\n"
          << Describe(Editor.Context().Content);
    }
  }
}

}  // namespace
}  // namespace kest
