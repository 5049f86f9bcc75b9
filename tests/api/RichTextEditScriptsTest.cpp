// Text in the scripts people write, through the public widget with real
// key events: paragraphs without spaces wrap, the caret and Backspace treat
// what users see as one character as one, word moves stop at words.
#include <QAbstractScrollArea>
#include <QScrollBar>

#include "ApiFixture.h"

namespace kest::test {
namespace {

// Loads text in several scripts and checks wrapping through the scroll bars, and caret moves and
// deletions through the caret offset and the remaining text. Offsets count UTF-16 units, so one
// visible character may span several of them, and the expected numbers follow from that.
class ScriptsTest : public ApiFixture {
 protected:
  [[nodiscard]] QAbstractScrollArea* Area() const { return static_cast<QAbstractScrollArea*>(Edit.focusProxy()); }
  void Show(const QString& text) {
    Edit.setPlainText(text);
    // Runs the pending layout, so the scroll bars are up to date when a test reads them.
    QApplication::processEvents();
  }
};

TEST_F(ScriptsTest, ParagraphsWithoutSpacesWrapAtTheViewsWidth) {
  const struct {
    const char* Script;
    QString Sentence;
  } scripts[] = {
      {"Chinese", QString::fromUtf8("我们的编辑器可以处理很长的中文段落，而且每一行都在窗口的边缘换行。")},
      {"Japanese", QString::fromUtf8("日本語の文章はスペースなしで書かれますが、行はきちんと折り返されます。")},
      {"Thai", QString::fromUtf8("ภาษาไทยเขียนติดกันโดยไม่มีช่องว่างระหว่างคำแต่ก็ต้องตัดบรรทัดได้")},
  };
  for (const auto& s : scripts) {
    Show(s.Sentence.repeated(20));
    EXPECT_FALSE(Area()->horizontalScrollBar()->isVisible()) << s.Script << ": no line runs off the right edge";
    EXPECT_TRUE(Area()->verticalScrollBar()->isVisible()) << s.Script << ": the paragraph takes many lines";
  }
  Show(QString("x").repeated(400));
  EXPECT_TRUE(Area()->horizontalScrollBar()->isVisible()) << "a word with no break opportunity still overflows";
}

TEST_F(ScriptsTest, ArrowsAndDeleteKeysTakeWholeClusters) {
  // A plain "e" followed by a combining accent: two units that show as one letter, so "x" starts
  // at 2.
  Show(QString::fromUtf8("e\u0301x"));
  Edit.setCursorPosition(0);
  Press(Qt::Key_Right);
  EXPECT_EQ(Edit.cursorPosition(), 2) << "over the letter and its accent";
  Press(Qt::Key_Left);
  EXPECT_EQ(Edit.cursorPosition(), 0);
  Press(Qt::Key_Delete);
  EXPECT_EQ(Edit.toPlainText(), "x") << "Delete takes the letter with its accent";

  const struct {
    const char* Name;
    QString Text;
    QString Left;
  } rows[] = {
      {"family emoji", QString::fromUtf8("a👩‍👩‍👧"), "a"},
      {"flag", QString::fromUtf8("a🇩🇪"), "a"},
      {"thumb with skin tone", QString::fromUtf8("a👍🏽"), "a"},
      {"combining accent: the accent first", QString::fromUtf8("xe\u0301"), "xe"},
  };
  // Backspace removes an emoji sequence whole but takes only the accent from a letter, unlike
  // Delete above, which took both.
  for (const auto& row : rows) {
    Show(row.Text);
    Edit.setCursorPosition(row.Text.size());
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Edit.toPlainText(), row.Left) << row.Name;
  }
  Show(QString::fromUtf8("a🇩🇪b"));
  Edit.setCursorPosition(1);
  Press(Qt::Key_Right);
  // A flag is two regional indicators of two units each, so from 1 the caret lands on 1 + 4 = 5.
  EXPECT_EQ(Edit.cursorPosition(), 5) << "over the whole flag";
  Type("!");
  EXPECT_EQ(Edit.toPlainText(), QString::fromUtf8("a🇩🇪!b"));
}

TEST_F(ScriptsTest, CtrlArrowsStopAtEveryWordOfAChineseRun) {
  const QString text = QString::fromUtf8("我们的编辑器 next word");
  Show(text);
  Edit.setCursorPosition(0);
  QList<int> stops;
  // Ends at the end of the text or after 8 presses, so a caret that stops moving cannot hang the
  // test.
  for (int i = 0; i < 8 && (stops.isEmpty() || stops.back() < text.size()); ++i) {
    Press(Qt::Key_Right, Qt::ControlModifier);
    stops << Edit.cursorPosition();
  }
  ASSERT_GE(stops.size(), 3);
  // The Chinese run fills offsets 0 to 5 and a space follows at 6, so "next" starts at 7 and
  // "word" at 12. A first stop below 6 means that the run was split into words.
  EXPECT_LT(stops.front(), 6) << "the first stop is inside the Chinese run";
  EXPECT_TRUE(stops.contains(7)) << "next";
  EXPECT_TRUE(stops.contains(12)) << "word";
  Edit.setCursorPosition(12);
  Press(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(Edit.cursorPosition(), 7);
}

}  // namespace
}  // namespace kest::test
