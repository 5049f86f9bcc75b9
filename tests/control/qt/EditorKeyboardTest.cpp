// Keyboard input through the hosted widget: typing, Enter in and out of
// lists, Backspace and Delete, the navigation keys with Shift and Ctrl, the
// Ctrl shortcuts, undo and redo, read-only mode and Tab.
#include <QClipboard>
#include <QFontInfo>
#include <QTemporaryDir>

#include "EditorInputFixture.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/html/HtmlWriter.h"
#include "editor/platform/qt/QtConvert.h"

namespace kest::testing {
namespace {

using TKeyboardTest = TEditorInputTest;

// Load and Show share one markup: ^ is the caret, [ and ] hold the selection and | parts the
// elements. "ab^cd" with "x Y!" typed gives "abx Y!^cd", so the caret ends behind the last typed
// character. In the second half the text goes into the empty run {} and no second run appears.
TEST_F(TKeyboardTest, TypedCharactersGoInAtTheCaret) {
  Load("ab^cd");
  Type("x Y!");
  EXPECT_EQ(Show(), "abx Y!^cd");
  Load("{}^");
  Type("hello");
  EXPECT_EQ(Show(), "hello^");
}

// Three keys that must leave the document alone are pressed in a row, and one comparison at the
// end covers them all.
TEST_F(TKeyboardTest, ControlCharactersAndDeleteTypeNothing) {
  Load("ab^");
  QGuiApplication::clipboard()->clear();  // Ctrl+V pastes, and there is nothing to paste
  Key(Qt::Key_Escape);
  Key(Qt::Key_V, Qt::ControlModifier);
  Key(Qt::Key_Tab);  // without WantTab the focus moves on
  EXPECT_EQ(Show(), "ab^");
}

// The tab becomes an element of its own behind the run "ab", not a character inside it.
TEST_F(TKeyboardTest, TabInsertsATabOnlyWithWantTab) {
  Load("ab^");
  Editor().WantTab = true;
  Key(Qt::Key_Tab);
  EXPECT_EQ(Show(), "ab|<tab>^");
  // Without WantTab the same key hands the focus on, so the widget must still have it here.
  EXPECT_TRUE(Widget.hasFocus());
}

// One row for the Enter key. Before and After are in the caret markup, so a row checks the caret
// as well as the text.
struct TEnterCase {
  // Also the last part of the generated test's name, so it has to be unique among the rows and
  // made of letters, digits or underscores.
  const char* Name;
  std::string Before;
  Qt::KeyboardModifiers Modifiers;
  std::string After;
};
// GoogleTest finds this by the argument's type and prints the row's name when a test fails, not
// the bytes of the struct.
inline void PrintTo(const TEnterCase& row, std::ostream* os) { *os << row.Name; }


class EnterKey : public TEditorInputTest, public ::testing::WithParamInterface<TEnterCase> {};

// Each row runs on a fresh fixture, so no row starts from the caret or text another one left.
TEST_P(EnterKey, SplitsParagraphsAndListItems) {
  Load(GetParam().Before);
  Key(Qt::Key_Return, GetParam().Modifiers);
  EXPECT_EQ(Show(), GetParam().After);
  std::string problem;
  // The text can look right while the structure under it is broken, so Check looks at the document
  // too and its finding goes into the failure message.
  EXPECT_TRUE(Editor().Check(&problem)) << problem;
}

// A paragraph break is an element, written |\n|, so Enter in "ab^cd" turns one run into three
// elements. At the end of a list item Enter adds a break and a new bullet; with Shift it adds the
// break alone. On an empty last item it adds nothing: the bullet goes, the break before it stays,
// and the caret lands behind <end>.
INSTANTIATE_TEST_SUITE_P(
    Rows, EnterKey,
    ::testing::Values(
        TEnterCase{"SplitsAParagraph", "ab^cd", Qt::NoModifier, "ab|\n|^cd"},
        TEnterCase{"NewListItem", Indented("<start>|<bullet>|ab^|<end>"), Qt::NoModifier,
                   Indented("<start>|<bullet>|ab|\n|<bullet>^|<end>")},
        TEnterCase{"ShiftEnterInAListIsAParagraphBreak", Indented("<start>|<bullet>|ab^|<end>"),
                   Qt::ShiftModifier, Indented("<start>|<bullet>|ab|\n^|<end>")},
        TEnterCase{"EnterOnAnEmptyLastItemEndsTheList", Indented("<start>|<bullet>|ab|\n|<bullet>^|<end>"),
                   Qt::NoModifier, Indented("<start>|<bullet>|ab|\n|<end>^")}),
    [](const auto& info) { return std::string(info.param.Name); });

// SingleLine is set after loading, so only the key is under test. Enter must neither split the run
// nor move the caret.
TEST_F(TKeyboardTest, EnterInSingleLineModeInsertsNothing) {
  Load("ab^cd");
  Editor().SingleLine = true;
  Key(Qt::Key_Return);
  EXPECT_EQ(Show(), "ab^cd");
}

// Within one Load the keys build on each other: Backspace makes "abc^def" into "ab^def", then
// Delete makes that "ab^ef". With a selection, Delete takes the selection only, so the "d" behind
// it stays. Backspace at a line's start removes the break element but leaves "ab" and "cd" as two
// runs.
TEST_F(TKeyboardTest, BackspaceAndDeleteRemoveCharactersAndSelections) {
  Load("abc^def");
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Show(), "ab^def");
  Key(Qt::Key_Delete);
  EXPECT_EQ(Show(), "ab^ef");
  Load("a[bc]^d");
  Key(Qt::Key_Delete);
  EXPECT_EQ(Show(), "a^d");
  Load("ab|\n|^cd");
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Show(), "ab|^cd");
}

// The first item loses its bullet and joins "ab", and the list now starts at the second item. The
// first half presses End before Delete, the second deletes straight from the loaded caret, which
// covers both ways of standing at a line's end. When the joined item was the only one, the <start>
// and <end> marks must go with it.
TEST_F(TKeyboardTest, DeleteAtAParagraphsEndBeforeAListJoinsOnlyTheFirstItem) {
  Load("ab^|\n|" + Indented("<start>|<bullet>|cd|\n|<bullet>|ef|<end>"));
  Key(Qt::Key_End);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Show(), "ab|^cd|\n|" + Indented("<start>|<bullet>|ef|<end>"));
  Load("ab^|\n|" + Indented("<start>|<bullet>|cd|<end>"));
  Key(Qt::Key_Delete);
  EXPECT_EQ(Show(), "ab|^cd") << "a one-item list is gone";
}

// The caret is behind "cd", so Delete has to act on the selected picture and not at the caret.
// Describe writes the content without caret marks, and one Ctrl+Z must bring back the picture with
// its size.
TEST_F(TKeyboardTest, DeleteRemovesASelectedPictureAsOneUndoStep) {
  Load("ab|<pic:30x20>|cd^");
  Editor().SetSelected(Editor().ElementAt(1));
  Key(Qt::Key_Delete);
  EXPECT_EQ(Describe(Editor().Context().Content), "ab|cd");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Describe(Editor().Context().Content), "ab|<pic:30x20>|cd");
}

// A navigation key on a two-line document, with and without Shift and Ctrl.
struct TNavigationCase {
  // Part of the generated test's name, under the same rules as in TEnterCase.
  const char* Name;
  std::string Before;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  std::string After;
};
inline void PrintTo(const TNavigationCase& row, std::ostream* os) { *os << row.Name; }


class NavigationKey : public TEditorInputTest, public ::testing::WithParamInterface<TNavigationCase> {};

// In the expected text [ is where the selection began and ] is its moving end, which goes with the
// caret. Shift+Left from "ab c^d" therefore gives "ab ^]c[d", with ] before [ since the selection
// runs backwards.
TEST_P(NavigationKey, MovesTheCaretAndSelection) {
  Load(GetParam().Before);
  Key(GetParam().Key, GetParam().Modifiers);
  EXPECT_EQ(Show(), GetParam().After);
}

// These names are shared by the navigation rows and by the shortcut rows further down.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kShiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;

// At a break the caret's element counts too: "ab^|\n" is the end of the run, "ab|^\n" is on the
// break, where End and Left put it. Ctrl+Left goes to a word's start and Ctrl+Right to the next
// word's, so "f^oo bar" becomes "foo ^bar"; a picture stops it. The emoji is two UTF-16 units that
// one Right must pass together. Its literal is split before "b" because a hex escape would
// otherwise take the b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Rows, NavigationKey,
    ::testing::Values(
        TNavigationCase{"Left", "ab c^d|\n|ef gh", Qt::Key_Left, kNone, "ab ^cd|\n|ef gh"},
        TNavigationCase{"ShiftLeft", "ab c^d|\n|ef gh", Qt::Key_Left, kShift, "ab ^]c[d|\n|ef gh"},
        TNavigationCase{"CtrlLeftFromTheEnd", "ab cd^|\n|ef", Qt::Key_Left, kCtrl, "ab ^cd|\n|ef"},
        TNavigationCase{"CtrlLeftOverATrailingSpace", "ab cd ^", Qt::Key_Left, kCtrl, "ab ^cd "},
        TNavigationCase{"ShiftCtrlLeft", "ab cd^", Qt::Key_Left, kShiftCtrl, "ab ^]cd["},
        TNavigationCase{"LeftAcrossABreak", "ab|\n|^cd", Qt::Key_Left, kNone, "ab|^\n|cd"},
        TNavigationCase{"Right", "a^b cd", Qt::Key_Right, kNone, "ab^ cd"},
        TNavigationCase{"RightOverASurrogatePair", "a^\xF0\x9F\x98\x80" "b", Qt::Key_Right, kNone,
                        "a\xF0\x9F\x98\x80^b"},
        TNavigationCase{"ShiftRight", "a^b cd", Qt::Key_Right, kShift, "a[b^] cd"},
        TNavigationCase{"CtrlRightInsideTheFirstWord", "f^oo bar", Qt::Key_Right, kCtrl, "foo ^bar"},
        TNavigationCase{"ShiftCtrlRight", "f^oo bar", Qt::Key_Right, kShiftCtrl, "f[oo ^]bar"},
        TNavigationCase{"RightAcrossABreak", "ab^|\n|cd", Qt::Key_Right, kNone, "ab|\n|^cd"},
        TNavigationCase{"RightOntoAPicture", "a^|<pic:10x10>|b", Qt::Key_Right, kNone, "a|<pic:10x10>^|b"},
        TNavigationCase{"CtrlRightStopsBeforeAPicture", "^ab|<pic:10x10>|cd", Qt::Key_Right, kCtrl,
                        "ab|^<pic:10x10>|cd"},
        TNavigationCase{"CtrlLeftAcrossRuns", "ab c|{b}d^", Qt::Key_Left, kCtrl, "ab ^c|{b}d"},
        TNavigationCase{"Home", "ab cd^|\n|ef", Qt::Key_Home, kNone, "^ab cd|\n|ef"},
        TNavigationCase{"ShiftHome", "ab cd^|\n|ef", Qt::Key_Home, kShift, "^]ab cd[|\n|ef"},
        TNavigationCase{"CtrlHome", "ab|\n|cd^", Qt::Key_Home, kCtrl, "^ab|\n|cd"},
        TNavigationCase{"ShiftCtrlHome", "ab|\n|cd^", Qt::Key_Home, kShiftCtrl, "^]ab|\n|cd["},
        TNavigationCase{"End", "^ab cd|\n|ef", Qt::Key_End, kNone, "ab cd|^\n|ef"},
        TNavigationCase{"ShiftEnd", "^ab cd|\n|ef", Qt::Key_End, kShift, "[ab cd^]|\n|ef"},
        TNavigationCase{"CtrlEnd", "^ab|\n|cd", Qt::Key_End, kCtrl, "ab|\n|cd^"},
        TNavigationCase{"ShiftCtrlEnd", "^ab|\n|cd", Qt::Key_End, kShiftCtrl, "[ab|\n|cd^]"},
        TNavigationCase{"Up", "ab|\n|c^d", Qt::Key_Up, kNone, "a^b|\n|cd"},
        TNavigationCase{"UpOnTheFirstLineDoesNothing", "a^b|\n|cd", Qt::Key_Up, kNone, "a^b|\n|cd"},
        TNavigationCase{"ShiftUp", "ab|\n|c^d", Qt::Key_Up, kShift, "a^]b|\n|c[d"},
        TNavigationCase{"Down", "a^b|\n|cd", Qt::Key_Down, kNone, "ab|\n|c^d"},
        TNavigationCase{"ShiftDown", "a^b|\n|cd", Qt::Key_Down, kShift, "a[b|\n|c^]d"},
        TNavigationCase{"PageUpWithoutScrollingGoesToTheTop", "ab|\n|cd^", Qt::Key_PageUp, kNone, "^ab|\n|cd"},
        TNavigationCase{"PageDownWithoutScrollingGoesToTheEnd", "^ab|\n|cd", Qt::Key_PageDown, kNone, "ab|\n|cd^"},
        TNavigationCase{"ShiftPageDown", "^ab|\n|cd", Qt::Key_PageDown, kShift, "[ab|\n|cd^]"},
        TNavigationCase{"InsertAloneDoesNothing", "a^b", Qt::Key_Insert, kNone, "a^b"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The text is 60 + 1 + 10 = 71 characters long, so the paragraph's end would be index 71. An index
// below 70 shows that End stopped where the line wraps.
TEST_F(TKeyboardTest, EndOnAWrappedLineStopsAtTheVisualLineEnd) {
  Load("^" + std::string(60, 'w') + " " + std::string(10, 'v'));
  Key(Qt::Key_End);
  // The flag tells a caret held at the end of a wrapped line from one that merely has the same
  // index.
  EXPECT_TRUE(Editor().Caret().EndOfLine);
  EXPECT_LT(Editor().Caret().CharIndex(), 70);
  // Home is relative to the visual line as well, and as this is the first line it leads to 0.
  Key(Qt::Key_Home);
  EXPECT_EQ(Editor().Caret().CharIndex(), 0);
}

// Each line of a wrapped paragraph ends where layout broke it: a click right
// of a line and End on it stop there, also when a word wider than the view
// elsewhere makes the document scroll sideways, and Home goes to the start
// of the same line.
TEST_F(TKeyboardTest, EndAndClicksStopAtTheEndOfEachWrappedLine) {
  // Forty short words fill several lines, while the 90 letters of the wide paragraph have no space
  // to break at.
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i) + " ";
  const std::string wide = "|\n|" + std::string(90, 'x');
  // The three documents are a single run, a bold run in front so that a line can start in one
  // element and end in another, and the wide word in a paragraph after the wrapped one.
  for (const std::string& doc : {"^" + words, "^{b}Bold start |" + words + "|tail", "^" + words + wide}) {
    Load(doc);
    const TLineTable& lines = Editor().LineTable();
    // The loop below could pass without checking a line if layout gave too few, so this stops the
    // test first.
    ASSERT_GE(lines.Valid(), 4u) << doc;
    // A line is checked only if another follows it, because Down needs a target. The bound on the
    // next line's element ends the loop before "tail" or the wide word, which are element 2 in
    // their documents.
    for (size_t k = 0; k + 1 < lines.Valid() && lines[k + 1].Start.Index <= 1; ++k) {
      // Where the line ends: before the space that closes it.
      const TLineStart end = lines[k].End;
      // End lies behind the closing space, so a line that ends at offset 25 of element 1 wants the
      // caret at "1:24".
      const std::string want = std::to_string(end.Index) + ":" + std::to_string(end.Offset - 1);
      // The element's index is part of the result, since the same character index in another run
      // would be another place.
      const auto caret = [&] {
        return std::to_string(Editor().IndexOfElement(Editor().Caret().Element)) + ":" +
               std::to_string(Editor().Caret().CharIndex());
      };
      // The lines' Y counts from the top of the document, so the scroll offset comes off to get a
      // point in the view. Half the height aims at the middle of the line.
      QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(390, lines[k].Y + lines[k].Height / 2 - Editor().TopLeft().Y));
      EXPECT_EQ(caret(), want) << "click right of line " << k << " of " << doc;
      Paint();
      Key(Qt::Key_Home);
      const std::string start = std::to_string(lines[k].Start.Index) + ":" + std::to_string(lines[k].Start.Offset);
      EXPECT_EQ(caret(), start) << "Home on line " << k << " of " << doc;
      Paint();
      Key(Qt::Key_End);
      EXPECT_EQ(caret(), want) << "End on line " << k << " of " << doc;
      EXPECT_TRUE(Editor().Caret().EndOfLine);
      Paint();
      // Shift+End from the line's start selects that line only; Down goes to
      // the next line's start.
      Key(Qt::Key_Home);
      Paint();
      Key(Qt::Key_End, Qt::ShiftModifier);
      EXPECT_EQ(caret(), want) << "Shift+End on line " << k << " of " << doc;
      // The end of the selection was checked through the caret; this element and the character
      // below check that its start stayed on the same line.
      EXPECT_EQ(Editor().IndexOfElement(Editor().Selection().FromElement()), lines[k].Start.Index);
      EXPECT_EQ(Editor().Selection().FromChar(), lines[k].Start.Offset);
      Paint();
      Key(Qt::Key_Home);
      Paint();
      Key(Qt::Key_Down);
      const std::string next = std::to_string(lines[k + 1].Start.Index) + ":" + std::to_string(lines[k + 1].Start.Offset);
      EXPECT_EQ(caret(), next) << "Down from the start of line " << k << " of " << doc;
      Paint();
    }
  }
}

// The two combinations must select nothing. Plain Ctrl+A then selects everything, which shows that
// the letter does work, and it leaves the caret between "a" and "b".
TEST_F(TKeyboardTest, CtrlAltAndShiftCtrlLettersAreNoShortcuts) {
  Load("a^b");
  Key(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
  Key(Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_FALSE(Editor().HasSelection());
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Show(), "[a^b]");
}

// One row for a format shortcut. After holds the content alone, without caret or selection marks.
struct TShortcutCase {
  const char* Name;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  // Copied to the editor's option of the same name after loading and before the key is sent.
  bool AllowFormatShortCuts;
  std::string After;
};
inline void PrintTo(const TShortcutCase& row, std::ostream* os) { *os << row.Name; }


class FormatShortcut : public TEditorInputTest, public ::testing::WithParamInterface<TShortcutCase> {};

// The selection starts in the middle of a run, so a character format has to split "abcd" into "a",
// "bc" and "d", and only "bc" may change.
TEST_P(FormatShortcut, FormatsTheSelectionOnlyWithExactlyCtrl) {
  Load("a[bc]^d");
  Editor().AllowFormatShortCuts = GetParam().AllowFormatShortCuts;
  Key(GetParam().Key, GetParam().Modifiers);
  EXPECT_EQ(Describe(Editor().Context().Content), GetParam().After);
}

// Bold, italic and underline change the selected characters, but alignment belongs to the
// paragraph: Ctrl+E gives "{center}abcd" with the run unsplit. Left alignment has no mark in the
// description, so the Ctrl+L row expects plain "abcd"; CtrlBTwiceTakesBoldAwayAgain goes from
// centred back to left.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatShortcut,
    ::testing::Values(TShortcutCase{"CtrlB", Qt::Key_B, kCtrl, true, "a|{b}bc|d"},
                      TShortcutCase{"CtrlI", Qt::Key_I, kCtrl, true, "a|{i}bc|d"},
                      TShortcutCase{"CtrlU", Qt::Key_U, kCtrl, true, "a|{u}bc|d"},
                      TShortcutCase{"CtrlE", Qt::Key_E, kCtrl, true, "{center}abcd"},
                      TShortcutCase{"CtrlR", Qt::Key_R, kCtrl, true, "{right}abcd"},
                      TShortcutCase{"CtrlL", Qt::Key_L, kCtrl, true, "abcd"},
                      TShortcutCase{"CtrlAltBIsNoShortcut", Qt::Key_B, kCtrl | Qt::AltModifier, true, "abcd"},
                      TShortcutCase{"ShiftCtrlBIsNoShortcut", Qt::Key_B, kShiftCtrl, true, "abcd"},
                      TShortcutCase{"SwitchedOff", Qt::Key_B, kCtrl, false, "abcd"}),
    [](const auto& info) { return std::string(info.param.Name); });

// With nothing selected Ctrl+B changes no text, it sets the style of what is typed next. That
// style differs from the run "ab ", so "cd" becomes a run of its own.
TEST_F(TKeyboardTest, CtrlBWithoutASelectionMakesTheNextTypingBold) {
  // A fixed font gives the new run a known family and size to compare with.
  Widget.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
  Load("ab ^");
  Key(Qt::Key_B, Qt::ControlModifier);
  Type("cd");
  EXPECT_EQ(Show(), "ab |{b}{font:DejaVu Sans}{size:12}cd^");
}

// As with QTextEdit, the widget's font is the font of a new document: no
// 0 pt text in what it writes, and setFont changes it.
TEST_F(TKeyboardTest, TheWidgetsFontIsTheFontOfANewDocument) {
  TKestRichEditorWidget fresh;
  // QFontInfo names the family the system really uses, while the QFont itself may hold only the
  // name that was asked for.
  EXPECT_EQ(fresh.Editor().Font.Name, FromQString(QFontInfo(fresh.font()).family())) << "the family used, no alias";
  EXPECT_GT(fresh.Editor().Font.Size(), 0);
  EXPECT_EQ(ContentAsHTML(fresh.Editor()).find(u"font-size:0pt"), std::u16string::npos);
  fresh.setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
  EXPECT_EQ(fresh.Editor().Font.Name, u"DejaVu Serif");
  EXPECT_EQ(fresh.Editor().Font.Size(), 14);
  QTest::keyClicks(&fresh, QStringLiteral("x"));
  // The lines below read element 0, so the test stops here if typing made none or more than one.
  ASSERT_EQ(fresh.Editor().ElementCount(), 1);
  EXPECT_EQ(fresh.Editor().ElementAt(0)->Style().Font.Name, u"DejaVu Serif");
  EXPECT_EQ(fresh.Editor().ElementAt(0)->FontSize(), 14);
}

// Ctrl+B toggles: on a selection that is all bold it takes the bold away. The alignment keys set a
// value instead, so Ctrl+L after Ctrl+E ends at left.
TEST_F(TKeyboardTest, CtrlBTwiceTakesBoldAwayAgain) {
  Load("a[bc]^d");
  Key(Qt::Key_B, Qt::ControlModifier);
  Key(Qt::Key_B, Qt::ControlModifier);
  EXPECT_FALSE(Editor().IsSelectionBold());
  Key(Qt::Key_E, Qt::ControlModifier);
  Key(Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(Editor().ElementAt(0)->Style().Alignment, taLeftJustify);
}

TEST_F(TKeyboardTest, UndoAndRedoByKeys) {
  Load("ab^");
  Type("cd");
  Key(Qt::Key_Return);
  Type("ef");
  EXPECT_EQ(Show(), "abcd|\n|ef^");
  int changes = 0;
  // Attached after the typing, so the count covers only what the undo keys change.
  Editor().OnChange = [&] { ++changes; };
  // Typing, Enter and the typing after it are steps of their own.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Describe(Editor().Context().Content), "abcd|\n");
  EXPECT_EQ(changes, 1);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Describe(Editor().Context().Content), "abcd");
  Key(Qt::Key_Z, Qt::ControlModifier);
  // Three steps were recorded, so this fourth Ctrl+Z finds nothing and must leave "ab". Loading a
  // document is no step of its own.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Describe(Editor().Context().Content), "ab");
  // Three redos bring back "cd", the break and "ef" in that order.
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Describe(Editor().Context().Content), "abcd|\n|ef");
  std::string problem;
  EXPECT_TRUE(Editor().Check(&problem)) << problem;
}

// Steps a user could lose before: a text-only step after an arrow key, the
// redo left over when typing after an undo, and the first change after
// opening a file.
TEST_F(TKeyboardTest, CtrlYBringsBackTypingAfterAnArrowKeyThatCtrlZTookAway) {
  Load("^");
  Type("one");
  // The caret is already at the end, so Right moves nothing, but it comes between the two pieces
  // of typing.
  Key(Qt::Key_Right);
  Type(" two");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Describe(Editor().Context().Content), "one ") << "a word at a time";
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Describe(Editor().Context().Content), "one two");
  // Counted from "one two" after the redo: the first takes "two" again and the other two remove
  // the rest.
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Describe(Editor().Context().Content), "{}") << "the empty run the editor started with";
}

// Typing after an undo discards the redo, so Ctrl+Y must neither bring "ab" back nor touch the new
// "c". The last Ctrl+Z shows that "c" was recorded as a step.
TEST_F(TKeyboardTest, TypingAfterCtrlZIsKeptWhenCtrlYIsPressed) {
  Load("^");
  Type("ab");
  Key(Qt::Key_Z, Qt::ControlModifier);
  Type("c");
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Describe(Editor().Context().Content), "c");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Describe(Editor().Context().Content), "{}");
}

TEST_F(TKeyboardTest, TheFirstKeyAfterOpeningAFileIsUndoneByCtrlZ) {
  Load("ab^");
  Type("cd");  // a step is open when the file is opened
  // Deletes the folder and the saved file when the test ends.
  QTemporaryDir folder;
  const std::string path = folder.filePath("opened.rte").toStdString();
  {
    // A second editor writes the file, so the one under test keeps its open typing step until it
    // loads.
    TKestRichEditor saved;
    LoadWithCaret(saved, "from file^");
    ASSERT_TRUE(SaveToFile(saved, path));
  }
  ASSERT_TRUE(LoadFromFile(Editor(), path).Ok());
  EXPECT_FALSE(Editor().CanUndo()) << "undo stops at the opened document";
  // Taken before any key, so the undo at the end is compared with the document as it was opened.
  const std::string opened = Describe(Editor().Context().Content);
  // Puts the caret at the end of the opened text, wherever loading left it.
  Key(Qt::Key_End, Qt::ControlModifier);
  Type("X");
  EXPECT_EQ(Editor().LastElement()->Text, u"from fileX");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Describe(Editor().Context().Content), opened);
}

// Arrow keys, deletion, Ctrl+A, typing and Enter all come before the single comparison, so neither
// text, caret nor selection may react to any of them.
TEST_F(TKeyboardTest, ReadOnlyTakesNoKeysButTheCopyShortcut) {
  Load("ab|\n|c^d");
  Editor().ReadOnly = true;
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_Backspace, Qt::Key_Delete})
    Key(key);
  Key(Qt::Key_A, Qt::ControlModifier);
  Type("xy");
  Key(Qt::Key_Return);
  EXPECT_EQ(Show(), "ab|\n|c^d");
}

TEST_F(TKeyboardTest, CaretAndSelectionEventsFireOnlyWhenTheyMoved) {
  Load("a^b");
  int caretChanges = 0;
  int selectionChanges = 0;
  // The handlers are attached after Load, so the counts cover the keys alone.
  Editor().OnCaretChanged = [&] { ++caretChanges; };
  Editor().OnSelectionChanged = [&] { ++selectionChanges; };
  Key(Qt::Key_Right);
  EXPECT_EQ(caretChanges, 1);
  Key(Qt::Key_Up);  // first line: nothing moves
  EXPECT_EQ(caretChanges, 1);
  // The earlier keys may have fired this event too, so only the growth from here on is checked.
  const int before = selectionChanges;
  Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_GT(selectionChanges, before);
}

TEST_F(TKeyboardTest, TheCaretStopsBlinkingWhileAKeyIsHeld) {
  Load("ab^");
  EXPECT_TRUE(Widget.CaretTimer().isActive());
  // keyPress sends no release, so the key counts as held until keyRelease below.
  QTest::keyPress(&Widget, Qt::Key_Left);
  EXPECT_FALSE(Widget.CaretTimer().isActive());
  // The caret must be in its visible phase while the timer rests, or it would stay hidden for as
  // long as the key is down.
  EXPECT_TRUE(Editor().FDoCaret);
  QTest::keyRelease(&Widget, Qt::Key_Left);
  EXPECT_TRUE(Widget.CaretTimer().isActive());
  // The release starts the timer again with its interval of 500 ms.
  EXPECT_EQ(Widget.CaretTimer().interval(), 500);
}

}  // namespace
}  // namespace kest::testing
