// Caret blink, focus and the input method, through the hosted widget.
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QPushButton>

#include "EditorInputFixture.h"

namespace kest::testing {
namespace {

// Drives the editor's input method handling and caret blink by sending synthesized
// QInputMethodEvents straight to the widget. sendEvent delivers before it returns, so a test can
// check the document on the next line. Preedit sends composing text with no commit string, and
// Commit sends a commit string with an empty preedit.
class TFocusImeTest : public TEditorInputTest {
 protected:
  void Preedit(const QString& text) {
    QInputMethodEvent event(text, {});
    QApplication::sendEvent(&Widget, &event);
  }
  void Commit(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&Widget, &event);
  }
};

TEST_F(TFocusImeTest, ThePreeditIsShownButOnlyTheCommitEntersTheDocument) {
  Load("ab^");
  int changes = 0;
  Editor().OnChange = [&] { ++changes; };
  // Each event carries the whole composing text, so "ka" replaces "k" instead of following it.
  Preedit("k");
  Preedit("ka");
  EXPECT_EQ(Show(), "ab^");
  EXPECT_EQ(Editor().ImePreedit(), u"ka");
  Commit(QString::fromUtf16(u"\u304B"));
  // The three bytes are U+304B in UTF-8, the form Show answers in.
  EXPECT_EQ(Show(), "ab\xE3\x81\x8B^");
  EXPECT_TRUE(Editor().ImePreedit().empty());
  EXPECT_GT(changes, 0);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Describe(Editor().Context().Content), "ab") << "the commit is one undo step";
}

TEST_F(TFocusImeTest, CommittedTextGoesInAsGivenAndReplacesTheSelection) {
  Load("a[bc]^d");
  // Full-width ABC and a circled one, as a Japanese input method commits
  // them: no compatibility folding to "ABC1".
  Commit(QString::fromUtf16(u"\uFF21\uFF22\uFF23\u2460"));
  EXPECT_EQ(Show(), "a\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3\xE2\x91\xA0^d");
}

TEST_F(TFocusImeTest, AGrowingCompositionInsertsEachNewCharacterOnce) {
  Load("x^");
  Editor().ImeStartComposition();
  // Each call passes the whole composition so far and only the new tail goes in: "a", then "b",
  // then "cd".
  Editor().ImeComposition(u"a");
  Editor().ImeComposition(u"ab");
  Editor().ImeComposition(u"abcd");  // two characters at once go in once
  EXPECT_EQ(Show(), "xabcd^");
  // An empty composition sets the position back to 0; the text already inserted stays.
  Editor().ImeComposition(u"");
  EXPECT_EQ(Editor().ImePosition(), 0);
  Editor().ReadOnly = true;
  Commit("y");
  EXPECT_EQ(Show(), "xabcd^");
}

TEST_F(TFocusImeTest, TheCandidateWindowGoesToTheCaret) {
  Load("abc^");
  const QRect caret = Widget.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // The caret's XY is relative to the viewport while the query answers in widget coordinates,
  // hence the added viewport offset.
  EXPECT_EQ(caret.left(), Editor().Caret().XY.X + Widget.viewport()->x());
  EXPECT_EQ(caret.top(), Editor().Caret().XY.Y + Widget.viewport()->y());
  EXPECT_EQ(caret.height(), Editor().Caret().LH);
  EXPECT_TRUE(Widget.testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(TFocusImeTest, TheCaretBlinksOnlyWithTheFocus) {
  Load("ab^");
  ASSERT_TRUE(Widget.hasFocus());
  Editor().CaretTimerTick();
  EXPECT_FALSE(Editor().FDoCaret);
  Editor().CaretTimerTick();
  EXPECT_TRUE(Editor().FDoCaret);
  QPushButton other(Widget.parentWidget());
  Widget.clearFocus();
  // The last tick left the caret shown, so this one can still hide it.
  Editor().CaretTimerTick();
  EXPECT_FALSE(Editor().FDoCaret) << "a shown caret still hides";
  Editor().CaretTimerTick();
  EXPECT_FALSE(Editor().FDoCaret) << "a hidden caret stays hidden without the focus";
}

TEST_F(TFocusImeTest, FocusEventsFireAndRepaint) {
  Load("ab^");
  int enters = 0;
  int exits = 0;
  Editor().OnEnter = [&] { ++enters; };
  Editor().OnExit = [&] { ++exits; };
  // The fixture has already focused the widget, so focus must leave before it can enter again.
  Widget.clearFocus();
  Widget.setFocus();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(enters, 1);
  EXPECT_TRUE(Editor().FDoCaret);
}

}  // namespace
}  // namespace kest::testing
