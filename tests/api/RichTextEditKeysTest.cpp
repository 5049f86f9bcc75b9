// Keys as a person at the keyboard uses them, through the public widget with
// real Qt key events: deleting words, redo, undo a word at a time and the
// document's end.
#include <QAbstractScrollArea>
#include <QClipboard>
#include <QRegularExpression>
#include <QScrollBar>

#include "ApiFixture.h"

namespace kest::test {
namespace {

// Sends key presses to the widget and compares its plain text, caret, scroll position and list
// state after each step. The tests build on their own earlier steps: the text and undo history
// left by one key are the starting point of the next, so presses cannot be reordered freely. Where
// keys alone are not enough, the tests call the widget's own methods to select, search or set up
// text.
class KeysTest : public ApiFixture {};

TEST_F(KeysTest, CtrlBackspaceAndCtrlDeleteDeleteWords) {
  Type("one two three");
  Press(Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(Edit.toPlainText(), "one two ");
  Press(Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(Edit.toPlainText(), "one ");
  // Home puts the caret before "one ", so the forward deletion has both the word and its space
  // ahead of it.
  Press(Qt::Key_Home);
  Press(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Edit.toPlainText(), "") << "the word and the space after it";
  Type("keep this");
  // Start and length: offsets 5 to 8 of "keep this" are "this". The space at 4 must survive, which
  // shows that Ctrl adds no word to the deletion.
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
  // The text is "abc" and a break, so the very end is offset 4, on the empty last line, not offset
  // 3 after the "c".
  Press(Qt::Key_End, Qt::ControlModifier);
  Type("X");
  EXPECT_EQ(Edit.toPlainText(), "abc\nX") << "after the closing paragraph break";

  Edit.setPlainText(QString("line\n").repeated(200));
  // The cast relies on the focus proxy being the scroll area that also receives the keys.
  QScrollBar* bar = static_cast<QAbstractScrollArea*>(Edit.focusProxy())->verticalScrollBar();
  Press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  // Lets pending layout and scrolling happen before the bar is read.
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
  // Newest step first. A space closes a typing step, so "four five" takes two undos, Enter one,
  // and "one two three" three more, down to the empty text.
  const QStringList expected = {"one two three\nfour ", "one two three\n", "one two three", "one two ", "one ", ""};
  for (const QString& text : expected) {
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit.toPlainText(), text);
  }
  // Three redos from the empty text give "one ", "one two " and "one two three", stopping just
  // before the Enter.
  for (int i = 0; i < 3; ++i) Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Edit.toPlainText(), "one two three");

  Edit.clear();
  Type("plain");
  // Nothing is selected, so Ctrl+B only affects what is typed next. One undo then removes "bold"
  // and leaves "plain".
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

TEST_F(KeysTest, EnterOnAnEmptyListItemEndsTheListAnywhere) {
  Type("Before");
  Press(Qt::Key_Return);
  Type("Middle");
  // Up, End and Return open an empty paragraph between "Before" and "Middle", so the list is ended
  // in the middle of the document, not at its end.
  Press(Qt::Key_Up);
  Press(Qt::Key_End);
  Press(Qt::Key_Return);
  Edit.insertBulletList();
  Type("apple");
  Press(Qt::Key_Return);
  Type("banana");
  Press(Qt::Key_Return);
  // The Return before this one opened a third, empty item; this one turns that item into an
  // ordinary paragraph instead of adding a fourth.
  Press(Qt::Key_Return);
  EXPECT_FALSE(Edit.inBulletList()) << "the empty item became an ordinary paragraph";
  Type("After");
  EXPECT_EQ(Edit.toPlainText(), "Before\napple\nbanana\nAfter\nMiddle");
  const QString rtf = Edit.toRtf();
  EXPECT_FALSE(rtf.contains(QRegularExpression("banana\\\\line"))) << "no soft break inside the last item";
  // A second widget reads the RTF, so the list's end is checked as stored and not only as held in
  // memory.
  RichTextEdit back;
  back.setRtf(rtf);
  ASSERT_TRUE(back.find("After", RichTextEdit::FindFromStart));
  EXPECT_FALSE(back.inBulletList()) << "read back, the paragraph after the list is no item";
  ASSERT_TRUE(back.find("banana", RichTextEdit::FindFromStart));
  EXPECT_TRUE(back.inBulletList());

  ASSERT_TRUE(Edit.find("After", RichTextEdit::FindFromStart));
  // "After" touches the last bullet item, the case where two neighbouring lists could be merged
  // into one.
  Edit.insertNumberedList();
  EXPECT_TRUE(Edit.inNumberedList());
  ASSERT_TRUE(Edit.find("apple", RichTextEdit::FindFromStart));
  EXPECT_TRUE(Edit.inBulletList()) << "a numbered list right below keeps the bullet list a bullet list";
  EXPECT_FALSE(Edit.inNumberedList());
}

TEST_F(KeysTest, PositionsPastTheEndAreTheEndAsInQTextCursor) {
  Edit.setPlainText("first line\nsecond");
  Edit.setCursorPosition(100000);
  Edit.insertPlainText(" appended");
  EXPECT_EQ(Edit.toPlainText(), "first line\nsecond appended") << "a log line goes at the end, not the top";
  Edit.setCursorPosition(-5);
  EXPECT_EQ(Edit.cursorPosition(), 0);
  // Offset 6 is the "l" of "line"; the length is cut off at the end of the text.
  Edit.select(6, 100000);
  EXPECT_EQ(Edit.selectedText(), "line\nsecond appended");
}

}  // namespace
}  // namespace kest::test
