// The paths every edit and search of the public widget takes: a search
// that wraps once and leaves the caret alone when it fails, text that takes
// the selection's place as one undo step, the slots that run the key map's
// commands without a key event, and a copy whose formats are written from
// the selection as it was when copied.
#include <QClipboard>
#include <QMimeData>

#include "ApiFixture.h"

namespace kest::test {
namespace {

using EditFrameTest = ApiFixture;

TEST_F(EditFrameTest, FindWrapsOnceAndAFailedSearchMovesNothing) {
  Edit.setPlainText("alpha beta\ngamma beta delta");
  ASSERT_TRUE(Edit.find("beta", RichTextEdit::FindFromStart));
  const int first = Edit.selectionStart();
  ASSERT_TRUE(Edit.find("beta"));
  const int second = Edit.selectionStart();
  EXPECT_LT(first, second);
  ASSERT_TRUE(Edit.find("delta"));
  EXPECT_TRUE(Edit.find("BETA"));
  EXPECT_EQ(Edit.selectionStart(), first) << "past the last match the search goes on from the top";

  ASSERT_TRUE(Edit.find("gamma", RichTextEdit::FindFromStart));
  const int caret = Edit.cursorPosition();
  EXPECT_FALSE(Edit.find("omega"));
  EXPECT_EQ(Edit.cursorPosition(), caret) << "a failed search leaves the caret where it was";
}

TEST_F(EditFrameTest, FindMatchesAcrossRunsOfDifferentFormat) {
  Edit.setHtml("<p>plain <b>bo</b>ld text</p>");
  EXPECT_TRUE(Edit.find("bold", RichTextEdit::FindFromStart));
  EXPECT_EQ(Edit.selectedText(), "bold");
}

TEST_F(EditFrameTest, InsertingOverASelectionIsOneUndoStepAndWorksWhileReadOnly) {
  Edit.setPlainText("one two three");
  ASSERT_TRUE(Edit.find("two", RichTextEdit::FindFromStart));
  Edit.insertPlainText("2\n2");
  EXPECT_EQ(Edit.toPlainText(), "one 2\n2 three");
  Edit.undo();
  EXPECT_EQ(Edit.toPlainText(), "one two three") << "the deletion and the insertion undo together";

  // A program may write into a read-only editor (a log viewer does); the
  // user's keys may not.
  Edit.setReadOnly(true);
  ASSERT_TRUE(Edit.find("three", RichTextEdit::FindFromStart));
  Edit.insertPlainText("three four");
  EXPECT_EQ(Edit.toPlainText(), "one two three four");
  Type("x");
  EXPECT_EQ(Edit.toPlainText(), "one two three four");
}

TEST_F(EditFrameTest, SlotsRunTheCommandsAndTheCaretKeepsBlinking) {
  Edit.setPlainText("abc def");
  Edit.selectAll();
  EXPECT_EQ(Edit.selectedText(), "abc def");
  Edit.cut();
  EXPECT_EQ(Edit.toPlainText(), "");
  Edit.paste();
  EXPECT_EQ(Edit.toPlainText(), "abc def");
  Edit.undo();
  EXPECT_EQ(Edit.toPlainText(), "");
  Edit.redo();
  EXPECT_EQ(Edit.toPlainText(), "abc def");
  // No key press was faked, so nothing stopped the caret's timer.
  QTest::qWait(1200);
  Type("!");
  EXPECT_TRUE(Edit.toPlainText().contains('!'));
}

TEST_F(EditFrameTest, ACopyOffersEveryFormatAndKeepsTheSelectionAsItWas) {
  Edit.setHtml("<p>keep <b>this bold</b> text</p>");
  ASSERT_TRUE(Edit.find("this bold", RichTextEdit::FindFromStart));
  Edit.copy();
  // The document changes after the copy; what is pasted is what was copied.
  Edit.selectAll();
  Edit.insertPlainText("changed");
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasHtml());
  EXPECT_TRUE(data->hasFormat("text/rtf"));
  EXPECT_EQ(data->text(), "this bold");
  EXPECT_TRUE(data->html().contains("this")) << data->html().toStdString();
  EXPECT_TRUE(data->html().contains("<B>", Qt::CaseInsensitive) || data->html().contains("bold;"))
      << data->html().toStdString();
  const QByteArray rtf = data->data("text/rtf");
  EXPECT_TRUE(rtf.startsWith("{\\rtf")) << rtf.toStdString();
  EXPECT_TRUE(rtf.contains("\\b")) << rtf.toStdString();
  EXPECT_FALSE(rtf.contains("keep")) << "only the selection";

  Edit.selectAll();
  Edit.paste();
  EXPECT_EQ(Edit.toPlainText(), "this bold");
  EXPECT_TRUE(Edit.find("bold", RichTextEdit::FindFromStart));
  EXPECT_TRUE(Edit.fontBold()) << "the native stream carried the format";
}

}  // namespace
}  // namespace kest::test
