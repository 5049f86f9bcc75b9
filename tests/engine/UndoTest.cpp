// Undo and redo over whole-document snapshots: the step sequences, snapshot
// comparison without text, restoring caret and selection, and a seeded
// random edit/undo/redo run checked against Check().
#include <gtest/gtest.h>

#include <random>

#include "support/EngineDocument.h"
#include "support/RecordingHost.h"

namespace kest {
namespace {

using testing::Describe;
using testing::LoadDocument;
using testing::Navigate;
using testing::Snapshot;
using testing::TDocumentSnapshot;
using testing::TTestEditor;
using testing::Type;

class UndoTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::string problem;
    EXPECT_TRUE(Editor.Check(&problem)) << problem;
  }
  [[nodiscard]] std::string Text() const { return Describe(Editor.Context().Content); }

  TTestEditor Editor;
};

TEST_F(UndoTest, TypingIsOneStepThatUndoAndRedoSwapOut) {
  EXPECT_FALSE(Editor.CanUndo());
  EXPECT_FALSE(Editor.CanRedo());
  Type(Editor, u"a");
  Type(Editor, u"b");
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(Editor.UndoRedoCount(), 1) << "only the first character pushed";
  EXPECT_TRUE(Editor.CanUndo());
  Editor.Undo();
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(Editor.CanRedo());
  Editor.Redo();
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(Snapshot(Editor), (TDocumentSnapshot{"ab", 0, 2, 0, 2, 0, 2})) << "caret and selection come back";
  // Right after Redo the first Undo restores the same state, the second
  // returns to the empty document.
  Editor.Undo();
  EXPECT_EQ(Text(), "ab");
  Editor.Undo();
  EXPECT_EQ(Text(), "");
}

TEST_F(UndoTest, TextOnlyChangesCompareEqualSoThePresentStateIsNotSaved) {
  Type(Editor, u"a");
  Navigate(Editor);
  Type(Editor, u"b");
  Editor.Undo();
  EXPECT_EQ(Text(), "a");
  Editor.Redo();
  EXPECT_EQ(Text(), "a") << "ab was never saved";
}

// Undo steps the index back past the snapshot it restored, so the first
// Redo restores that same snapshot again and the second reaches the saved
// present state.
TEST_F(UndoTest, AFormatChangeIsSavedBeforeUndoAndRedoReachesItInTwoSteps) {
  Type(Editor, u"ab");
  Editor.PushUndo();  // formatting always pushes first
  Editor.Context().Content[0]->EditStyle()->Font.Style.Include(TFontStyle::fsBold);
  Editor.Undo();
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(Editor.UndoRedoCount(), 3);
  Editor.Redo();
  EXPECT_EQ(Text(), "ab");
  Editor.Redo();
  EXPECT_EQ(Text(), "{b}ab");
  EXPECT_FALSE(Editor.CanRedo());
}

TEST_F(UndoTest, ClearThenUndoBringsBackTheFirstSnapshot) {
  Type(Editor, u"x");
  Navigate(Editor);
  Type(Editor, u"y");  // second step: snapshot of "x"
  Editor.Clear();
  EXPECT_EQ(Editor.UndoRedoIndex(), 0);
  Editor.Undo();
  EXPECT_EQ(Text(), "") << "snapshot 0 is the empty document";
  EXPECT_EQ(Editor.UndoRedoCount(), 2);
}

TEST_F(UndoTest, AfterResetUndoDoesNothingUntilTheNextPush) {
  for (int i = 0; i < 4; ++i) {
    Navigate(Editor);
    Type(Editor, u"a");
    Editor.Context().Content.push_back(std::make_unique<TLineBreakElement>());
  }
  EXPECT_EQ(Editor.UndoRedoIndex(), 3);
  Editor.ResetUndoRedo();
  EXPECT_TRUE(Editor.CanUndo());
  const std::string before = Text();
  Editor.Undo();
  Editor.Redo();
  EXPECT_EQ(Text(), before);
  Editor.PushUndo();
  EXPECT_EQ(Editor.UndoRedoIndex(), 0);
  EXPECT_EQ(Editor.UndoRedoCount(), 1);
}

TEST_F(UndoTest, APushDropsTheRedoTail) {
  Type(Editor, u"a");
  Editor.PushUndo();
  Editor.Context().Content.push_back(std::make_unique<TLineBreakElement>());
  Editor.Undo();
  EXPECT_TRUE(Editor.CanRedo());
  Editor.PushUndo();  // as copying to the clipboard does
  EXPECT_FALSE(Editor.CanRedo());
  EXPECT_EQ(Editor.UndoRedoIndex(), Editor.UndoRedoCount() - 1);
}

TEST_F(UndoTest, SnapshotComparisonIgnoresTextAndExtraTrailingElements) {
  LoadDocument(Editor, "{b}abc|\n|de");
  TContext snapshot;
  Editor.CopyContext(Editor.Context(), snapshot);
  EXPECT_TRUE(snapshot.Equal(Editor.Context()));
  Editor.Context().Content[0]->Text = u"changed";
  EXPECT_TRUE(snapshot.Equal(Editor.Context()));
  Editor.RemoveElement(Editor.ElementAt(2));
  EXPECT_TRUE(snapshot.Equal(Editor.Context())) << "the snapshot may be longer";
  Editor.Context().Content.push_back(std::make_unique<TTextElement>());
  Editor.Context().Content.push_back(std::make_unique<TTextElement>());
  EXPECT_FALSE(snapshot.Equal(Editor.Context())) << "the document may not";
  Editor.Context().Content.resize(2);
  Editor.Context().Content[0]->EditStyle()->Font.Style = {};
  EXPECT_FALSE(snapshot.Equal(Editor.Context()));
}

TEST_F(UndoTest, CopyContextCopiesPicturesAndPointsAtTheCopies) {
  LoadDocument(Editor, "ab|<pic:100x50>|cd");
  Editor.Caret().MoveTo(Editor.ElementAt(1), 1);
  Editor.Selection().SetFrom(Editor.ElementAt(0), 1);
  Editor.Selection().SetTo(Editor.ElementAt(2), 2);
  TContext copy;
  Editor.CopyContext(Editor.Context(), copy);
  EXPECT_EQ(Snapshot(copy), Snapshot(Editor));
  EXPECT_NE(copy.Content[1].get(), Editor.ElementAt(1));
  EXPECT_EQ(dynamic_cast<TPictureElement&>(*copy.Content[1]).Picture,
            dynamic_cast<TPictureElement&>(*Editor.ElementAt(1)).Picture);
}

TEST_F(UndoTest, RestoreLetsGoOfEveryReferenceIntoTheOldDocument) {
  LoadDocument(Editor, "ab|<pic:5x5>");
  Editor.PushUndo();
  Editor.SetSelected(Editor.ElementAt(1));
  Editor.SetLastAddedElement(Editor.ElementAt(0));
  Editor.SetCurrentError(Editor.ElementAt(0));
  Editor.CheckWord().SetFrom(Editor.ElementAt(0), 0);
  Editor.DragCaret().Element = Editor.ElementAt(1);
  Editor.RestoreUndo();
  EXPECT_EQ(Editor.Selected(), nullptr);
  EXPECT_EQ(Editor.LastAddedElement(), nullptr);
  EXPECT_EQ(Editor.CurrentError(), nullptr);
  EXPECT_EQ(Editor.CheckWord().FromElement(), nullptr);
  EXPECT_EQ(Editor.Caret().Element, Editor.ElementAt(0)) << "no caret in the snapshot: EnsureCaret";
}

TEST_F(UndoTest, RestoreWithoutSnapshotsClearsTheDocument) {
  LoadDocument(Editor, "ab");
  Editor.RestoreUndo();
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(Editor.Caret().Element, nullptr);
}

// A seeded random run of edits, removals, tidying, caret moves, undo and
// redo. After every step the engine's references must lie in the document,
// and after every undo or redo the document must equal the snapshot that
// was restored.
TEST(UndoStressTest, RandomEditsUndoAndRedoKeepEveryReferenceValid) {
  std::vector<std::string> log;
  testing::TRecordingHost host(log);
  TTestEditor editor;
  editor.AttachHost(&host);
  std::mt19937 random(20240607);
  const char* pieces[] = {"a", "{b}b", "\n", "<pic:4x3>", "<tab>", "{i}cd", "<bullet>", "{merge:M}m", "<line>"};
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 20000; ++step) {
    const int count = editor.ElementCount();
    TREElement* some = count > 0 ? editor.ElementAt(pick(count)) : nullptr;
    switch (pick(16)) {
      case 0:
      case 1: {  // insert an element somewhere
        const int at = pick(count + 1);
        editor.Context().Content.insert(editor.Context().Content.begin() + at,
                                        testing::ParseElement(pieces[pick(9)]));
        editor.SetLastAddedElement(editor.ElementAt(at));
        break;
      }
      case 2: Type(editor, u"x\U0001F600"); break;
      case 3: Navigate(editor); break;
      case 4: editor.RemoveElement(some); break;
      case 5: editor.TidyElements(); break;
      case 6: editor.PushUndo(); break;
      case 7:
      case 8: {
        const bool undo = pick(2) == 0;
        const int before = editor.UndoRedoIndex();
        undo ? editor.Undo() : editor.Redo();
        // The restored snapshot is the one at the index before Undo's final
        // step back, or the one Redo moved to.
        const int restored = undo && editor.UndoRedoIndex() < before ? editor.UndoRedoIndex() + 1
                                                                      : editor.UndoRedoIndex();
        if (editor.UndoRedoCount() > 0 && restored >= 0 && restored < editor.UndoRedoCount() &&
            (undo || editor.UndoRedoIndex() != before)) {
          ASSERT_EQ(Describe(editor.Context().Content), Describe(editor.UndoRedoSnapshot(restored).Content))
              << "step " << step;
        }
        break;
      }
      case 9: editor.CharLeft(pick(2) == 0); break;
      case 10: editor.SelectText(pick(20), pick(10)); break;
      case 11: editor.SetCaret(pick(2) == 0 ? TCaretPos::cpBeginDoc : TCaretPos::cpEndDoc); break;
      case 12: editor.SetSelStart(pick(30)); editor.SetSelLength(pick(30) - 10); break;
      case 13:
        editor.SetSelected(some);
        editor.SetCurrentError(some);
        editor.CheckWord().SetFrom(some, 0);
        editor.CheckWord().SetTo(editor.LastElement(), 0);
        break;
      case 14:
        if (pick(50) == 0) editor.Clear();
        else if (pick(50) == 0) editor.ResetUndoRedo();
        else editor.SelectAll();
        break;
      case 15: editor.GotoTextEnd(); editor.GotoLineBegin(); break;
    }
    std::string problem;
    ASSERT_TRUE(editor.Check(&problem)) << "step " << step << ": " << problem;
  }
  editor.AttachHost(nullptr);
}

}  // namespace
}  // namespace kest
