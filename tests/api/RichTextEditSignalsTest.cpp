// Signals, properties and slots of the public widget, driven by real Qt key
// and mouse events: each signal once per change, with the right argument.
#include <QSignalSpy>

#include "ApiFixture.h"

namespace kest::test {
namespace {

using SignalsTest = ApiFixture;

// The number of emissions of each signal since the spies were made.
struct Spies {
  // Each spy starts recording when it is made, so text typed before that is not counted.
  explicit Spies(RichTextEdit& edit)
      : Text(&edit, &RichTextEdit::textChanged),
        Selection(&edit, &RichTextEdit::selectionChanged),
        Cursor(&edit, &RichTextEdit::cursorPositionChanged),
        Undo(&edit, &RichTextEdit::undoAvailable),
        Redo(&edit, &RichTextEdit::redoAvailable),
        Copy(&edit, &RichTextEdit::copyAvailable),
        Modified(&edit, &RichTextEdit::modificationChanged) {}
  // Called between steps, so that each count covers one action alone.
  void Clear() {
    for (QSignalSpy* spy : {&Text, &Selection, &Cursor, &Undo, &Redo, &Copy, &Modified}) spy->clear();
  }
  QSignalSpy Text, Selection, Cursor, Undo, Redo, Copy, Modified;
};

TEST_F(SignalsTest, TypingUndoAndRedoFireEachSignalOncePerChange) {
  Spies spies(Edit);
  Type("a");
  EXPECT_EQ(spies.Text.count(), 1);
  EXPECT_EQ(spies.Cursor.count(), 1);
  ASSERT_EQ(spies.Undo.count(), 1);
  // The first index picks the emission and the second its argument, here whether undo is now
  // available. The ASSERT before it guards the access, as an empty spy has no element 0.
  EXPECT_TRUE(spies.Undo.at(0).at(0).toBool());
  ASSERT_EQ(spies.Modified.count(), 1);
  EXPECT_TRUE(spies.Modified.at(0).at(0).toBool());
  EXPECT_EQ(spies.Redo.count(), 0);
  EXPECT_EQ(spies.Selection.count(), 0) << "an empty selection that moves is no selection change";

  spies.Clear();
  // The second letter changes the text and the caret, but undo is already available and the
  // document already modified. Those two signals report a change of state, not each edit, and stay
  // silent.
  Type("b");
  EXPECT_EQ(spies.Text.count(), 1);
  EXPECT_EQ(spies.Cursor.count(), 1);
  EXPECT_EQ(spies.Undo.count(), 0) << "undo was available already";
  EXPECT_EQ(spies.Modified.count(), 0);
  EXPECT_EQ(Edit.toPlainText(), "ab");

  spies.Clear();
  // "a" and "b" belong to one typing step, so a single undo empties the document. That turns undo
  // off and redo on, one signal for each.
  Edit.undo();
  EXPECT_EQ(Edit.toPlainText(), "");
  EXPECT_EQ(spies.Text.count(), 1);
  ASSERT_EQ(spies.Undo.count(), 1);
  EXPECT_FALSE(spies.Undo.at(0).at(0).toBool());
  ASSERT_EQ(spies.Redo.count(), 1);
  EXPECT_TRUE(spies.Redo.at(0).at(0).toBool());

  spies.Clear();
  Press(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Edit.toPlainText(), "ab");
  EXPECT_EQ(spies.Text.count(), 1);
  ASSERT_EQ(spies.Redo.count(), 1);
  EXPECT_FALSE(spies.Redo.at(0).at(0).toBool());

  spies.Clear();
  // Clearing the flag by hand reports the new state but is no edit, so textChanged stays at 0.
  Edit.setModified(false);
  ASSERT_EQ(spies.Modified.count(), 1);
  EXPECT_FALSE(spies.Modified.at(0).at(0).toBool());
  EXPECT_EQ(spies.Text.count(), 0);
}

TEST_F(SignalsTest, SelectingAndCollapsingReportCopyAvailability) {
  Type("word");
  Spies spies(Edit);
  // The caret stands after "word", so Shift+Left selects "d". Going from no selection to one makes
  // copying available.
  Press(Qt::Key_Left, Qt::ShiftModifier);
  ASSERT_EQ(spies.Copy.count(), 1);
  EXPECT_TRUE(spies.Copy.at(0).at(0).toBool());
  EXPECT_EQ(spies.Selection.count(), 1);
  EXPECT_EQ(spies.Cursor.count(), 1);
  EXPECT_EQ(Edit.selectedText(), "d");

  spies.Clear();
  // The selection grows to "rd". It changed, so selectionChanged fires, but copying was possible
  // before and copyAvailable does not.
  Press(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(spies.Copy.count(), 0) << "still a selection";
  EXPECT_EQ(spies.Selection.count(), 1);
  EXPECT_EQ(Edit.selectedText(), "rd");

  spies.Clear();
  // Without Shift the arrow drops the selection, which counts as a selection change and makes
  // copying unavailable.
  Press(Qt::Key_Left);
  ASSERT_EQ(spies.Copy.count(), 1);
  EXPECT_FALSE(spies.Copy.at(0).at(0).toBool());
  EXPECT_EQ(spies.Selection.count(), 1);
  EXPECT_EQ(spies.Text.count(), 0);
  EXPECT_FALSE(Edit.hasSelection());
}

TEST_F(SignalsTest, SeveralReceiversHearOneChange) {
  int first = 0;
  int second = 0;
  QObject::connect(&Edit, &RichTextEdit::textChanged, [&] { ++first; });
  QObject::connect(&Edit, &RichTextEdit::textChanged, [&] { ++second; });
  // A receiver may read the editor: the change is complete when it hears it.
  QString seen;
  QObject::connect(&Edit, &RichTextEdit::textChanged, [&] { seen = Edit.toPlainText(); });
  // Two keys make two changes, so each counter reaches 2, and the text read in the last call
  // already holds both letters.
  Type("xy");
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(seen, "xy");
}

TEST_F(SignalsTest, PropertiesRoundTripThroughTheMetaObject) {
  const struct {
    const char* name;
    QVariant value;
  } cases[] = {
      {"readOnly", true},        {"modified", true},       {"zoomFactor", 1.5},    {"undoRedoEnabled", false},
      {"lineWrapWidth", 300},    {"lineSpacing", 4},       {"tabChangesFocus", true}, {"hideSelection", true},
      {"openLinks", false},      {"autoLinks", false},     {"plainText", QString("one\ntwo")},
  };
  for (const auto& c : cases) {
    // Names the property in any failure message, since all cases share the same two checks.
    SCOPED_TRACE(c.name);
    // setProperty returns false when the class declares no such property, even though Qt then
    // stores the value as a dynamic one. Reading the value back would not reveal a misspelt or
    // missing declaration.
    ASSERT_TRUE(Edit.setProperty(c.name, c.value));
    // The cases share one widget, so readOnly is still on when plainText is set last: the
    // program's own write has to get through.
    EXPECT_EQ(Edit.property(c.name), c.value);
  }
  // The user property is the one that Qt's item delegates and data mappers read and write by
  // default.
  EXPECT_TRUE(Edit.metaObject()->userProperty().isValid());
  EXPECT_STREQ(Edit.metaObject()->userProperty().name(), "plainText");
}

TEST_F(SignalsTest, ReadOnlyRefusesTypingAndPasteButTheProgramMayChangeIt) {
  Edit.setPlainText("fixed");
  Edit.setReadOnly(true);
  QSignalSpy text(&Edit, &RichTextEdit::textChanged);
  Type("zz");
  Press(Qt::Key_Backspace);
  Edit.selectAll();
  // Everything is selected, so a cut that ignored the read-only state would empty the document.
  Edit.cut();
  EXPECT_EQ(Edit.toPlainText(), "fixed");
  EXPECT_EQ(text.count(), 0);
  Edit.setPlainText("changed");
  EXPECT_EQ(Edit.toPlainText(), "changed");
  // Only the program's setPlainText is counted; the refused keys and the cut gave no signal.
  EXPECT_EQ(text.count(), 1);
}

TEST_F(SignalsTest, ClearIsAnUndoableChange) {
  Edit.setPlainText("some text");
  // The spies are made after the text is set, so they count only what clear does.
  QSignalSpy text(&Edit, &RichTextEdit::textChanged);
  QSignalSpy modified(&Edit, &RichTextEdit::modificationChanged);
  Edit.clear();
  EXPECT_TRUE(Edit.isEmpty());
  EXPECT_EQ(text.count(), 1);
  ASSERT_EQ(modified.count(), 1);
  EXPECT_TRUE(Edit.isModified());
  Edit.undo();
  EXPECT_EQ(Edit.toPlainText(), "some text");
}

TEST_F(SignalsTest, UndoRedoDisabledKeepsNoHistory) {
  Edit.setUndoRedoEnabled(false);
  QSignalSpy undo(&Edit, &RichTextEdit::undoAvailable);
  Type("abc");
  EXPECT_FALSE(Edit.isUndoAvailable());
  EXPECT_EQ(undo.count(), 0);
  // With no history kept, undo has nothing to take back and the typed text stays.
  Edit.undo();
  EXPECT_EQ(Edit.toPlainText(), "abc");
}

TEST_F(SignalsTest, FormattingSlotsChangeTheSelectionAsOneUndoStep) {
  Type("plain bold");
  // Offsets 6 to 9 of "plain bold" are "bold".
  Edit.select(6, 4);
  QSignalSpy text(&Edit, &RichTextEdit::textChanged);
  Edit.setBold(true);
  // Changing only the format counts as a change of the document, and four characters still give
  // one signal.
  EXPECT_EQ(text.count(), 1);
  EXPECT_TRUE(Edit.fontBold());
  Edit.setAlignment(Qt::AlignHCenter);
  EXPECT_EQ(Edit.alignment(), Qt::AlignHCenter);
  Edit.insertNumberedList();
  EXPECT_TRUE(Edit.inNumberedList());
  Edit.setFontPointSize(20);
  EXPECT_EQ(Edit.fontPointSize(), 20);
  Edit.setTextColor(QColor(200, 0, 0));
  EXPECT_EQ(Edit.textColor(), QColor(200, 0, 0));

  // Five formatting steps were made. Four undos take back the colour, the size, the list and the
  // alignment, in that order, and leave the bold for the undo further down.
  for (int i = 0; i < 4; ++i) Edit.undo();
  EXPECT_FALSE(Edit.inNumberedList());
  EXPECT_EQ(Edit.alignment(), Qt::AlignLeft);
  Edit.undo();
  // Selects the word again so that the format is read from it. The text is unchanged, because the
  // undos stopped before the typing.
  Edit.select(6, 4);
  EXPECT_FALSE(Edit.fontBold());
  EXPECT_EQ(Edit.toPlainText(), "plain bold");
}

TEST_F(SignalsTest, FindHonoursCaseAndWholeWordsAndWraps) {
  Edit.setPlainText("cat Catalog cat\nCAT");
  // The words start at 0 (cat), 4 (Catalog), 12 (cat) and 16 (CAT). Each search goes on from the
  // match before it, so the order of these calls decides the expected offsets.
  EXPECT_TRUE(Edit.find("cat", RichTextEdit::FindFromStart));
  EXPECT_EQ(Edit.selectionStart(), 0);
  EXPECT_TRUE(Edit.find("cat"));
  EXPECT_EQ(Edit.selectionStart(), 4) << "Catalog, case ignored";
  EXPECT_TRUE(Edit.find("cat", RichTextEdit::FindWholeWords));
  EXPECT_EQ(Edit.selectionStart(), 12);
  // From the match at 12 only CAT lies ahead, and its case differs, so the search starts over and
  // stops at 0.
  EXPECT_TRUE(Edit.find("cat", RichTextEdit::FindWholeWords | RichTextEdit::FindCaseSensitively));
  EXPECT_EQ(Edit.selectionStart(), 0) << "wrapped past CAT to the top";
  EXPECT_FALSE(Edit.find("dog"));

  // Whole words with case ignored: both "cat" and the "CAT" match, but not Catalog, which gives 3.
  // The new text goes in as written, so "CAT" becomes "dog" in small letters.
  EXPECT_EQ(Edit.replaceAll("cat", "dog", RichTextEdit::FindWholeWords), 3);
  EXPECT_EQ(Edit.toPlainText(), "dog Catalog dog\ndog");
}

TEST_F(SignalsTest, ZoomStepsAndReportsItsFactor) {
  QSignalSpy zoom(&Edit, &RichTextEdit::zoomFactorChanged);
  // Each step is 0.1, so two steps from 1.0 give 1.2.
  Edit.zoomIn(2);
  EXPECT_DOUBLE_EQ(Edit.zoomFactor(), 1.2);
  Edit.zoomOut();
  EXPECT_DOUBLE_EQ(Edit.zoomFactor(), 1.1);
  // Too large a factor is held at the upper limit of 10 and not refused, so it still counts as the
  // third change.
  Edit.setZoomFactor(100);
  EXPECT_DOUBLE_EQ(Edit.zoomFactor(), 10.0);
  EXPECT_EQ(zoom.count(), 3);
}

TEST_F(SignalsTest, CtrlClickOnALinkActivatesIt) {
  Edit.setOpenLinks(false);
  Edit.setHtml("<p><a href=\"https://example.org/page\">a link here</a></p>");
  QSignalSpy links(&Edit, &RichTextEdit::linkActivated);
  // The point lies near the top left corner, where the link's text begins; other text or margins
  // could move the link away from under it.
  QTest::mouseClick(Mouse(), Qt::LeftButton, Qt::ControlModifier, QPoint(20, 10));
  ASSERT_EQ(links.count(), 1);
  EXPECT_EQ(links.at(0).at(0).toUrl(), QUrl("https://example.org/page"));
  // The same point without Ctrl: the count stays at 1, so the key made the difference and not the
  // position.
  QTest::mouseClick(Mouse(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
  EXPECT_EQ(links.count(), 1) << "a plain click places the caret";
}

}  // namespace
}  // namespace kest::test
