// The editor widget as a screen reader reads it through QAccessible on the
// offscreen display: role and states, the text with its offsets, the caret
// and selection both ways, text units by word, sentence, line and
// paragraph, character boxes against the painted ink, attribute runs,
// editing through the interface, and the events sent as the user types,
// deletes and selects.
#include <QAccessible>
#include <QImage>

#include <map>
#include <utility>

#include "EditorInputFixture.h"
#include "editor/control/qt/EditorAccessible.h"

namespace kest {
// GoogleTest finds PrintTo through the namespace of its argument, so this one stands in kest and
// not in kest::testing. A failed comparison then reads as [0, 4), the half-open form in which the
// ranges here are kept: 4 is the first offset past the range.
inline void PrintTo(const TTextRange& range, std::ostream* os) { *os << "[" << range.Start << ", " << range.End << ")"; }
}  // namespace kest

namespace kest::testing {
namespace {

// The events sent about one widget, each as a short line of text.
std::vector<std::string>* gEvents = nullptr;
// Compared by address and not dereferenced, so events about any other object are dropped in
// RecordEvent.
const QObject* gWatched = nullptr;

// A paragraph break is written as a backslash and an n, which keeps an event on one line: a typed
// Return is recorded as insert 2 "\n".
std::string Quoted(const QString& text) {
  QString shown = text;
  shown.replace(u'\n', QStringLiteral("\\n"));
  return "\"" + shown.toStdString() + "\"";
}

// A plain function, because its address is handed to SetListener; that is why the list and the
// watched object are globals and not captured state. With no test alive gEvents is null and the
// event is ignored.
void RecordEvent(QAccessibleEvent* event) {
  if (gEvents == nullptr || event->object() != gWatched) return;
  // The event's type decides which subclass it is, so each cast stands under its own case. The
  // lambda lets every case return its line directly.
  const std::string at = [&] {
    switch (event->type()) {
      case QAccessible::TextInserted: {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        return "insert " + std::to_string(e->changePosition()) + " " + Quoted(e->textInserted());
      }
      case QAccessible::TextRemoved: {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        return "remove " + std::to_string(e->changePosition()) + " " + Quoted(e->textRemoved());
      }
      case QAccessible::TextSelectionChanged: {
        const auto* e = static_cast<QAccessibleTextSelectionEvent*>(event);
        return "select " + std::to_string(e->selectionStart()) + "-" + std::to_string(e->selectionEnd());
      }
      case QAccessible::TextCaretMoved:
        return "cursor " + std::to_string(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
      // Empty marks a kind of event the tests do not compare, such as focus or state changes; it
      // is left out of the list below.
      default: return std::string();
    }
  }();
  if (!at.empty()) gEvents->push_back(at);
}

// "name:value;" pairs, a backslash escaping the next character.
std::map<QString, QString> ParseAttributes(const QString& text) {
  // Traced on "a:b\;c;" this gives a = "b;c". The first unescaped colon ends the name; later
  // colons belong to the value even without a backslash.
  std::map<QString, QString> out;
  QString name;
  QString value;
  bool inValue = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A backslash at the very end has nothing to escape and falls through to be kept as an
    // ordinary character.
    if (c == u'\\' && i + 1 < text.size()) {
      (inValue ? value : name) += text[++i];
    } else if (c == u':' && !inValue) {
      inValue = true;
    } else if (c == u';') {
      // A pair is stored when its semicolon is reached, so a last pair without one is dropped. A
      // repeated name keeps its later value.
      out[name] = value;
      name.clear();
      value.clear();
      inValue = false;
    } else {
      (inValue ? value : name) += c;
    }
  }
  return out;
}

// Ties one widget to the event list: the constructor installs the listener and fetches the
// interfaces, LoadText brings the document to a painted state with an empty list, a test then
// acts, and Events() hands over what was sent since. Offsets are those of the accessible text,
// where a break, a tab and a picture take one place each.
class TAccessibleEditorTest : public TEditorInputTest {
 protected:
  TAccessibleEditorTest() {
    // No assistive technology is active offscreen, and Qt hands events to
    // an update handler only while one is: the events are heard directly.
    TEditorAccessibility::SetListener(&RecordEvent);
    gEvents = &FEvents;
    gWatched = &Widget;
    // The interface belongs to Qt's own cache and is not deleted here. It is asked for once and
    // used across several LoadText calls, so it has to follow a document that is replaced under
    // it.
    Accessible = QAccessible::queryAccessibleInterface(&Widget);
    Text = Accessible->textInterface();
    Editable = Accessible->editableTextInterface();
  }
  // The globals point into this object, and FEvents is destroyed before the base fixture. Clearing
  // them first keeps an event sent during teardown from being written into a dead vector.
  ~TAccessibleEditorTest() override {
    gEvents = nullptr;
    gWatched = nullptr;
    TEditorAccessibility::SetListener(nullptr);
  }

  // The notation with every element in 12-point DejaVu Sans unless it says
  // otherwise, on a white page, laid out by a real paint; the events of
  // loading are dropped.
  void LoadText(const std::string& notation) {
    Editor().Color = clWhite;
    LoadWithCaret(Editor(), notation);
    // A default font serves as the mark for "no font named": an element still carrying its name is
    // given DejaVu Sans. A height of 0 is likewise read as no size given, so {size:20} keeps its
    // 20 points.
    const TFont defaults;
    for (const auto& e : Editor().Context().Content) {
      e->ChangeStyle([&](TElementStyle& style) {
        if (style.Font.Name == defaults.Name) style.Font.Name = u"DejaVu Sans";
        if (style.Font.Height == 0) style.Font.SetSize(12);
      });
    }
    Editor().SetUndoStepPending(true);
    // The fonts were changed after loading, so the layout is computed again before the paint;
    // character boxes and line ends read earlier would belong to the old fonts.
    Editor().UpdateSize();
    Paint();
    // Called for its side effect: the list is emptied, and the first comparison in a test starts
    // from its own actions.
    Events();
  }
  // The events sent since the last call, once the event loop is idle.
  std::vector<std::string> Events() {
    // The second pass takes up whatever the handlers of the first one posted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The contents move out but FEvents stays where it is, so the pointer in gEvents remains good
    // for the next events.
    return std::exchange(FEvents, {});
  }
  QString AllText() const { return Accessible->text(QAccessible::Value); }
  // The document with its caret and selection, without the font every
  // element was given.
  std::string Shown() {
    std::string shown = Show();
    const std::string font = "{font:DejaVu Sans}{size:12}";
    // The search starts over after each removal and ends because the string shrinks every time. An
    // element with a font or size of its own does not match the pair and keeps its braces.
    for (size_t at = shown.find(font); at != std::string::npos; at = shown.find(font)) shown.erase(at, font.size());
    return shown;
  }
  // A character's box on the view.
  QRect ViewRect(int offset) const {
    // QAccessible gives character boxes in screen coordinates. The corner is mapped to the
    // viewport; the size needs no mapping.
    const QRect r = Text->characterRect(offset);
    return {Widget.viewport()->mapFromGlobal(r.topLeft()), r.size()};
  }
  // Both ends start at -1, so a call that finds no unit and leaves them alone shows up as [-1, -1)
  // and cannot pass for a range at 0.
  TTextRange Unit(int offset, QAccessible::TextBoundaryType type, QString* text = nullptr) const {
    int start = -1;
    int end = -1;
    const QString found = Text->textAtOffset(offset, type, &start, &end);
    if (text != nullptr) *text = found;
    return {start, end};
  }

  QAccessibleInterface* Accessible = nullptr;
  QAccessibleTextInterface* Text = nullptr;
  QAccessibleEditableTextInterface* Editable = nullptr;

 private:
  std::vector<std::string> FEvents;
};

TEST_F(TAccessibleEditorTest, IsAnEditableMultiLineTextThatFollowsReadOnly) {
  ASSERT_NE(Text, nullptr);
  ASSERT_NE(Editable, nullptr);
  EXPECT_EQ(Accessible->role(), QAccessible::EditableText);
  // A precondition for the focused flag below: without the focus that check would fail for a
  // reason outside the interface.
  ASSERT_TRUE(Widget.hasFocus());
  QAccessible::State state = Accessible->state();
  EXPECT_TRUE(state.editable);
  EXPECT_TRUE(state.multiLine);
  EXPECT_TRUE(state.focusable);
  EXPECT_TRUE(state.focused);
  EXPECT_TRUE(state.selectableText);
  EXPECT_FALSE(state.readOnly);

  Editor().ReadOnly = true;
  Editor().SingleLine = true;
  // The state is a value copied at the time of the call, so it has to be asked for again after the
  // editor's properties change. ReadOnly turns editable off and SingleLine turns multiLine off.
  state = Accessible->state();
  EXPECT_TRUE(state.readOnly);
  EXPECT_FALSE(state.editable);
  EXPECT_FALSE(state.multiLine);
}

// Document is in the test notation, with | between elements and ^ at the caret; Text and Caret are
// what the interface must report for it. In "ab|\n|^cd" the letters take 0 and 1 and the break 2,
// so the caret is at 3.
struct TTextCase {
  const char* Name;
  std::string Document;
  QString Text;
  int Caret;
};
// Without this GoogleTest would print the row's raw bytes when a test fails.
inline void PrintTo(const TTextCase& row, std::ostream* os) { *os << row.Name; }

class AccessibleText : public TAccessibleEditorTest, public ::testing::WithParamInterface<TTextCase> {};

TEST_P(AccessibleText, ReadsTheDocumentWithOneCharacterPerBreakTabAndPicture) {
  LoadText(GetParam().Document);
  EXPECT_EQ(AllText(), GetParam().Text);
  EXPECT_EQ(Text->characterCount(), GetParam().Text.size());
  // The end offset is exclusive, so the count itself is a valid end. For the empty document the
  // call is text(1, 0), a start past the end, which must give an empty string as mid(1) does.
  EXPECT_EQ(Text->text(1, Text->characterCount()), GetParam().Text.mid(1));
  EXPECT_EQ(Text->cursorPosition(), GetParam().Caret);
}

// The names become part of the test names, so they have to be unique and made of letters and
// digits. In the list row the bullets and list marks take no offset: x is 0, the break 1, ab 2 and
// 3, the next break 4, and the caret behind the second bullet is at 5.
INSTANTIATE_TEST_SUITE_P(
    Rows, AccessibleText,
    ::testing::Values(TTextCase{"Paragraphs", "ab|\n|^cd", "ab\ncd", 3},
                      TTextCase{"CaretAfterTheLastBreak", "ab|\n^", "ab\n", 3},
                      TTextCase{"RuleEndsAParagraph", "ab^|<line>|cd", "ab\ncd", 2},
                      TTextCase{"Picture", "a|<pic>|b^", QStringLiteral("a\uFFFCb"), 3},
                      TTextCase{"CaretAfterAPicture", "a|<pic>^|b", QStringLiteral("a\uFFFCb"), 2},
                      TTextCase{"Tab", "a|<tab>^|b", "a\tb", 2},
                      TTextCase{"RunsJoin", "{b}ab|{i}c^d", "abcd", 3},
                      TTextCase{"BulletsAndListMarkersReadAsNothing",
                                Indented("x|\n|<start>|<bullet>|ab|\n|<bullet>^|cd|<end>"), "x\nab\ncd", 5},
                      TTextCase{"EmptyDocument", "", "", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Shown is the whole document in the notation, which tells apart places that share an offset, such
// as the end of one run and the start of the next.
struct TCaretCase {
  int Offset;
  std::string Shown;
};

// The offsets count a and b as 0 and 1, the break 2, the picture 3, c and d 4 and 5, the second
// break 6, e and f 7 and 8, so 9 is the end. The notation shows in which element the caret landed,
// which the offset alone would not tell.
TEST_F(TAccessibleEditorTest, ACaretSetByOffsetStandsWhereTheKeysPutIt) {
  const std::string document = "ab|\n|<pic>|cd|\n|<start>|<bullet>|ef|<end>";
  const std::vector<TCaretCase> rows = {
      {0, "^ab|\n|<pic>|cd|\n|<start>|<bullet>|ef|<end>"},
      {2, "ab^|\n|<pic>|cd|\n|<start>|<bullet>|ef|<end>"},  // end of the run, before the break
      {3, "ab|\n|^<pic>|cd|\n|<start>|<bullet>|ef|<end>"},  // start of the next paragraph
      {4, "ab|\n|<pic>|^cd|\n|<start>|<bullet>|ef|<end>"},  // after the picture
      {7, "ab|\n|<pic>|cd|\n|<start>|<bullet>^|ef|<end>"},  // a list item's first place
      {9, "ab|\n|<pic>|cd|\n|<start>|<bullet>|ef^|<end>"},  // the end
  };
  for (const TCaretCase& row : rows) {
    // Loaded afresh for each row with the caret at the start, so no row depends on where the one
    // before left it.
    LoadText("^" + document);
    Text->setCursorPosition(row.Offset);
    EXPECT_EQ(Shown(), row.Shown) << "offset " << row.Offset;
    EXPECT_EQ(Text->cursorPosition(), row.Offset);
    EXPECT_EQ(Text->selectionCount(), 0);
  }
}

TEST_F(TAccessibleEditorTest, SelectionIsSetAndReadInOffsets) {
  LoadText("^ab|\n|cd");
  // The first argument is the index of the selection, and this widget has one. From 1 to 4 it
  // covers b, the break and c, leaving a and d outside.
  Text->setSelection(0, 1, 4);
  EXPECT_EQ(Shown(), "a[b|\n|c^]d");
  int start = -1;
  int end = -1;
  Text->selection(0, &start, &end);
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 4));
  EXPECT_EQ(Text->selectionCount(), 1);
  EXPECT_EQ(Text->cursorPosition(), 4);

  // Made backwards, the caret stands at its start.
  Text->setSelection(0, 4, 1);
  // The two ends come back in ascending order whichever way the selection was made; its direction
  // shows only in the cursor position.
  Text->selection(0, &start, &end);
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 4));
  EXPECT_EQ(Text->cursorPosition(), 1);

  // This drops the selection and not the text in it; the caret stays at 1, where the backward
  // selection had put it.
  Text->removeSelection(0);
  EXPECT_EQ(Text->selectionCount(), 0);
  EXPECT_EQ(Text->cursorPosition(), 1);
}

// One running session: each step starts from the state the step before left, so the steps can't be
// reordered. Within a step the text event comes first, then the selection, then the caret, and a
// part that did not change sends nothing.
TEST_F(TAccessibleEditorTest, TypingDeletingAndSelectingSendTheirEvents) {
  LoadText("ab^cd");
  Type("x");
  EXPECT_EQ(Events(), (std::vector<std::string>{"insert 2 \"x\"", "cursor 3"}));
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Events(), (std::vector<std::string>{"remove 2 \"x\"", "cursor 2"}));
  Key(Qt::Key_Return);
  EXPECT_EQ(Events(), (std::vector<std::string>{"insert 2 \"\\n\"", "cursor 3"}));
  EXPECT_EQ(AllText(), "ab\ncd");

  Key(Qt::Key_Right, Qt::ShiftModifier);
  // The anchor is the caret's place after the Return, offset 3; each Shift+Right moves the far end
  // by one.
  EXPECT_EQ(Events(), (std::vector<std::string>{"select 3-4", "cursor 4"}));
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(Events(), (std::vector<std::string>{"select 3-5", "cursor 5"}));
  int start = -1;
  int end = -1;
  Text->selection(0, &start, &end);
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(3, 5));

  Key(Qt::Key_Delete);
  // The empty range 3-3 tells the reader that the selection is gone. It follows the removal, so
  // its offset is one in the shortened text.
  EXPECT_EQ(Events(), (std::vector<std::string>{"remove 3 \"cd\"", "select 3-3", "cursor 3"}));
  EXPECT_EQ(AllText(), "ab\n");

  // Only the caret moves: one event.
  Key(Qt::Key_Left);
  // One step left from 3 crosses the paragraph break, which counts as a single character.
  EXPECT_EQ(Events(), (std::vector<std::string>{"cursor 2"}));
  Key(Qt::Key_Left);
  EXPECT_EQ(Events(), (std::vector<std::string>{"cursor 1"}));
}

// Adding an l to "lll" gives the same text at every position, so comparing the old text with the
// new can't tell where it went. The expected offset has to come from the caret.
TEST_F(TAccessibleEditorTest, AChangeAmongEqualCharactersIsReportedAtTheCaret) {
  LoadText("l^ll");
  Type("l");
  EXPECT_EQ(Events(), (std::vector<std::string>{"insert 1 \"l\"", "cursor 2"}));
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Events(), (std::vector<std::string>{"remove 1 \"l\"", "cursor 1"}));
  Key(Qt::Key_Delete);
  // Delete takes the character behind the caret, which stays at 1, so no cursor event follows.
  EXPECT_EQ(Events(), (std::vector<std::string>{"remove 1 \"l\""}));
}

// Start and End are half-open, and Text is what lies between them; both are given so that a right
// string with wrong ends still fails.
struct TUnitCase {
  QAccessible::TextBoundaryType Type;
  int Offset;
  QString Text;
  int Start;
  int End;
};

TEST_F(TAccessibleEditorTest, WordsSentencesAndParagraphsHoldTheOffset) {
  // The offsets behind the rows: "One" 0 to 3, "two" 4 to 7, comma and space 7 to 9, "three." up
  // to 15 and its space at 15, "Four five!" 16 to 26, the break 26, "Six" 27 to 30. A sentence
  // keeps the space or break that follows it.
  LoadText("One two, three. Four five!|\n|Six");
  const std::vector<TUnitCase> rows = {
      {QAccessible::CharBoundary, 0, "O", 0, 1},
      {QAccessible::WordBoundary, 1, "One", 0, 3},
      {QAccessible::WordBoundary, 3, " ", 3, 4},
      {QAccessible::WordBoundary, 7, ", ", 7, 9},  // what lies between two words is one unit
      {QAccessible::WordBoundary, 30, "Six", 27, 30},  // the text's end: its last word
      {QAccessible::SentenceBoundary, 5, "One two, three. ", 0, 16},
      {QAccessible::SentenceBoundary, 17, "Four five!\n", 16, 27},
      {QAccessible::ParagraphBoundary, 3, "One two, three. Four five!\n", 0, 27},
      {QAccessible::ParagraphBoundary, 28, "Six", 27, 30},
      {QAccessible::NoBoundary, 5, "One two, three. Four five!\nSix", 0, 30},
  };
  for (const TUnitCase& row : rows) {
    QString text;
    const TTextRange range = Unit(row.Offset, row.Type, &text);
    EXPECT_EQ(text, row.Text) << "type " << row.Type << " at " << row.Offset;
    EXPECT_EQ(range, (TTextRange{row.Start, row.End})) << "type " << row.Type << " at " << row.Offset;
  }
  int start = -1;
  int end = -1;
  // Offset 5 lies in "two", [4, 7). Its neighbours are the units that touch it, the space before
  // and the comma with its space after, not the words beyond them.
  EXPECT_EQ(Text->textBeforeOffset(5, QAccessible::WordBoundary, &start, &end), " ");
  EXPECT_EQ(Text->textAfterOffset(5, QAccessible::WordBoundary, &start, &end), ", ");
  EXPECT_EQ(Text->textAfterOffset(2, QAccessible::ParagraphBoundary, &start, &end), "Six");
  EXPECT_EQ(Text->textBeforeOffset(2, QAccessible::ParagraphBoundary, &start, &end), "");
  // There is no paragraph before the first. Earlier calls used the same two variables, so -1 has
  // to be written by this call and is not left over from their initial values.
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(-1, -1));
}

TEST_F(TAccessibleEditorTest, LinesAreTheLaidOutLinesOfAWrappedParagraph) {
  // Narrowed before LoadText, because the layout and the paint that decide the line breaks happen
  // in there.
  Widget.resize(170, 300);
  const QString words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda";
  LoadText(words.toStdString() + "|\n|mu");
  std::vector<TTextRange> lines;
  // Each line must begin exactly where the last one ended, so the lines cover the text without a
  // gap or an overlap. The check that End lies beyond the offset also keeps the loop from standing
  // still.
  for (int offset = 0; offset < Text->characterCount();) {
    const TTextRange line = Unit(offset, QAccessible::LineBoundary);
    ASSERT_EQ(line.Start, offset);
    ASSERT_GT(line.End, offset);
    lines.push_back(line);
    offset = line.End;
  }
  // Three or more lines for the long paragraph and one for "mu"; with fewer, the checks on wrapped
  // lines below would have little or nothing to compare.
  ASSERT_GE(lines.size(), 4u) << "the paragraph wraps";
  EXPECT_EQ(Text->text(lines.back().Start, lines.back().End), "mu");
  // The break belongs to the line it ends, not to the one it opens.
  EXPECT_EQ(Text->text(lines[lines.size() - 2].End - 1, lines[lines.size() - 2].End), "\n");

  // Every character of a line is painted on that line and a line's first
  // character at the left margin, below the line before: the line table and
  // the caret walk agree.
  const int left = ViewRect(0).left();
  int previousTop = -1;
  for (const TTextRange& line : lines) {
    const int top = ViewRect(line.Start).top();
    EXPECT_GT(top, previousTop);
    EXPECT_EQ(ViewRect(line.Start).left(), left) << "line from " << line.Start;
    // The trailing space or break is included, so those characters need a box on their line too.
    for (int k = line.Start; k < line.End; ++k) EXPECT_EQ(ViewRect(k).top(), top) << "offset " << k;
    // An offset at a wrap must resolve to the line it closes: the last character still gives this
    // line, while line.End gives the next one.
    EXPECT_EQ(Unit(line.End - 1, QAccessible::LineBoundary), line);
    previousTop = top;
  }
  // A wrapped line ends after a space; a word is never cut.
  for (size_t i = 0; i + 2 < lines.size(); ++i)
    EXPECT_EQ(Text->text(lines[i].End - 1, lines[i].End), " ") << "line " << i;

  int start = -1;
  int end = -1;
  const QString second = Text->textAfterOffset(1, QAccessible::LineBoundary, &start, &end);
  // Offset 1 is on the first line, so the unit after it is the second.
  EXPECT_EQ((TTextRange{start, end}), lines[1]);
  EXPECT_EQ(second, Text->text(lines[1].Start, lines[1].End));
}

// Pixels dark enough to be text on the white page.
std::vector<QPoint> Ink(const QImage& image) {
  std::vector<QPoint> out;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      // The three channels must average below 128. Mid grey sums to exactly 384 and is not
      // counted, nor are the pale pixels that smoothing leaves at the edges of letters.
      if (qRed(p) + qGreen(p) + qBlue(p) < 3 * 0x80) out.emplace_back(x, y);
    }
  return out;
}

TEST_F(TAccessibleEditorTest, CharacterBoxesHoldTheInkPaintedForTheirCharacters) {
  // A long document scrolled down, so boxes follow the scroll position too.
  std::string document;
  // Two alternating paragraphs mix wide and narrow letters, descenders and a change to bold inside
  // a word, where a box measured with the wrong font would drift off its ink.
  for (int i = 0; i < 30; ++i) document += (i > 0 ? "|\n|" : "") + std::string(i % 2 ? "Wi W.x" : "MjQ|{b}ly");
  LoadText(document);
  Editor().SetTopPos(200);
  Widget.clearFocus();  // no caret on the picture
  Paint();
  // Taken after the scroll and the second paint. Boxes are in view coordinates and ink in image
  // pixels, so the comparison counts on one pixel per unit, as on the offscreen display.
  const QImage image = Widget.viewport()->grab().toImage();
  const std::vector<QPoint> ink = Ink(image);
  ASSERT_FALSE(ink.empty());

  const QString text = AllText();
  std::vector<QRect> boxes;
  int checked = 0;
  for (int k = 0; k < text.size(); ++k) {
    const QRect box = ViewRect(k);
    // Characters cut by the view's edge have part of their ink outside the image, and white space
    // has none.
    if (!image.rect().contains(box) || text[k].isSpace()) continue;
    boxes.push_back(box.adjusted(-1, -1, 1, 1));  // glyphs may overhang by a pixel
    // Tested against the box as reported; the widened copy serves only for the opposite question
    // below, whether any ink lies outside all boxes.
    const bool inked = std::any_of(ink.begin(), ink.end(), [&](const QPoint& p) { return box.contains(p); });
    EXPECT_TRUE(inked) << "no ink in the box of '" << QString(text[k]).toStdString() << "' at " << k;
    // The point in the middle of a box is that character's.
    EXPECT_EQ(Text->offsetAtPoint(Widget.viewport()->mapToGlobal(box.center())), k) << "offset " << k;
    ++checked;
  }
  // Guards against a pass with nothing compared, should scrolling or layout leave hardly any
  // character wholly in view.
  ASSERT_GT(checked, 20);
  // Ink on lines wholly in view lies in the box of some character.
  const int firstLine = boxes.front().top();
  // The boxes were gathered in text order, so the last one lies on the lowest complete line. Its
  // top is the limit: ink of that line below its top row is left out, as is that of a line cut off
  // beneath it.
  const int lastLine = boxes.back().top();
  for (const QPoint& p : ink) {
    if (p.y() < firstLine || p.y() > lastLine) continue;
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const QRect& b) { return b.contains(p); }))
        << "ink at (" << p.x() << ", " << p.y() << ") outside every box";
  }
}

// Expected lists the attributes to compare; others that the interface reports are ignored.
struct TAttributeCase {
  int Offset;
  std::map<QString, QString> Expected;
  int Start;
  int End;
};

TEST_F(TAccessibleEditorTest, AttributesDescribeTheRunAsPainted) {
  // Colours are numbers with red in the lowest byte: 255 is pure red, and 65535 is red and green
  // together, yellow. The first two elements have one style and must read as a single run from 0
  // to 4. The address holds both a colon and a semicolon, to pass through the escaping.
  LoadText("{b}{textcolor:255}ab|{b}{textcolor:255}cd|{url:https://kest.example/a;b}ef|{i}{size:20}{color:65535}gh|"
           "{err}ij");
  const std::vector<TAttributeCase> rows = {
      {1, {{"font-weight", "bold"}, {"color", "rgb(255,0,0)"}, {"font-family", "DejaVu Sans"},
           {"font-size", "12pt"}, {"text-underline-type", "none"}}, 0, 4},
      {4, {{"link-url", "https://kest.example/a;b"}, {"color", "rgb(0,0,255)"}, {"text-underline-type", "single"},
           {"font-weight", "normal"}}, 4, 6},
      {6, {{"font-style", "italic"}, {"font-size", "20pt"}, {"background-color", "rgb(255,255,0)"}}, 6, 8},
      {9, {{"invalid", "spelling"}, {"background-color", "rgb(255,255,255)"}}, 8, 10},
      {10, {{"invalid", "spelling"}}, 8, 10},  // the end reads as the last character
  };
  for (const TAttributeCase& row : rows) {
    int start = -1;
    int end = -1;
    const std::map<QString, QString> attributes = ParseAttributes(Text->attributes(row.Offset, &start, &end));
    // A missing attribute compares as "(none)" and fails with its name, where at() alone would
    // throw.
    for (const auto& [name, value] : row.Expected)
      EXPECT_EQ(attributes.count(name) ? attributes.at(name) : QStringLiteral("(none)"), value)
          << name.toStdString() << " at " << row.Offset;
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(row.Start, row.End)) << "at " << row.Offset;
  }
}

// Start and End bound the text to replace: equal ends make it an insertion, an empty Insert a
// deletion.
struct TEditCase {
  const char* Name;
  std::string Document;
  int Start;
  int End;
  QString Insert;
  QString After;
};
inline void PrintTo(const TEditCase& row, std::ostream* os) { *os << row.Name; }

class AccessibleEdit : public TAccessibleEditorTest, public ::testing::WithParamInterface<TEditCase> {};

TEST_P(AccessibleEdit, GoesThroughTheEditorAsOneUndoStep) {
  LoadText(GetParam().Document);
  const QString before = AllText();
  // One call serves every row, and the place comes from its arguments: in the first row the caret
  // is at 2 while the text goes in at 1.
  Editable->replaceText(GetParam().Start, GetParam().End, GetParam().Insert);
  EXPECT_EQ(AllText(), GetParam().After);
  std::string problem;
  EXPECT_TRUE(Editor().Check(&problem)) << problem;
  const std::vector<std::string> events = Events();
  EXPECT_FALSE(events.empty());
  // A single Ctrl+Z has to bring back the whole text, also where the edit both removed and
  // inserted or added a paragraph. Text is compared here, not the caret or the styles.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(AllText(), before);
}

// In the row across a break, a is 0, b 1, the break 2, c 3 and d 4, so removing 1 to 4 joins the
// paragraphs into "ad".
INSTANTIATE_TEST_SUITE_P(
    Rows, AccessibleEdit,
    ::testing::Values(TEditCase{"Insert", "ab^cd", 1, 1, "X", "aXbcd"},
                      TEditCase{"InsertParagraphs", "ab^cd", 2, 2, "X\nY", "abX\nYcd"},
                      TEditCase{"InsertIntoAnEmptyDocument", "", 0, 0, "new", "new"},
                      TEditCase{"DeleteAcrossABreak", "ab|\n|cd^", 1, 4, "", "ad"},
                      TEditCase{"DeleteAPicture", "a|<pic>|b^", 1, 2, "", "ab"},
                      TEditCase{"Replace", "^abcd", 1, 3, "zz", "azzd"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TAccessibleEditorTest, EditingSendsItsEventsAndNothingChangesWhileReadOnly) {
  LoadText("ab^cd");
  Editable->insertText(4, "!");
  // The text goes in at 4, the end, although the caret was at 2; the caret then follows to 5,
  // behind the new character.
  EXPECT_EQ(Events(), (std::vector<std::string>{"insert 4 \"!\"", "cursor 5"}));
  Accessible->setText(QAccessible::Value, "new");
  EXPECT_EQ(AllText(), "new");

  Editor().ReadOnly = true;
  Editable->deleteText(0, 3);
  Editable->insertText(0, "x");
  EXPECT_EQ(AllText(), "new");
}

TEST_F(TAccessibleEditorTest, CaretAndSubstringsAreScrolledIntoView) {
  std::string document = "top";
  for (int i = 1; i < 40; ++i) document += "|\n|line " + std::to_string(i);
  LoadText(document);
  // In screen coordinates, because characterRect answers in those.
  const QRect view(Widget.viewport()->mapToGlobal(QPoint(0, 0)), Widget.viewport()->size());
  const int last = Text->characterCount() - 1;
  // The premise of the test: if the last line were visible from the start, the scrolling below
  // would prove nothing.
  ASSERT_FALSE(view.contains(Text->characterRect(last)));

  // The end is exclusive, so last + 1 takes in the final character.
  Text->scrollToSubstring(last - 2, last + 1);
  EXPECT_GT(Editor().TopLeft().Y, 0);
  EXPECT_TRUE(view.contains(Text->characterRect(last)));

  Text->setCursorPosition(1);
  EXPECT_TRUE(view.contains(Text->characterRect(1)));
  // The first line being visible is not enough; the view must have gone all the way back to the
  // top.
  EXPECT_EQ(Editor().TopLeft().Y, 0);
}

}  // namespace
}  // namespace kest::testing
