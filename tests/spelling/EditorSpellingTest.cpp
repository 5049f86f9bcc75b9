// Spell checking in the editor widget on the offscreen display, driven
// with real Qt key and mouse events and the real en_US dictionary: words
// marked as typing ends them, a document read while the widget is idle,
// the context menu of a marked word, and an editor without a dictionary.
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

#include "SpellingFixture.h"
#include "control/qt/EditorInputFixture.h"
#include "editor/spelling/qt/SpellCheckTimer.h"

namespace kest::testing {
namespace {

// The texts of the marked runs, a word over several runs as one.
std::vector<std::string> MarkedWordsOf(const TKestRichEditor& editor) {
  std::vector<std::string> words;
  bool open = false;
  for (int i = 0; i < editor.ElementCount(); ++i) {
    const auto* run = dynamic_cast<const TTextElement*>(editor.ElementAt(i));
    const bool marked = run != nullptr && run->Error;
    if (marked && open) words.back() += ToUtf8(run->Text);
    else if (marked) words.push_back(ToUtf8(run->Text));
    open = marked;
  }
  return words;
}

class EditorSpellingTest : public TEditorInputTest {
 protected:
  EditorSpellingTest() { Spelling.SetLanguage(QStringLiteral("en_US")); }

  std::vector<std::string> MarkedWords() { return MarkedWordsOf(Editor()); }
  // The document's text, a paragraph break as a line feed.
  std::string Text() {
    std::string text;
    for (int i = 0; i < Editor().ElementCount(); ++i) {
      const TREElement* e = Editor().ElementAt(i);
      text += IsText(e) ? ToUtf8(e->Text) : IsLineBreak(e) ? std::string("\n") : std::string();
    }
    return text;
  }
  // Lets the idle reading finish.
  void Settle() {
    QTRY_VERIFY(!Spelling.Check().PassPending());
    Paint();
  }
  // The element of the first marked run.
  int FirstMarked() {
    for (int i = 0; i < Editor().ElementCount(); ++i)
      if (const auto* run = dynamic_cast<const TTextElement*>(Editor().ElementAt(i)); run != nullptr && run->Error)
        return i;
    return -1;
  }
  // Right-clicks the view at p and answers the texts of the menu's items;
  // choose may pick an item to click, otherwise the menu is closed.
  QStringList RightClick(QPoint p, const QString& choose = {}) {
    QStringList shown;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr || !menu->isVisible()) return;
      poll.stop();
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (!choose.isEmpty() && action->text() == choose) chosen = action;
      }
      if (chosen != nullptr) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
      else menu->close();
    });
    poll.start();
    QTest::mouseClick(Widget.windowHandle(), Qt::RightButton, {}, View()->mapTo(&Widget, p));
    QTest::qWait(20);
    poll.stop();
    return shown;
  }

  TConfigHome Config;
  TSpellCheckTimer Spelling{Widget};
};

TEST_F(EditorSpellingTest, ATypedWordIsMarkedWhenItEnds) {
  Load("{}^");
  Type("teh");
  EXPECT_TRUE(MarkedWords().empty()) << "not while it is being typed";
  Type(" ");
  EXPECT_EQ(MarkedWords(), std::vector<std::string>{"teh"});
  Type("the cat. ");
  EXPECT_EQ(MarkedWords(), std::vector<std::string>{"teh"});
  // Never marked: a word with digits, a mail address, a web address.
  Type("abc123 someone@exampel.com http://exampel.com/teh ");
  Settle();
  EXPECT_EQ(MarkedWords(), std::vector<std::string>{"teh"});
}

TEST_F(EditorSpellingTest, TheMarkOfATypedWordIsNoUndoStepOfItsOwn) {
  Load("A ^");
  Type("teh ");
  ASSERT_EQ(MarkedWords(), std::vector<std::string>{"teh"});
  Settle();
  // One undo takes the typing back, the mark with it.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "A ");
  Settle();
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Text(), "A teh ");
  EXPECT_EQ(MarkedWords(), std::vector<std::string>{"teh"});
}

TEST_F(EditorSpellingTest, TheWordAtTheCaretWaitsUntilTheCaretLeavesIt) {
  Load("{}^");
  Type("the tehx");
  Settle();
  EXPECT_TRUE(MarkedWords().empty());
  Key(Qt::Key_Home);
  QTRY_COMPARE(MarkedWords(), std::vector<std::string>{"tehx"});
}

TEST_F(EditorSpellingTest, ALoadedDocumentIsMarkedWhileTheWidgetIsIdle) {
  Load("^Thsi is a documant|\n|{b}wi|th mistaeks, |{url:http://example.com}clik heer| and a link.");
  const int undoSteps = Editor().UndoCount();
  // A slice reads only what its time allows: one with no time reads one word.
  EXPECT_TRUE(Spelling.Check().CheckSlice(std::chrono::steady_clock::now()));
  EXPECT_LE(MarkedWords().size(), 1U);
  QTRY_COMPARE(MarkedWords(), (std::vector<std::string>{"Thsi", "documant", "mistaeks"}));
  // The marks are no edit.
  EXPECT_EQ(Editor().UndoCount(), undoSteps);
  EXPECT_FALSE(Editor().Modified());
  std::string problem;
  EXPECT_TRUE(Editor().Check(&problem)) << problem;

  // A change is read again: text put in by the program, and a correction.
  Settle();
  Editor().Caret().MoveTo(Editor().LastElement(), Editor().LastElement()->TextLength());
  Editor().InsertText(u" Anothr one");
  Editor().Caret().MoveTo(Editor().FirstElement(), 0);
  QTRY_COMPARE(MarkedWords(), (std::vector<std::string>{"Thsi", "documant", "mistaeks", "Anothr"}));
  Editor().FirstElement()->Text = u"This";
  Editor().DoChange();
  QTRY_COMPARE(MarkedWords(), (std::vector<std::string>{"documant", "mistaeks", "Anothr"}));
}

TEST_F(EditorSpellingTest, ChoosingASuggestionReplacesTheWordAsOneUndoStep) {
  Load("{}^");
  Type("A teh cat ");
  ASSERT_EQ(MarkedWords(), std::vector<std::string>{"teh"});
  Paint();
  const int marked = FirstMarked();
  const QStringList shown = RightClick(CharPoint(marked, 1), QStringLiteral("the"));
  ASSERT_GE(shown.size(), 4);
  // The suggestions come first.
  const qsizetype the = shown.indexOf(QStringLiteral("the"));
  EXPECT_TRUE(the >= 0 && the < shown.indexOf("Ignore")) << shown.join(", ").toStdString();
  EXPECT_EQ(shown.mid(shown.indexOf("Ignore"), 4),
            (QStringList{"Ignore", "Add to dictionary", "-", "Undo"}));
  // Once the widget made its menu, the control's menu is its own again.
  EXPECT_FALSE(Spelling.Check().HasMenuItems());
  EXPECT_EQ(Describe(Editor().Context().Content).find("{err}"), std::string::npos);
  EXPECT_EQ(ToUtf8(Editor().ElementAt(marked)->Text), "the");
  EXPECT_EQ(Text(), "A the cat ");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "A teh cat ");
  EXPECT_EQ(MarkedWords(), std::vector<std::string>{"teh"});

  // The items are the marked word's alone: elsewhere the menu is the editor's.
  const QStringList plain = RightClick(CharPoint(0, 0));
  ASSERT_FALSE(plain.isEmpty());
  EXPECT_EQ(plain.front(), "Undo");
}

TEST_F(EditorSpellingTest, IgnoreUnmarksTheWordEverywhereForTheSession) {
  Load("^Kestrelish birds and kestrelish nests, kestrelish.");
  QTRY_COMPARE(MarkedWords(), (std::vector<std::string>{"Kestrelish", "kestrelish", "kestrelish"}));
  RightClick(CharPoint(FirstMarked() + 2, 1), QStringLiteral("Ignore"));
  // Only this spelling of it.
  EXPECT_EQ(MarkedWords(), std::vector<std::string>{"Kestrelish"});
  Settle();
  EXPECT_EQ(MarkedWords(), std::vector<std::string>{"Kestrelish"});
  EXPECT_FALSE(QFile::exists(Config.WordsFile("en_US")));
}

TEST_F(EditorSpellingTest, AddToDictionaryWritesThePersonalListThatANewEditorReads) {
  Load("^The kestrelish bird and a kestrelish nest.");
  QTRY_COMPARE(MarkedWords(), (std::vector<std::string>{"kestrelish", "kestrelish"}));
  RightClick(CharPoint(FirstMarked(), 2), QStringLiteral("Add to dictionary"));
  EXPECT_TRUE(MarkedWords().empty());
  QFile list(Config.WordsFile("en_US"));
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  EXPECT_EQ(list.readAll(), QByteArray("kestrelish\n"));

  // A restart: the checker goes with the last editor that held it, and a
  // new editor's checker reads the list from the file.
  const std::weak_ptr<TSpellChecker> first = Spelling.Check().Checker();
  Spelling.SetLanguage({});
  ASSERT_TRUE(first.expired());
  TKestRichEditorWidget other;
  TSpellCheckTimer otherSpelling(other);
  otherSpelling.SetLanguage(QStringLiteral("en_US"));
  LoadWithCaret(other.Editor(), "^A kestrelish teh.");
  QTRY_COMPARE(MarkedWordsOf(other.Editor()), std::vector<std::string>{"teh"});
}

TEST_F(EditorSpellingTest, WithoutADictionaryNothingIsMarked) {
  Load("^Thsi documant has mistaeks.");
  QTRY_COMPARE(MarkedWords().size(), 3U);
  // A language no dictionary serves takes the marks away and sets none.
  Spelling.SetLanguage(QStringLiteral("xx_XX"));
  EXPECT_FALSE(Spelling.HasDictionary());
  EXPECT_TRUE(MarkedWords().empty());
  Editor().Caret().MoveTo(Editor().LastElement(), Editor().LastElement()->TextLength());
  Type(" teh more ");
  QTest::qWait(50);
  EXPECT_TRUE(MarkedWords().empty());
  const QStringList menu = RightClick(CharPoint(0, 1));
  ASSERT_FALSE(menu.isEmpty());
  EXPECT_EQ(menu.front(), "Undo");
  // And a dictionary again marks them.
  Spelling.SetLanguage(QStringLiteral("en-US"));
  QTRY_COMPARE(MarkedWords(), (std::vector<std::string>{"Thsi", "documant", "mistaeks", "teh"}));
}

}  // namespace
}  // namespace kest::testing
