// Keys as a person at the keyboard uses them, through the public widget with
// real Qt key events: deleting words, redo, undo a word at a time and the
// document's end.
#include <QAbstractScrollArea>
#include <QClipboard>
#include <QScrollBar>

#include "ApiFixture.h"

namespace kest::test {
namespace {

class KeysTest : public ApiFixture {};

TEST_F(KeysTest, CtrlBackspaceAndCtrlDeleteDeleteWords) {
  Type("one two three");
  Press(Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(Edit.toPlainText(), "one two ");
  Press(Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(Edit.toPlainText(), "one ");
  Press(Qt::Key_Home);
  Press(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Edit.toPlainText(), "") << "the word and the space after it";
  Type("keep this");
  Edit.select(5, 4);
  Press(Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(Edit.toPlainText(), "keep ") << "a selection goes, and nothing more";
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Edit.toPlainText(), "keep this");
  Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Edit.toPlainText(), "keep ") << "Ctrl+Shift+Z redoes";
}

TEST_F(KeysTest, CtrlEndGoesToTheVeryEndAndSelectingKeysScrollTheViewAlong) {
  Type("abc");
  Press(Qt::Key_Return);
  Press(Qt::Key_Home, Qt::ControlModifier);
  Press(Qt::Key_End, Qt::ControlModifier);
  Type("X");
  EXPECT_EQ(Edit.toPlainText(), "abc\nX") << "after the closing paragraph break";

  Edit.setPlainText(QString("line\n").repeated(200));
  QScrollBar* bar = static_cast<QAbstractScrollArea*>(Edit.focusProxy())->verticalScrollBar();
  Press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_GE(bar->value(), bar->maximum() - 20) << "Shift+Ctrl+End shows the selection's end";
  EXPECT_GT(bar->value(), 0);
  Press(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(KeysTest, TypingIsUndoneAWordAtATimeAndEnterPasteAndFormattingEndSteps) {
  Type("one two three");
  Press(Qt::Key_Return);
  Type("four five");
  const QStringList expected = {"one two three\nfour ", "one two three\n", "one two three", "one two ", "one ", ""};
  for (const QString& text : expected) {
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit.toPlainText(), text);
  }
  for (int i = 0; i < 3; ++i) Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Edit.toPlainText(), "one two three");

  Edit.clear();
  Type("plain");
  Press(Qt::Key_B, Qt::ControlModifier);
  Type("bold");
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Edit.toPlainText(), "plain") << "the word typed after a formatting command goes alone";
  QApplication::clipboard()->setText("pasted");
  Press(Qt::Key_V, Qt::ControlModifier);
  Type("more");
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Edit.toPlainText(), "plainpasted") << "typing after a paste is a step of its own";
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Edit.toPlainText(), "plain");
}

}  // namespace
}  // namespace kest::test
