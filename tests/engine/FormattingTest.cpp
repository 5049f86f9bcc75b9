// Character and paragraph formatting of the selection: runs split at the
// selection's ends, the word at the caret, the default typing state, undo
// steps and the toolbar queries.
#include <algorithm>
#include <random>

#include "support/Stress.h"
#include "EditorTestFixture.h"

namespace kest {
namespace {

using testing::RowName;
using testing::TEditCase;
using testing::TEditingTest;
using testing::TEditTable;
using testing::TTestEditor;

// The command used by the rows that test how runs are split, where the attribute itself does not
// matter.
auto Bold = [](TTestEditor& e) { e.SetSelectionBold(true); };

// --- the formatting family on selections ---

class FormatSelectionTest : public TEditTable {};
TEST_P(FormatSelectionTest, GivesDocument) { RunRow(); }

// Where the selection starts inside a run, that run is split and the caret ends up at the front of
// the selection. Where it starts at a run's beginning, the caret stays at the end, as in
// FromRunStartTakesRunWhole. A selection that ends at index 0 of a run neither splits nor formats
// that run. Bold reaches line breaks, bullets and list markers too, but the ruled line skips the
// break and the error mark skips pictures.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatSelectionTest,
    ::testing::Values(
        TEditCase{"InsideOneRunSplitsItInThree", "a[bcd]e^", Bold, "a|{b}[^bcd]|e"},
        TEditCase{"WholeRunIsNotSplit", "x|[abc^]|y", Bold, "x|{b}[abc^]|y"},
        TEditCase{"FromRunStartTakesRunWhole", "[ab^]c", Bold, "{b}[ab^]|c"},
        TEditCase{"BackwardSelectionRunsForwardAfterwards", "a]bc[^d", Bold, "a|{b}[^bc]|d"},
        TEditCase{"AcrossRunsSplitsBothEnds", "a[b|{i}c^]d", Bold, "a|{b}[^b|{b}{i}c]|{i}d"},
        TEditCase{"AcrossParagraphsTakesTheBreak", "a[b|\n|c^]d", Bold, "a|{b}[^b|{b}\n|{b}c]|d"},
        TEditCase{"AcrossAList", "a[b|<start>|<bullet>|c|<end>|d^]e", Bold,
                  "a|{b}[^b|{b}<start>|{b}<bullet>|{b}c|{b}<end>|{b}d]|e"},
        TEditCase{"EndingAtRunStartLeavesThatRun", "a[b|^]cd", Bold, "a|{b}[^b|]cd"},
        TEditCase{"OffTakesStyleAway", "{b}a[b^]", [](TTestEditor& e) { e.SetSelectionBold(false); },
                  "{b}a|[^b]"},
        TEditCase{"Italic", "a[b^]", [](TTestEditor& e) { e.SetSelectionItalic(true); }, "a|{i}[^b]"},
        TEditCase{"Underline", "a[b^]", [](TTestEditor& e) { e.SetSelectionUnderline(true); }, "a|{u}[^b]"},
        TEditCase{"StrikeOut", "a[b^]", [](TTestEditor& e) { e.SetSelectionStrikeOut(true); }, "a|{s}[^b]"},
        TEditCase{"Subscript", "a[b^]", [](TTestEditor& e) { e.SetSelectionSubscript(true); }, "a|{sub}[^b]"},
        TEditCase{"SuperscriptOff", "{sup}a[b^]", [](TTestEditor& e) { e.SetSelectionSuperscript(false); },
                  "{sup}a|[^b]"},
        TEditCase{"TextColour", "a[b^]", [](TTestEditor& e) { e.SetSelectionColor(255); },
                  "a|{textcolor:255}[^b]"},
        TEditCase{"SystemTextColourIsResolved", "[a^]", [](TTestEditor& e) { e.SetSelectionColor(clWindow); },
                  "{textcolor:16777215}[a^]"},
        TEditCase{"BackgroundColour", "a[b^]", [](TTestEditor& e) { e.SetSelectionBkColor(65280); },
                  "a|{color:65280}[^b]"},
        TEditCase{"FontName", "a[b^]", [](TTestEditor& e) { e.SetSelectionFontName(u"Arial"); },
                  "a|{font:Arial}[^b]"},
        TEditCase{"FontSize", "a[b^]", [](TTestEditor& e) { e.SetSelectionFontSize(12); }, "a|{size:12}[^b]"},
        TEditCase{"Uppercase", "a[b^]", [](TTestEditor& e) { e.SetSelectionUppercase(true); }, "a|{upper}[^b]"},
        TEditCase{"Lowercase", "a[b^]", [](TTestEditor& e) { e.SetSelectionLowercase(true); }, "a|{lower}[^b]"},
        TEditCase{"NoCase", "{upper}a[b^]", [](TTestEditor& e) { e.SetSelectionNoCase(true); },
                  "{upper}a|[^b]"},
        TEditCase{"NoCaseFalseKeepsCase", "{upper}[a^]", [](TTestEditor& e) { e.SetSelectionNoCase(false); },
                  "{upper}[a^]"},
        TEditCase{"RuledLine", "a[b|\n|c^]", [](TTestEditor& e) { e.SetSelectionLine(true); },
                  "a|{rule}[^b|\n|{rule}c]"},
        TEditCase{"Hint", "a[b^]", [](TTestEditor& e) { e.SetSelectionHint(u"tip"); }, "a|{hint:tip}[^b]"},
        TEditCase{"Hyperlink", "a[b^]", [](TTestEditor& e) { e.SetSelectionHyperlink(u"https://x.org"); },
                  "a|{url:https://x.org}[^b]"},
        TEditCase{"HyperlinkNeedsSelection", "ab^c", [](TTestEditor& e) { e.SetSelectionHyperlink(u"u"); },
                  "ab^c"},
        TEditCase{"HighlightMark", "a[b^]", [](TTestEditor& e) { e.SetSelectionHighlight(); }, "a|{hl}[^b]"},
        TEditCase{"ErrorMarkOnTextOnly", "a[b|<pic>^]", [](TTestEditor& e) { e.SetSelectionAttribute(true); },
                  "a|{err}[^b|<pic>]"}),
    RowName);

// --- nothing selected: the word at the caret or the default typing state ---

class FormatAtCaretTest : public TEditTable {};
TEST_P(FormatAtCaretTest, GivesDocument) { RunRow(); }

// Only a caret strictly inside a word formats that word, even when it spans two runs, and the word
// is then selected. At a word's edge the document stays as it is. A picture at the caret is
// formatted directly, and a line break takes the font size but not bold. The highlight mark does
// not look for a word: it splits the run and leaves an empty marked run at the caret.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatAtCaretTest,
    ::testing::Values(TEditCase{"InsideWordFormatsTheWord", "one tw^o three", Bold, "one |{b}[^two]| three"},
                      TEditCase{"WordAcrossRuns", "one t|w^o three", Bold, "one |{b}[^t|{b}wo]| three"},
                      TEditCase{"AtWordStartChangesNothing", "one ^two", Bold, "one ^two"},
                      TEditCase{"AtWordEndChangesNothing", "one two^", Bold, "one two^"},
                      TEditCase{"OnLineBreakChangesNothing", "ab|^\n|cd", Bold, "ab|^\n|cd"},
                      TEditCase{"FontSizeChangesLoneLineBreak", "ab|^\n|cd",
                                [](TTestEditor& e) { e.SetSelectionFontSize(20); }, "ab|{size:20}^\n|cd"},
                      TEditCase{"OnPictureFormatsIt", "ab|^<pic>", Bold, "ab|{b}^<pic>"},
                      TEditCase{"DefaultModeLeavesEmptyRunAtCaret", "ab^cd",
                                [](TTestEditor& e) { e.SetSelectionHighlight(); }, "ab|{hl}^|cd"}),
    RowName);

class DefaultTypingStateTest : public TEditingTest {};

TEST_F(DefaultTypingStateTest, CaretAtWordEdgeSetsTheTypingStateAndTypedTextTakesIt) {
  Load("one ^two");
  // The typing style is cleared first, so the bold seen below can only come from the command.
  Editor.Font.Style = {};
  EXPECT_FALSE(Editor.IsSelectionBold());
  Editor.SetSelectionBold(true);
  EXPECT_TRUE(Editor.IsDefaultChanged());
  EXPECT_TRUE(Editor.IsSelectionBold());
  EXPECT_TRUE(Editor.Font.Style.Contains(TFontStyle::fsBold));
  EXPECT_EQ(Editor.UndoCount(), 0) << "changing the typing state is no undo step";
  // Typing uses the changed state up: the new run takes bold from it, and the changed flag is off
  // afterwards, although the caret now stands in the bold run.
  Editor.InsertChar(u'x');
  EXPECT_EQ(Show(), "one |{b}{size:8}x^|two");
  EXPECT_FALSE(Editor.IsDefaultChanged());
}

// The document is empty, so there is no element to format. Each command must store its value in
// the editor's own font and colour, and none may create a run to hold it.
TEST_F(DefaultTypingStateTest, EveryCommandWithATypingStateChangesIt) {
  Load("");
  Editor.SetSelectionItalic(true);
  Editor.SetSelectionUnderline(true);
  Editor.SetSelectionStrikeOut(true);
  Editor.SetSelectionSuperscript(true);
  Editor.SetSelectionColor(255);
  Editor.SetSelectionBkColor(clNone);
  Editor.SetSelectionFontName(u"Arial");
  Editor.SetSelectionFontSize(14);
  Editor.SetSelectionFontCharset(GREEK_CHARSET);
  EXPECT_TRUE(Editor.IsEmpty());
  EXPECT_TRUE(Editor.IsSelectionItalic() && Editor.IsSelectionUnderline() && Editor.IsSelectionStrikeOut());
  EXPECT_TRUE(Editor.IsSelectionSuperscript());
  EXPECT_EQ(Editor.GetSelectionTextColor(), 255u);
  EXPECT_EQ(Editor.GetSelectionFontName(), u"Arial");
  EXPECT_EQ(Editor.GetSelectionFontSize(), 14);
  EXPECT_EQ(Editor.Font.Charset, GREEK_CHARSET);
  EXPECT_EQ(Editor.Color, clNone) << "no background colour stays none";
}

TEST_F(DefaultTypingStateTest, QueriesReadTheCaretElementUntilTheStateChanges) {
  Load("{b}{i}{sub}{color:65280}{textcolor:255}{font:Arial}{size:20}a^b|c");
  EXPECT_TRUE(Editor.IsSelectionBold());
  EXPECT_TRUE(Editor.IsSelectionItalic());
  EXPECT_FALSE(Editor.IsSelectionUnderline());
  EXPECT_TRUE(Editor.IsSelectionSubscript());
  EXPECT_EQ(Editor.GetSelectionFontName(), u"Arial");
  EXPECT_EQ(Editor.GetSelectionFontSize(), 20);
  EXPECT_EQ(Editor.GetSelectionTextColor(), 255u);
  EXPECT_EQ(Editor.GetSelectionBkColor(), 65280u);
  // With the flag set the same queries answer from the editor's font and colour instead of the run
  // at the caret. Black and no background are the values the fixture's SetUp() gives.
  Editor.SetDefaultChanged(true);
  EXPECT_FALSE(Editor.IsSelectionBold());
  EXPECT_EQ(Editor.GetSelectionFontName(), Editor.Font.Name);
  EXPECT_EQ(Editor.GetSelectionTextColor(), clBlack);
  EXPECT_EQ(Editor.GetSelectionBkColor(), clNone);
}

// --- colours given as none ---

TEST_F(TEditingTest, NoColourMeansTheTypingColourAndTheControlBackground) {
  Load("[a^]");
  Editor.Font.Color = 0x123456;
  Editor.Color = 0x654321;
  // clNone is not stored in the run. The text takes the editor's font colour, 0x123456 = 1193046,
  // and the background takes the control's colour, 0x654321 = 6636321.
  Editor.SetSelectionColor(clNone);
  Editor.SetSelectionBkColor(clNone);
  EXPECT_EQ(Show(), "{color:6636321}{textcolor:1193046}[a^]");
}

// The selection holds a picture and no text. The colour is put on the picture, and the editor's
// font colour changes along with it.
TEST_F(TEditingTest, ColourOnlyOnPicturesAlsoBecomesTheTypingColour) {
  Load("[<pic>^]");
  Editor.SetSelectionColor(255);
  EXPECT_EQ(Editor.Font.Color, 255u);
  EXPECT_EQ(Show(), "{textcolor:255}[<pic>^]");
}

// --- undo steps ---

struct TUndoCase {
  // A command applied to the middle of the single run "abcde", so that it has to split the run
  // before it can format.
  const char* Name;
  std::function<void(TTestEditor&)> Operation;
  // The document undo brings back: as it was, its runs not split.
  std::string AfterUndo;
};
void PrintTo(const TUndoCase& row, std::ostream* os) { *os << row.Name; }

class FormatUndoTest : public TEditingTest, public ::testing::WithParamInterface<TUndoCase> {};

// Splitting the run and formatting it must form one undo step. If the split were recorded apart,
// the count would be 2; if it were not recorded at all, undo would leave "a|bcd|e" behind.
TEST_P(FormatUndoTest, OneStepBringsTheFormatBack) {
  Load("a[bcd^]e");
  GetParam().Operation(Editor);
  EXPECT_EQ(Editor.UndoCount(), 1);
  Editor.Undo();
  EXPECT_EQ(testing::Describe(Editor.Context().Content), GetParam().AfterUndo);
}

// SetSelectionAttribute() is overloaded: a bool sets the error mark, while a face with size, style
// and colour sets a whole font. Each row expects the plain unsplit text back, since the starting
// document has no format.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatUndoTest,
    ::testing::Values(TUndoCase{"BoldUndoesTheSplit", Bold, "abcde"},
                      TUndoCase{"ColourUndoesTheSplit", [](TTestEditor& e) { e.SetSelectionColor(255); }, "abcde"},
                      TUndoCase{"CaseUndoesTheSplit", [](TTestEditor& e) { e.SetSelectionUppercase(true); },
                                "abcde"},
                      TUndoCase{"FontNameUndoesTheSplit", [](TTestEditor& e) { e.SetSelectionFontName(u"Arial"); },
                                "abcde"},
                      TUndoCase{"FontSizeUndoesTheSplit", [](TTestEditor& e) { e.SetSelectionFontSize(30); },
                                "abcde"},
                      TUndoCase{"LinkUndoesTheSplit", [](TTestEditor& e) { e.SetSelectionHyperlink(u"u"); },
                                "abcde"},
                      TUndoCase{"ErrorUndoesTheSplit", [](TTestEditor& e) { e.SetSelectionAttribute(true); },
                                "abcde"},
                      TUndoCase{"WholeFontUndoesItsOwnSplit",
                                [](TTestEditor& e) { e.SetSelectionAttribute(u"Arial", 12, {}, 255); }, "abcde"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The command does split the run and set the rule, as the RuledLine row shows, but an Undo() will
// not take that back.
TEST_F(TEditingTest, RuledLineRecordsNoUndoStep) {
  Load("a[b^]");
  Editor.SetSelectionLine(true);
  EXPECT_EQ(Editor.UndoCount(), 0);
}

TEST_F(TEditingTest, FormattingMarksTheDocumentModifiedAndReportsOneChange) {
  Load("[ab^]");
  Editor.SetSelectionItalic(true);
  EXPECT_TRUE(Editor.Modified());
  // Load() sets both counters to zero, so only the command is counted. One command reports one
  // change however much it formats, while the number of refreshes is left open.
  EXPECT_EQ(Editor.Changes, 1);
  EXPECT_GE(Editor.Refreshes, 1);
}

TEST_F(TEditingTest, RefusedModifyingStopsTheGatedCommandsOnly) {
  class TRefusing : public TTestEditor {
   public:
    // Bold, font name, text colour and hyperlink ask DoModified() first and do nothing when it
    // returns false. Italic goes through regardless, which the last check pins down.
    bool DoModified() override { return false; }
  } editor;
  testing::LoadWithCaret(editor, "[ab^]");
  editor.SetSelectionBold(true);
  editor.SetSelectionFontName(u"Arial");
  editor.SetSelectionColor(255);
  editor.SetSelectionHyperlink(u"u");
  EXPECT_EQ(testing::ShowWithCaret(editor), "[ab^]");
  editor.SetSelectionItalic(true);
  EXPECT_EQ(testing::ShowWithCaret(editor), "{i}[ab^]");
}

// The field displays its name between guillemets, so its positions run from 0 to 6. The selection
// leaves out only the opening guillemet, from 1 to 6, and must not split the field.
TEST_F(TEditingTest, MergeFieldSelectedFromJustAfterItsGuillemetIsTakenWhole) {
  Load("{merge:N}Name^");
  Editor.Selection().SetFrom(Editor.FirstElement(), 1);
  Editor.Selection().SetTo(Editor.FirstElement(), 6);  // after the closing guillemet
  Editor.SetSelectionBold(true);
  EXPECT_EQ(testing::Describe(Editor.Context().Content), "{b}{merge:N}Name");
}

TEST_F(TEditingTest, FontSizeOverBulletsNumbersTheirListAgain) {
  Load("[<start>|<bullet>|a|\n|<bullet>|b|<end>^]");
  Editor.SetSelectionFontSize(20);
  // Element 4 is the second bullet, after the start marker, the first bullet, its text and the
  // break. Its Index of 1 counts from zero, and the numbering also sets the bullet indent.
  const auto* second = dynamic_cast<const TBulletElement*>(Editor.ElementAt(4));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Index, 1);
  EXPECT_EQ(second->Style().BulletIndent, 24);
  EXPECT_EQ(second->FontSize(), 20);
}

// --- a whole font and colours ---

class WholeFontTest : public TEditTable {};
TEST_P(WholeFontTest, GivesDocument) { RunRow(); }

// Builds the operation for a row: bold Arial at size 12 with text colour 255 and the background
// given. The background is captured by value because the row keeps the function long after this
// call has returned.
auto ArialRed(TColor bk = clNone) {
  return [bk](TTestEditor& e) {
    TFont font;
    font.Name = u"Arial";
    font.SetSize(12);
    font.Style.Include(TFontStyle::fsBold);
    e.SetSelectionAttribute(font, 255, bk);
  };
}

// Setting a whole font replaces every colour of the selected text. With clNone as background even
// an existing {color:7} goes, while the unselected rest of the run keeps it. Only text takes the
// font: the line break between the two runs stays plain.
INSTANTIATE_TEST_SUITE_P(
    Rows, WholeFontTest,
    ::testing::Values(
        TEditCase{"InsideOneRun", "{textcolor:9}a[bc^]d", ArialRed(),
                  "{textcolor:9}a|{b}{textcolor:255}{font:Arial}{size:12}[^bc]|{textcolor:9}d"},
        TEditCase{"FromRunStartTakesEveryColourEvenNone", "{color:7}[ab^]c", ArialRed(),
                  "{b}{textcolor:255}{font:Arial}{size:12}[ab^]|{color:7}c"},
        TEditCase{"AcrossRunsWithBackground", "a[b|\n|c^]d", ArialRed(65280),
                  "a|{b}{color:65280}{textcolor:255}{font:Arial}{size:12}[^b|\n|"
                  "{b}{color:65280}{textcolor:255}{font:Arial}{size:12}c]|d"}),
    RowName);

// --- alignment ---

auto Align(TAlignment alignment) {
  // The argument type picks the alignment overload of SetSelectionAttribute().
  return [alignment](TTestEditor& e) { e.SetSelectionAttribute(alignment); };
}

class AlignmentTest : public TEditTable {};
TEST_P(AlignmentTest, GivesDocument) { RunRow(); }

// With only a caret the whole paragraph is aligned, pictures and bullets included. A line break
// has two caret positions: before it the caret belongs to the paragraph the break ends, after it
// to the next one. In both cases the break holding the caret is aligned too. A selection aligns
// just the elements in it, including a break between them.
INSTANTIATE_TEST_SUITE_P(
    Rows, AlignmentTest,
    ::testing::Values(
        TEditCase{"CaretAlignsItsParagraph", "x|\n|a|b^|<pic>|\n|y", Align(taCenter),
                  "x|\n|{center}a|{center}b^|{center}<pic>|\n|y"},
        TEditCase{"CaretBeforeBreakAlignsTheParagraphItEnds", "x|\n|a|^\n|y", Align(taRightJustify),
                  "x|\n|{right}a|{right}^\n|y"},
        TEditCase{"CaretAfterBreakAlignsTheNextParagraph", "x|\n^|a|\n|y", Align(taRightJustify),
                  "x|{right}\n^|{right}a|\n|y"},
        TEditCase{"CaretInAListItemAlignsItsBulletToo", "x|\n|<bullet>|a^|\n|y", Align(taCenter),
                  "x|\n|{center}<bullet>|{center}a^|\n|y"},
        TEditCase{"SelectionAlignsEveryElementInIt", "x|\n|[a|\n|b^]|\n|y", Align(taCenter),
                  "x|\n|{center}[a|{center}\n|{center}b^]|\n|y"}),
    RowName);

TEST_F(TEditingTest, AlignmentIsOneUndoStepAndTheEmptyDocumentKeepsItAsTypingState) {
  Load("a^");
  Editor.SetSelectionAttribute(taCenter);
  EXPECT_TRUE(Editor.IsSelectionCenter());
  Editor.Undo();
  EXPECT_EQ(Show(), "a^");
  // With no paragraph to align, the alignment is kept by the editor itself, and the query must
  // report it from there.
  Load("");
  Editor.SetSelectionAttribute(taRightJustify);
  EXPECT_TRUE(Editor.IsSelectionRight());
}

// --- indents ---

class IndentTest : public TEditTable {};
TEST_P(IndentTest, GivesDocument) { RunRow(); }

// SetSelectionIndent() adds to the indent, and SetSelectionIndentPos() sets it outright. Adding
// -30 to 5 stops at 0. For the first item of a list the bullet and the start marker move with the
// text, but the end marker does not. A right indent of 3 beside a left one of 5 packs to 3 * 65536
// + 5 = 196613.
INSTANTIATE_TEST_SUITE_P(
    Rows, IndentTest,
    ::testing::Values(
        TEditCase{"CaretIndentsItsElementOnly", "a^|b", [](TTestEditor& e) { e.SetSelectionIndent(10); },
                  "{indent:10}a^|b"},
        TEditCase{"NegativeStopsAtZero", "{indent:5}a^", [](TTestEditor& e) { e.SetSelectionIndent(-30); },
                  "a^"},
        TEditCase{"SelectionIndentsEverySelectedElement", "[a|\n|b^]|c",
                  [](TTestEditor& e) { e.SetSelectionIndentPos(40); }, "{indent:40}[a|{indent:40}\n|{indent:40}b^]|c"},
        TEditCase{"FirstListItemTakesBulletAndStartMarker", "<start>|<bullet>|a^|<end>",
                  [](TTestEditor& e) { e.SetSelectionIndent(10); },
                  "{indent:10}<start>|{indent:10}<bullet>|{indent:10}a^|<end>"},
        TEditCase{"RightIndentKeepsTheLeftOne", "{indent:5}a^",
                  [](TTestEditor& e) { e.SetSelectionRightIndent(3); }, "{indent:196613}a^"}),
    RowName);

TEST_F(TEditingTest, UnindentingAListItemStopsAtTheBulletIndent) {
  Load("<start>|<bullet>|{indent:20}a^|<end>");
  // The bullet indent is the lower limit for text in a list item. Here 20 - 30 would give -10, and
  // the result is 24, which is even more than the indent the text started with.
  for (const auto& e : Editor.Context().Content) e->EditStyle()->BulletIndent = 24;
  Editor.SetSelectionIndent(-30);
  EXPECT_EQ(Editor.ElementAt(2)->LeftIndent(), 24);
  auto* start = dynamic_cast<TBulletStart*>(Editor.ElementAt(0));
  start->StartIndent = 10;
  Editor.SetSelectionIndentPos(-5);
  EXPECT_EQ(start->StartIndent, 0) << "the start indent never goes below 0";
}

TEST_F(TEditingTest, IndentUndoesItsSplitAndCanUnindentLooksAtTheSelection) {
  Load("a[b^]c|{indent:8}d");
  // Only the selected "b" counts. The run with indent 8 lies outside the selection, so there is
  // nothing to unindent yet.
  EXPECT_FALSE(Editor.CanUnindent());
  Editor.SetSelectionIndent(12);
  EXPECT_EQ(Show(), "a|{indent:12}[^b]|c|{indent:8}d");
  EXPECT_TRUE(Editor.CanUnindent());
  Editor.Undo();
  EXPECT_EQ(testing::Describe(Editor.Context().Content), "abc|{indent:8}d");
  // One indented element among those selected is enough, even though the first has no indent.
  Load("[a|{indent:8}d^]");
  EXPECT_TRUE(Editor.CanUnindent());
  Editor.ClearSelection();
  EXPECT_FALSE(Editor.CanUnindent()) << "no selection start";
}

TEST_F(TEditingTest, IndentsStayWithinTheirSixteenBits) {
  Load("{indent:65000}a^");
  // 65000 + 1000 = 66000 does not fit in 16 bits; wrapped round it would become 464, so it stops
  // at 65535. The negative right indent stops at 0 and must not disturb the left half of the same
  // packed value.
  Editor.SetSelectionIndent(1000);
  EXPECT_EQ(Editor.FirstElement()->LeftIndent(), 65535);
  Editor.SetSelectionRightIndent(-4);
  EXPECT_EQ(Editor.FirstElement()->RightIndent(), 0);
  EXPECT_EQ(Editor.GetSelectionIndent(), 65535);
}

// --- many commands on random selections ---

// The characters of every text run in order: formatting never changes them.
std::u16string AllText(const TTestEditor& editor) {
  // Text is joined rather than the display text, so runs that turn into merge fields do not add
  // guillemets to the result.
  std::u16string text;
  for (const auto& e : editor.Context().Content) text += e->Text;
  return text;
}

// Every list is start marker, content, end marker, without nesting.
bool ListsAreWhole(const TTestEditor& editor) {
  // Fails on a start marker inside an open list, on an end marker without a start, on a bullet
  // outside a list, and on a list still open at the document's end. A single flag is enough
  // because lists do not nest.
  bool inList = false;
  for (const auto& e : editor.Context().Content) {
    if (dynamic_cast<const TBulletStart*>(e.get()) != nullptr) {
      if (inList) return false;
      inList = true;
    } else if (dynamic_cast<const TBulletEnd*>(e.get()) != nullptr) {
      if (!inList) return false;
      inList = false;
    } else if (dynamic_cast<const TBulletElement*>(e.get()) != nullptr && !inList) {
      return false;
    }
  }
  return !inList;
}

TEST_F(TEditingTest, RandomCommandsKeepTheTextTheListsAndEveryReference) {
  Load("alpha beta|\n|gamma|{b} delta|<pic>|\n|" +
       testing::Indented("<start>|<bullet>|one|\n|<bullet>|two|<end>") + "|tail end");
  // The text as loaded is the reference for the whole run. No command below inserts or deletes
  // characters, and Undo() only takes back such commands, so every later step must give the same
  // string.
  const std::u16string text = AllText(Editor);
  int mostElements = 0;
  std::mt19937 random(testing::StressSeed(20261216));
  // Gives a number from 0 to n - 1, so n must be above zero.
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto place = [&] {
    TREElement* e = Editor.ElementAt(pick(Editor.ElementCount()));
    // Text has TextLength() + 1 positions, from before the first unit to behind the last. Other
    // elements have length 0 but two positions, so one more is added: pick(2) gives 0 or 1.
    return std::pair{e, pick(e->TextLength() + 1 + (IsText(e) ? 0 : 1))};
  };
  // The failure messages below give the position in this table as the command number. Undo is one
  // of the commands, so steps are also taken back between later changes.
  const std::function<void()> commands[] = {
      [&] { Editor.SetSelectionBold(pick(2) == 0); },
      [&] { Editor.SetSelectionColor(static_cast<TColor>(pick(3))); },
      [&] { Editor.SetSelectionFontSize(8 + pick(10)); },
      [&] { Editor.SetSelectionUppercase(true); },
      [&] { Editor.SetSelectionHighlight(); },
      [&] { Editor.SetSelectionIndent(pick(2) == 0 ? 24 : -24); },
      [&] { Editor.SetSelectionRightIndent(pick(40)); },
      [&] { Editor.SetSelectionAttribute(pick(2) == 0 ? taCenter : taLeftJustify); },
      [&] { Editor.SetSelectionAttribute(u"Arial", 11, {}, 255); },
      [&] { Editor.SetSelectionBullets(pick(2) == 0 ? btNumber : btCircle); },
      [&] { Editor.RemoveSelectionBullets(); },
      [&] { Editor.SetSelectionMergeField(u"F"); },
      [&] { Editor.SetSelectionHyperlink(u"u"); },
      [&] { Editor.Undo(); },
  };
  for (long step = 0, steps = testing::StressSteps(3000); step < steps; ++step) {
    // A place is drawn afresh in each step, because the command before may have split, joined or
    // replaced elements, and a pointer kept from then could be stale.
    const auto [from, fromIndex] = place();
    Editor.Selection().SetFrom(from, fromIndex);
    // About one step in three works with a caret alone, where both ends of the selection are the
    // same place. This reaches the word and typing state paths that a real selection does not.
    if (pick(3) == 0) {
      Editor.CaretToSelection();
      Editor.Selection().SetTo(from, fromIndex);
      Editor.Caret().MoveTo(from, fromIndex);
    } else {
      // The second place may lie before the first, so backward selections occur as well.
      const auto [to, toIndex] = place();
      Editor.Selection().SetTo(to, toIndex);
      Editor.Caret().MoveTo(to, toIndex);
    }
    const int command = pick(static_cast<int>(std::size(commands)));
    commands[command]();
    mostElements = std::max(mostElements, Editor.ElementCount());
    std::string problem;
    // ASSERT ends the test at the first broken step. Going on would run further commands on a
    // damaged document and hide which one caused it.
    ASSERT_TRUE(Editor.Check(&problem)) << "step " << step << " command " << command << ": " << problem;
    ASSERT_TRUE(AllText(Editor) == text) << "step " << step << " command " << command;
    ASSERT_TRUE(ListsAreWhole(Editor)) << "step " << step << " command " << command << ": " << Show();
  }
  EXPECT_GT(mostElements, 12) << "the runs were split along the way";
}

}  // namespace
}  // namespace kest
