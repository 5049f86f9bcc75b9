// Mouse input through the hosted widget: click, Shift+click, drag-select,
// double click, picture selection and resizing, links, the wheel, hints.
#include <QDesktopServices>
#include <QUrl>

#include "EditorInputFixture.h"

namespace kest::testing {
namespace {

// Receives the links the desktop is asked to open.
class TLinkRecorder : public QObject {
  Q_OBJECT

 public:
  // Routes each scheme to Open by the slot's name, so the string has to follow if Open is renamed.
  // The file and javascript schemes are taken as well, so that a link the editor ought to refuse
  // would show up in Opened.
  TLinkRecorder() {
    for (const char* scheme : {"http", "https", "mailto", "ftp", "file", "javascript"})
      QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  // The handlers are registered for the whole process, so each recorder takes its own back before
  // the next test sets up another.
  ~TLinkRecorder() override {
    for (const char* scheme : {"http", "https", "mailto", "ftp", "file", "javascript"})
      QDesktopServices::unsetUrlHandler(scheme);
  }
  // The addresses in the order they were opened; it starts empty in each test.
  QStringList Opened;

 public slots:
  void Open(const QUrl& url) { Opened << url.toString(); }
};

// The helpers take points in the view's coordinates and send their events to View(), not to the
// widget around it.
class TMouseTest : public TEditorInputTest {
 protected:
  void Click(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(View(), Qt::LeftButton, modifiers, p);
  }
  void Press(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(View(), Qt::LeftButton, modifiers, p);
  }
  void Release(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseRelease(View(), Qt::LeftButton, modifiers, p);
  }
  // A move with the left button held (QTest::mouseMove sends no buttons).
  void Drag(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A move changes no button, hence NoButton, but the left one is in the set of buttons held,
    // which is what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, p, View()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(View(), &move);
  }
  // The same move with no button held, for cursor shapes and the resize grips.
  void Hover(QPoint p) {
    QMouseEvent move(QEvent::MouseMove, p, View()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(View(), &move);
  }
  TLinkRecorder Links;
};

// CharPoint takes an element and a character index. The break is element 1, so the second line's
// text is element 2. The first click leaves the caret at index 2, and Shift+click keeps that as
// the selection's start.
TEST_F(TMouseTest, AClickPlacesTheCaretAndShiftClickExtendsFromIt) {
  // Wide letters: a point on a boundary lies well inside the next one.
  Load("^mmmmmm|\n|wwww");
  Click(CharPoint(0, 2));
  EXPECT_EQ(Show(), "mm^mmmm|\n|wwww");
  Click(CharPoint(2, 3), Qt::ShiftModifier);
  EXPECT_EQ(Show(), "mm[mmmm|\n|www^]w");
  EXPECT_TRUE(Widget.hasFocus());
}

TEST_F(TMouseTest, AClickOnALinesFirstPixelRowOrAboveTheTextLandsOnThatLine) {
  Load("^mmmmmm|\n|wwww");
  // The top pixel row of each line, and the margin above the first one.
  const auto topRow = [this](int element, int index) {
    // Takes only the x from CharPoint; the y is the element's own top, moved from document to view
    // coordinates.
    return QPoint(CharPoint(element, index).x(), Editor().ElementAt(element)->XY.Y - Editor().TopLeft().Y);
  };
  Click(topRow(0, 2));
  EXPECT_EQ(Show(), "mm^mmmm|\n|wwww") << "the first line's top row";
  Click(topRow(2, 3));
  EXPECT_EQ(Show(), "mmmmmm|\n|www^w") << "the second line's top row";
  // A y of 0 lies in the margin, and the click still has to find the nearest line and the right
  // character in it.
  Click(QPoint(topRow(0, 4).x(), 0));
  EXPECT_EQ(Show(), "mmmm^mm|\n|wwww") << "above the first line";
}

// The first Drag is a stop on the way, and the selection must follow to the second. From index 1
// to 9 that is "mmmmm ww", eight characters.
TEST_F(TMouseTest, DraggingSelectsAndAReleaseEndsIt) {
  Load("^mmmmmm wwww");
  Press(CharPoint(0, 1));
  Drag(CharPoint(0, 3));
  Drag(CharPoint(0, 9));
  Release(CharPoint(0, 9));
  EXPECT_EQ(Show(), "m[mmmmm ww^]ww");
  // A button that still counted as down would let the next plain move go on selecting.
  EXPECT_FALSE(Editor().IsMouseDown());
}

// A press on selected text may be the start of dragging it away, so the selection is dropped only
// when the button comes up without a drag. A move of exactly four pixels still counts as none.
TEST_F(TMouseTest, APressInsideTheSelectionStartsADragOnlyBeyondFourPixels) {
  Load("m[mmmmmmm^]mm");
  const QPoint inside = CharPoint(0, 4);
  Press(inside);
  EXPECT_EQ(Show(), "m[mmmmmmm^]mm") << "the press keeps the selection";
  Drag(inside + QPoint(4, 0));
  EXPECT_EQ(Show(), "m[mmmmmmm^]mm") << "four pixels are no drag yet";
  Release(inside + QPoint(4, 0));
  EXPECT_FALSE(Editor().HasSelection()) << "a release without a drag places the caret";
}

// Index 6 is in the middle of "wwww", which runs from 4 to 8. The word is selected without the
// spaces around it, and the handler is called once for the whole double click.
TEST_F(TMouseTest, ADoubleClickSelectsTheWord) {
  Load("^mmm wwww mmm");
  int doubleClicks = 0;
  Editor().OnDblClick = [&] { ++doubleClicks; };
  QTest::mouseDClick(View(), Qt::LeftButton, {}, CharPoint(0, 6));
  EXPECT_EQ(Show(), "mmm [wwww^] mmm");
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_FALSE(Editor().IsMouseDown());
}

// With selecting off, neither a drag across the link nor a double click may select. URLOpen is not
// set here, yet a plain click is enough to open the link. The list holds exactly one address, so
// the drag before it opened nothing.
TEST_F(TMouseTest, AllowSelectOffOpensLinksAndNeverSelects) {
  Load("^ab|{url:https://example.org/}link|cd");
  Editor().AllowSelect = false;
  Press(CharPoint(0, 0));
  Drag(CharPoint(2, 1));
  Release(CharPoint(2, 1));
  EXPECT_FALSE(Editor().HasSelection());
  Click(CharPoint(1, 2));
  EXPECT_EQ(Links.Opened, QStringList{"https://example.org/"});
  QTest::mouseDClick(View(), Qt::LeftButton, {}, CharPoint(2, 1));
  EXPECT_FALSE(Editor().HasSelection());
}

// One row for a click on a link. Opened is the full list of addresses expected, and {} means that
// nothing may open.
struct TLinkCase {
  const char* Name;
  std::string Url;
  TURLOpen Open;
  Qt::KeyboardModifiers Modifiers;
  QStringList Opened;
};
inline void PrintTo(const TLinkCase& row, std::ostream* os) { *os << row.Name; }


class LinkClick : public TMouseTest, public ::testing::WithParamInterface<TLinkCase> {};

// The link is element 1. The caret has to land in it in each row, whether or not the address is
// opened.
TEST_P(LinkClick, OpensOnlyWhatTheSettingAndSchemeAllow) {
  Load("^ab|{url:" + GetParam().Url + "}link text|cd");
  Editor().URLOpen = GetParam().Open;
  Click(CharPoint(1, 2), GetParam().Modifiers);
  EXPECT_EQ(Links.Opened, GetParam().Opened);
  EXPECT_EQ(Editor().Caret().Element, Editor().ElementAt(1)) << "the click placed the caret in the link";
}

// The setting names the modifier a click needs, so Ctrl does nothing under uoAlt, and uoNone opens
// nothing even with Ctrl. The last two rows use uoClick, where a mailto address opens with a plain
// click, so only the scheme can be what holds them back.
INSTANTIATE_TEST_SUITE_P(
    Rows, LinkClick,
    ::testing::Values(
        TLinkCase{"PlainClickWithCtrlSetting", "https://example.org/", TURLOpen::uoCtrl, Qt::NoModifier, {}},
        TLinkCase{"CtrlClick", "https://example.org/", TURLOpen::uoCtrl, Qt::ControlModifier,
                  {"https://example.org/"}},
        TLinkCase{"AltSettingWantsAlt", "http://example.org/", TURLOpen::uoAlt, Qt::ControlModifier, {}},
        TLinkCase{"AltClick", "http://example.org/", TURLOpen::uoAlt, Qt::AltModifier, {"http://example.org/"}},
        TLinkCase{"ClickSetting", "mailto:someone@example.org", TURLOpen::uoClick, Qt::NoModifier,
                  {"mailto:someone@example.org"}},
        TLinkCase{"NoneSetting", "ftp://example.org/", TURLOpen::uoNone, Qt::ControlModifier, {}},
        TLinkCase{"LocalFileIsRefused", "file:///etc/passwd", TURLOpen::uoClick, Qt::NoModifier, {}},
        TLinkCase{"ScriptIsRefused", "javascript:alert(1)", TURLOpen::uoClick, Qt::NoModifier, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// An address of "#" stands for the element's own text, so that text is what opens. Once
// OnClickHyperlink is set it gets the same resolved address, and the recorder's list must not
// grow.
TEST_F(TMouseTest, AHashLinkOpensItsOwnTextAndAHandlerTakesLinks) {
  Load("^ab|{url:#}https://example.org/x|cd");
  Editor().URLOpen = TURLOpen::uoClick;
  Click(CharPoint(1, 2));
  EXPECT_EQ(Links.Opened, QStringList{"https://example.org/x"});
  std::u16string handled;
  Editor().OnClickHyperlink = [&](const std::u16string& url) { handled = url; };
  Click(CharPoint(1, 3));
  EXPECT_EQ(handled, u"https://example.org/x");
  EXPECT_EQ(Links.Opened.size(), 1) << "a handler takes the link instead of the desktop";
}

// A 200 x 100 picture on its own line, selected by a click.
class PictureResize : public TMouseTest {
 protected:
  // The text is element 0, the break 1 and the picture 2. Selecting it by a click is part of the
  // setup, and the fatal check keeps a test from running without a selected picture.
  void SetUp() override {
    Load("^ab|\n|<pic:200x100>|\n|cd");
    Picture = static_cast<TPictureElement*>(Editor().ElementAt(2));
    Click(Centre());
    ASSERT_EQ(Editor().Selected(), Picture);
    Paint();
  }
  // 100 and 50 are half the loaded size, so this holds only until a resize. The const_cast is
  // there because Editor() cannot be called on a const fixture.
  QPoint Centre() const {
    const TPoint offset = const_cast<PictureResize*>(this)->Editor().TopLeft();
    return {Picture->XY.X + 100 - offset.X, Picture->XY.Y + 50 - offset.Y};
  }
  // Inside the bottom-right grip: the last pixels of the line size.
  QPoint BottomRight() const {
    // Asks for the size at each call, so a second resize grips the corner where the first one left
    // it.
    const TSize size = Picture->Size();
    return {Picture->XY.X + size.cx - 2, Picture->XY.Y + size.cy - 1};
  }
  // Hovers first and checks the cursor, so a point beside the grip is told apart from a resize
  // that went wrong. The fatal check leaves only this function, and the test that called it goes
  // on.
  void ResizeBy(QPoint delta, Qt::KeyboardModifiers modifiers) {
    Hover(BottomRight());
    ASSERT_EQ(Editor().Cursor(), crSizeNWSE);
    Press(BottomRight(), modifiers);
    Drag(BottomRight() + delta, modifiers);
    Release(BottomRight() + delta, modifiers);
  }
  // Borrowed from the editor's document. Resizing changes this same element, so the tests can read
  // the new size through it.
  TPictureElement* Picture = nullptr;
};

// The sides change on their own: 200 + 20 and 100 + 5. Press, drag and release together raise
// OnChange once and make one undo step.
TEST_F(PictureResize, WithoutCtrlEachSideFollowsThePointer) {
  int changes = 0;
  Editor().OnChange = [&] { ++changes; };
  ResizeBy({20, 5}, Qt::NoModifier);
  EXPECT_EQ(Picture->PictureWidth(), 220);
  EXPECT_EQ(Picture->PictureHeight(), 105);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(Editor().Modified());
  Key(Qt::Key_Z, Qt::ControlModifier);
  // Fetched again by index after the undo, not read through Picture.
  EXPECT_EQ(static_cast<TPictureElement*>(Editor().ElementAt(2))->PictureWidth(), 200) << "one undo step";
}

// The width grows from 200 to 220, a factor of 1.1, so the height becomes 110 and the pointer's
// own 5 pixels down do not count.
TEST_F(PictureResize, WithCtrlTheProportionsStay) {
  ResizeBy({20, 5}, Qt::ControlModifier);
  EXPECT_EQ(Picture->PictureWidth(), 220);
  EXPECT_EQ(Picture->PictureHeight(), 110);
}

// 200 - 300 would be below zero, so the width stays at 200 while the height still grows by 10. The
// second resize adds its 10 to that 200 and keeps the 110.
TEST_F(PictureResize, ASideThatWouldVanishStaysAndASecondResizeStartsFromTheNewSize) {
  ResizeBy({-300, 10}, Qt::NoModifier);
  EXPECT_EQ(Picture->PictureWidth(), 200);
  EXPECT_EQ(Picture->PictureHeight(), 110);
  Paint();
  ResizeBy({10, 0}, Qt::NoModifier);
  EXPECT_EQ(Picture->PictureWidth(), 210);
  EXPECT_EQ(Picture->PictureHeight(), 110);
}

// The handler's refusal has to show while hovering already: the resize cursor must not appear over
// the corner.
TEST_F(PictureResize, ACanSizeHandlerKeepsTheGripsAway) {
  Editor().OnCanSizeGraphic = [](TREElement*, bool& allow) { allow = false; };
  Hover(BottomRight());
  EXPECT_NE(Editor().Cursor(), crSizeNWSE);
}

// The click goes to the middle of the 40 x 20 picture. OnClickGraphic still gets the element, but
// the picture must not become the selected one.
TEST_F(TMouseTest, ACanSelectHandlerRefusesThePictureButTheClickIsReported) {
  Load("^ab|<pic:40x20>|cd");
  TREElement* clicked = nullptr;
  Editor().OnCanSelectGraphic = [](TREElement*, bool& allow) { allow = false; };
  Editor().OnClickGraphic = [&](TREElement* e) { clicked = e; };
  TREElement* picture = Editor().ElementAt(1);
  Click({picture->XY.X + 20, picture->XY.Y + 10});
  EXPECT_EQ(clicked, picture);
  EXPECT_EQ(Editor().Selected(), nullptr);
}

TEST_F(TMouseTest, TheWheelScrollsTheDesktopsLinesPerNotch) {
  std::string text = "^";
  for (int i = 0; i < 80; ++i) text += "line " + std::to_string(i) + "|\n|";
  Load(text + "end");
  // The caret's line height is the unit of scrolling, with 20 in its place when the caret has
  // none.
  const int lineHeight = Editor().Caret().LH > 0 ? Editor().Caret().LH : 20;
  // Kept to be put back at the end, since the setting belongs to the whole application and later
  // tests read it.
  const int lines = QApplication::wheelScrollLines();
  // A delta of 120 is one notch, and a negative one scrolls down.
  QWheelEvent wheel(QPointF(50, 50), View()->mapToGlobal(QPointF(50, 50)), {}, {0, -120}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(View(), &wheel);
  EXPECT_EQ(Editor().TopLeft().Y, lines * lineHeight) << "as QTextEdit: " << lines << " lines a notch";
  QApplication::setWheelScrollLines(5);
  QApplication::sendEvent(View(), &wheel);
  // Both turns add up: with 3 lines of 20 pixels the first reaches 60, and the second adds 5 x 20
  // to make 160.
  EXPECT_EQ(Editor().TopLeft().Y, (lines + 5) * lineHeight) << "the desktop's setting, read at each turn";
  QApplication::setWheelScrollLines(lines);
}

// The parts must not lose their fractions. With a notch of 60 pixels one turn of 15 is 60 * 15 /
// 120 = 7, and eight of those would be only 56, yet the last check wants the full 60.
TEST_F(TMouseTest, ATouchpadsSmallTurnsScrollTheirPartOfANotch) {
  std::string text = "^";
  for (int i = 0; i < 80; ++i) text += "line " + std::to_string(i) + "|\n|";
  Load(text + "end");
  const int lineHeight = Editor().Caret().LH > 0 ? Editor().Caret().LH : 20;
  const auto turn = [this](int delta) {
    QWheelEvent wheel(QPointF(50, 50), View()->mapToGlobal(QPointF(50, 50)), {}, {0, delta}, Qt::NoButton,
                      Qt::NoModifier, Qt::ScrollUpdate, false);
    QApplication::sendEvent(View(), &wheel);
  };
  const int notch = QApplication::wheelScrollLines() * lineHeight;
  turn(-15);
  EXPECT_EQ(Editor().TopLeft().Y, notch * 15 / 120) << "an eighth of a notch, not a whole one";
  for (int i = 0; i < 7; ++i) turn(-15);
  EXPECT_EQ(Editor().TopLeft().Y, notch) << "eight eighths make the notch";
}

// The handler adds its mark only to a hint that is not empty. The link has its own hint and gets
// the "!". The run "ab" has none, so the editor's hint steps in and comes back without the mark.
TEST_F(TMouseTest, HintsComeFromTheElementUnderThePointer) {
  Load("^ab|{url:https://example.org/}link|cd");
  Editor().ElementAt(1)->EditStyle()->Hint = u"the link";
  Editor().Hint = u"the editor";
  Editor().OnGetElementHint = [](TREElement*, std::u16string& hint) {
    if (!hint.empty()) hint += u"!";
  };
  const QPoint p = CharPoint(1, 2);
  EXPECT_EQ(Editor().GetElementHint(p.x(), p.y()), u"the link!");
  const QPoint q = CharPoint(0, 1);
  EXPECT_EQ(Editor().GetElementHint(q.x(), q.y()), u"the editor");
}

// The second hover checks that the cursor goes back to the text beam once the pointer has left the
// link.
TEST_F(TMouseTest, TheHandCursorShowsOverALink) {
  Load("^ab|{url:https://example.org/}link|cd");
  Hover(CharPoint(1, 2));
  EXPECT_EQ(Editor().Cursor(), crHandPoint);
  Hover(CharPoint(0, 1));
  EXPECT_EQ(Editor().Cursor(), crIBeam);
}

// The calls are logged in order. The correction hook leaves its flag alone, so the word handler
// comes next and gets the run under the pointer. That one sets handled, which must keep
// OnContextPopup from being called.
TEST_F(TMouseTest, ARightClickAsksTheCorrectionHookThenTheWordHandler) {
  Load("^ab|{err}wrnog|cd");
  std::vector<std::string> calls;
  Editor().OnContextCorrectWord = [&](TPoint, std::u16string&, TREElement*, bool&) { calls.push_back("correct"); };
  Editor().OnContextForWord = [&](TPoint, const std::u16string&, TREElement* e, bool& handled) {
    calls.push_back(e == Editor().ElementAt(1) ? "word on the run" : "word elsewhere");
    handled = true;
  };
  bool popup = false;
  Editor().OnContextPopup = [&](TPoint, bool&) { popup = true; };
  // The event is sent directly, with the point in view and in screen coordinates, so the test does
  // not depend on which mouse action opens a menu on the platform.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, CharPoint(1, 2), View()->mapToGlobal(CharPoint(1, 2)));
  QApplication::sendEvent(View(), &menu);
  EXPECT_EQ(calls, (std::vector<std::string>{"correct", "word on the run"}));
  EXPECT_FALSE(popup) << "a handled click shows no menu";
}

}  // namespace
}  // namespace kest::testing

#include "EditorMouseTest.moc"
