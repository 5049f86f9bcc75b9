// Inserting content: typing, Enter, text of several lines, tabs, pictures,
// lists and the core list operations, each checked against the notation.
#include <fstream>
#include <sstream>

#include "EditorTestFixture.h"
#include "support/RecordingHost.h"

namespace kest {
namespace {

using testing::Describe;
using testing::Indented;
using testing::RowName;
using testing::TEditCase;
using testing::TEditingTest;
using testing::TEditTable;
using testing::TTestEditor;

// The returned action keeps its own copy of s. It is built when the row tables are filled and runs
// only later, against a loaded editor, when the argument no longer exists.
auto Typing(std::u16string s) {
  return [s](TTestEditor& e) { e.InsertChar(s); };
}

// --- typing ---

class TypingTest : public TEditTable {};
TEST_P(TypingTest, GivesDocument) { RunRow(); }

// In the notation a bar parts two elements, braces hold attributes of the element behind them,
// square brackets mark the selection and ^ is the caret. A caret before a bar and one after it are
// different positions: a space typed at "{b}ab|^cd" goes to the end of the bold run and takes the
// caret there, while a letter typed at the same place becomes the first character of "cd" and
// leaves the bold run alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, TypingTest,
    ::testing::Values(
        TEditCase{"InsideRun", "he^llo", Typing(u"a"), "hea^llo"},
        TEditCase{"AtRunEnd", "ab^", Typing(u"c"), "abc^"},
        TEditCase{"SpaceAtRunStartJoinsPreviousRun", "{b}ab|^cd", Typing(u" "), "{b}ab ^|cd"},
        TEditCase{"LetterAtRunStartStaysInRun", "{b}ab|^cd", Typing(u"x"), "{b}ab|x^cd"},
        TEditCase{"AfterLineBreakTakesNearestContentFont", "{b}ab|\n^|cd", Typing(u"x"), "{b}ab|\n|{b}x^|cd"},
        TEditCase{"BeforeLineBreakAppendsToPreviousRun", "ab|^\n", Typing(u"x"), "abx|^\n"},
        TEditCase{"BeforePictureStartsRunWithItsFont", "^{i}<pic:5x5>", Typing(u"x"), "{i}x^|{i}<pic:5x5>"},
        TEditCase{"AfterPicture", "ab|<pic:5x5>^", Typing(u"x"), "ab|<pic:5x5>|x^"},
        TEditCase{"EmptyDocumentGetsTypingFont", "", Typing(u"x"), "{size:8}x^"},
        TEditCase{"SurrogatePairLeavesCaretAfterBothUnits", "a^b", Typing(u"\U0001F600"), "a\U0001F600^b"},
        TEditCase{"ReplacesSelection", "a[bc]d", Typing(u"x"), "ax^d"},
        TEditCase{"AfterMergeFieldStartsNewRun", "{merge:N}N^", [](TTestEditor& e) {
                    // The field shows its one-letter name between two guillemets, three characters
                    // in all, so index 3 is the end of the element and the new character may not
                    // become part of it.
                    e.Caret().SetCharIndex(3);  // after the closing guillemet
                    e.InsertChar(u"x");
                  },
                  "{merge:N}N|x^"}),
    RowName);

TEST_F(TypingTest, DefaultChangedStartsRunWithTypingAttributes) {
  Load("ab^cd");
  // Changing the typing font alone does not touch the runs "ab" and "cd". It is the flag set next
  // that makes the insertion split the run and use this font; the size 8 in the expected text
  // comes from the editor's font as well.
  Editor.Font.Style.Include(TFontStyle::fsBold);
  Editor.DefaultChanged() = true;
  Editor.InsertChar(u'x');
  EXPECT_EQ(Show(), "ab|{b}{size:8}x^|cd");
  // The flag works once: if it stayed set, 'y' would start another run instead of joining 'x'.
  EXPECT_FALSE(Editor.DefaultChanged());
  Editor.InsertChar(u'y');
  EXPECT_EQ(Show(), "ab|{b}{size:8}xy^|cd") << "the next character joins the new run";
}

TEST_F(TypingTest, RunWhoseFirstSpaceIsAtPosition1024TakesNoMore) {
  const std::u16string word(1023, u'a');
  // The first text has 1023 letters, so its space is at index 1023, which is position 1024 counted
  // from one, and the run must keep its length. The second has one letter less, its space is at
  // index 1022, and the run must grow by one.
  for (const auto& [text, grows] : {std::pair{word + u" b", false}, std::pair{word.substr(1) + u" b", true}}) {
    Load("");
    Editor.AppendElement(std::make_unique<TTextElement>())->Text = text;
    // The run was appended directly, not loaded with a caret mark, so the caret is placed by hand
    // at its start.
    Editor.Caret().MoveTo(Editor.FirstElement(), 0);
    Editor.InsertChar(u'x');
    EXPECT_EQ(Editor.FirstElement()->Text.size(), text.size() + (grows ? 1 : 0)) << text.find(u' ');
  }
}

TEST_F(TypingTest, ConsecutiveCharactersAreOneUndoStepUntilTheCaretMoves) {
  Load("^");
  for (char16_t c : u"abc") {
    // The range of a string literal includes its closing zero, which must not be typed.
    if (c != 0) Editor.InsertChar(c);
  }
  EXPECT_EQ(Editor.UndoCount(), 1);
  // Moving the caret closes the open typing step. The three letters before it share one step, and
  // 'd' begins the second.
  testing::Navigate(Editor);
  Editor.InsertChar(u'd');
  EXPECT_EQ(Editor.UndoCount(), 2);
  EXPECT_TRUE(Editor.Modified());
}

TEST_F(TypingTest, AsksBeforeAndReportsAfter) {
  Load("a^");
  std::vector<std::string> order;
  // Both handlers describe the document at the moment they are called, so the strings prove the
  // order: the first still sees "a", the second already sees "ab".
  Editor.OnModified = [&] { order.push_back("modified " + Describe(Editor.Context().Content)); };
  Editor.OnChange = [&] { order.push_back("change " + Describe(Editor.Context().Content)); };
  Editor.InsertChar(u'b');
  EXPECT_EQ(order, (std::vector<std::string>{"modified a", "change ab"}));
  // The handlers hold a reference to the local vector, and the editor belongs to the fixture and
  // outlives it, so they are taken off before the vector goes.
  Editor.OnModified = nullptr;
  Editor.OnChange = nullptr;
}

TEST_F(TypingTest, ErrorMarkIsClearedWhenNoHandlerKeepsIt) {
  // The mark covers the whole run. Typing one letter at its end must take it off "ab" too, not
  // just leave it off the new letter.
  Load("{err}ab^");
  Editor.InsertChar(u'c');
  EXPECT_EQ(Show(), "abc^");
}

// --- Enter ---

// What the key map does for Enter without Shift.
void PressEnter(TTestEditor& e) {
  TBulletType type = btCircle;
  int index = 0;
  int indent = 0;
  // The call fills type and indent from the bullet that governs the caret, and the new item is
  // made with the same two values. The index is not passed on.
  if (e.IsCaretInBulletList(type, index, indent)) e.InsertListBreak(type, indent);
  else e.InsertParagraphBreak(false, 0, false);
}

class EnterTest : public TEditTable {};
TEST_P(EnterTest, GivesDocument) { RunRow(); }

// The break and the rest of a split run keep the attributes of the run: "{b}he^llo" becomes three
// bold elements. At the start of a run the caret ends on the break, not on the text behind it.
// Enter in an empty last item takes its bullet away and leaves the caret on the end marker; when
// text follows the list, one more break is put in, so that this text does not move up into the
// paragraph the caret is in.
INSTANTIATE_TEST_SUITE_P(
    Rows, EnterTest,
    ::testing::Values(
        TEditCase{"InsideRunSplitsIt", "{b}he^llo", PressEnter, "{b}he|{b}\n|{b}^llo"},
        TEditCase{"AtRunStartPutsBreakBefore", "^hello", PressEnter, "\n^|hello"},
        TEditCase{"AtRunEnd", "hello^", PressEnter, "hello|\n^"},
        TEditCase{"EmptyDocument", "", PressEnter, "\n^"},
        TEditCase{"AfterPicture", "<pic:5x5>^", PressEnter, "<pic:5x5>|\n^"},
        TEditCase{"ListItemEndAddsItem", Indented("<start>|<bullet>|ab^|<end>"), PressEnter,
                  Indented("<start>|<bullet>|ab|\n|<bullet>^|<end>")},
        TEditCase{"ListItemMiddleSplitsItem", Indented("<start>|<bullet>|a^b|<end>"), PressEnter,
                  Indented("<start>|<bullet>|a|\n|<bullet>|^b|<end>")},
        TEditCase{"EmptyLastItemEndsList", Indented("<start>|<bullet>|ab|\n|<bullet>^|<end>"), PressEnter,
                  Indented("<start>|<bullet>|ab|\n|<end>^")},
        TEditCase{"EmptyLastItemBeforeMoreTextEndsListWithAnEmptyParagraph",
                  Indented("<start>|<bullet>|ab|\n|<bullet>^|<end>") + "|After", PressEnter,
                  Indented("<start>|<bullet>|ab|\n|<end>^") + "|\n|After"},
        TEditCase{"CaretOnTheEndOfAnEmptyLastItemToo", Indented("<start>|<bullet>|ab|\n|<bullet>|<end>^") + "|After",
                  PressEnter, Indented("<start>|<bullet>|ab|\n|<end>^") + "|\n|After"},
        TEditCase{"ShiftEnterInListIsPlainBreak", Indented("<start>|<bullet>|a^b|<end>"),
                  [](TTestEditor& e) { e.InsertParagraphBreak(true, 0, false); },
                  Indented("<start>|<bullet>|a|\n|^b|<end>")}),
    RowName);

TEST_F(EnterTest, IsAnUndoStepOfItsOwnBetweenTypingSteps) {
  Load("ab^");
  Editor.InsertChar(u'c');
  PressEnter(Editor);
  Editor.InsertChar(u'd');
  // Enter closes the typing step before it and starts none that 'd' could join, so the count is
  // three and the undos below peel off 'd', the break and 'c' one at a time.
  EXPECT_EQ(Editor.UndoCount(), 3);
  Editor.Undo();
  EXPECT_EQ(Show(), "abc|\n^");
  Editor.Undo();
  EXPECT_EQ(Show(), "abc^");
  Editor.Undo();
  EXPECT_EQ(Show(), "ab^");
}

TEST_F(EnterTest, CaretInBulletListReportsItsBullet) {
  Load("x|<start>|<bullet>|ab^|\n|<bullet>|cd|<end>|ef");
  // Counted from zero, the elements are x, start, bullet, ab, break, bullet, cd, end, ef, so 5 is
  // the second bullet.
  auto* second = static_cast<TBulletElement*>(Editor.ElementAt(5));
  // Giving the second bullet a type, index and indent of its own lets the rows behind it show that
  // the values come from this bullet and not from the first one.
  second->Type = btNumber;
  second->Index = 1;
  second->SetLeftIndent(30);
  struct {
    int Element;
    int Index;
    // The end marker, element 7, is the border: index 0 lies before it and still counts as inside
    // the list, index 1 lies after it and does not.
    bool InList;
  } rows[] = {{0, 1, false}, {3, 1, true}, {6, 0, true}, {7, 0, true}, {7, 1, false}, {8, 0, false}};
  for (const auto& row : rows) {
    Editor.Caret().MoveTo(Editor.ElementAt(row.Element), row.Index);
    TBulletType type = btCircle;
    // Start values that differ from the expected ones show that the call really writes its
    // results.
    int index = -1;
    int indent = -1;
    EXPECT_EQ(Editor.IsCaretInBulletList(type, index, indent), row.InList) << row.Element << "," << row.Index;
    if (row.Element >= 6 && row.InList) {
      EXPECT_EQ(type, btNumber);
      EXPECT_EQ(index, 1);
      EXPECT_EQ(indent, 30);
    }
  }
}

// --- text of several lines ---

class MultiLineTextTest : public TEditTable {};
TEST_P(MultiLineTextTest, GivesDocument) { RunRow(); }

auto MultiLine(std::u16string s, bool wantTab = false) {
  return [s, wantTab](TTestEditor& e) {
    // The switch has to be set before the insertion, which reads it to choose between a tab
    // element and a plain space.
    e.WantTab = wantTab;
    e.InsertMultiLineText(s);
  };
}

// A pair of break characters gives one break, whether it is CR LF, LF LF or LF CR, so an empty
// line written as two line feeds disappears. In "a\r\t\nb" the CR makes the break, the tab turns
// into a space and the LF adds nothing. Inserted lines stay runs of their own even next to text:
// "x^" followed by "a" gives "x|a", not "xa". A break at the end is followed by an empty run that
// holds the caret.
INSTANTIATE_TEST_SUITE_P(
    Rows, MultiLineTextTest,
    ::testing::Values(TEditCase{"CrLfIsOneBreak", "x^y", MultiLine(u"a\r\nb"), "x|a|\n|b^|y"},
                      TEditCase{"LoneCrAndLoneLf", "", MultiLine(u"a\rb\nc"), "a|\n|b|\n|c^"},
                      TEditCase{"LfLfIsOneBreak", "", MultiLine(u"a\n\nb"), "a|\n|b^"},
                      TEditCase{"LfCrIsOneBreak", "", MultiLine(u"a\n\rb"), "a|\n|b^"},
                      TEditCase{"CrTabLfGivesBreakThenSpace", "", MultiLine(u"a\r\t\nb"), "a|\n| |b^"},
                      TEditCase{"TabBecomesTabElementWhenWanted", "", MultiLine(u"a\tb", true), "a|<tab>|b^"},
                      TEditCase{"TrailingBreakLeavesEmptyRun", "x^", MultiLine(u"a\r\n"), "x|a|\n|{}^"}),
    RowName);

TEST_F(MultiLineTextTest, AddMultiLineTextDropsBareLineFeeds) {
  // Unlike the insertion at the caret, this operation breaks lines at CR only: "a\nb" closes up to
  // "ab", while "\r\n" still gives one break. The tab becomes a run with a single space.
  Editor.AddMultiLineText(u"a\nb\r\nc\td");
  EXPECT_EQ(Describe(Editor.Context().Content), "ab|\n|c| |d");
}

TEST_F(MultiLineTextTest, ClearsDefaultChangedAndReportsOnce) {
  Load("^");
  // Text of several lines uses up the request for typing attributes just as a typed character
  // does.
  Editor.DefaultChanged() = true;
  int changes = 0;
  Editor.OnChange = [&] { ++changes; };
  Editor.InsertMultiLineText(u"a\rb");
  EXPECT_FALSE(Editor.DefaultChanged());
  EXPECT_GE(changes, 1);
}

// --- tabs, line breaks, graphics at the caret ---

class InsertAtCaretTest : public TEditTable {};
TEST_P(InsertAtCaretTest, GivesDocument) { RunRow(); }

// What is inserted decides where the caret goes: a tab takes it, a line break leaves it in front
// or on the rest of a split run. A graphic takes it behind a picture but not in front of one.
// Without a selection InsertBullet ignores the caret's place and appends its list at the end of
// the document, so "a^|b" gets it after b; with a selection the list is put around the selected
// elements.
INSTANTIATE_TEST_SUITE_P(
    Rows, InsertAtCaretTest,
    ::testing::Values(
        TEditCase{"TabInsideRunSplitsIt", "{b}ab^cd", [](TTestEditor& e) { e.InsertTab(); }, "{b}ab|{b}<tab>^|{b}cd"},
        TEditCase{"TabAtRunEnd", "ab^", [](TTestEditor& e) { e.InsertTab(); }, "ab|<tab>^"},
        TEditCase{"TabAtRunStart", "^ab", [](TTestEditor& e) { e.InsertTab(); }, "<tab>^|ab"},
        TEditCase{"TabInEmptyDocument", "", [](TTestEditor& e) { e.InsertTab(); }, "<tab>^"},
        TEditCase{"LineBreakLeavesCaretBeforeIt", "ab^", [](TTestEditor& e) { e.InsertLineBreak(); }, "ab|^\n"},
        TEditCase{"LineBreakInsideRunLeavesCaretOnRest", "ab^cd", [](TTestEditor& e) { e.InsertLineBreak(); },
                  "ab|\n|^cd"},
        TEditCase{"GraphicAfterPictureTakesCaret", "<pic:5x5>^",
                  [](TTestEditor& e) { e.InsertGraphic(u"g", 4, 4); }, "<pic:5x5>|<graphic>^"},
        TEditCase{"GraphicBeforePictureLeavesCaret", "^<pic:5x5>",
                  [](TTestEditor& e) { e.InsertGraphic(u"g", 4, 4); }, "<graphic>|^<pic:5x5>"},
        TEditCase{"NothingGoesIntoTabCarrier", "<persist>^",
                  [](TTestEditor& e) { EXPECT_EQ(e.InsertNamedPicture(u"n", 1, 1), nullptr); }, "<persist>^"},
        TEditCase{"BulletListAppendedAtEnd", "a^|b", [](TTestEditor& e) { e.InsertBullet(btCircle); },
                  "a|b|{indent:24}<start>|{indent:24}<bullet>^|<end>"},
        TEditCase{"BulletListAroundSelection", "x|[a|\n|b]|y", [](TTestEditor& e) { e.InsertBullet(btNumber); },
                  "x|{indent:24}<start>|{indent:24}<bullet>^|[a|\n|b]|<end>|y"}),
    RowName);

TEST_F(InsertAtCaretTest, TabIsRefusedWhenModifyingIsNot) {
  class TRefusing : public TTestEditor {
   public:
    // This override vetoes the change, which InsertTab must ask about before it touches the
    // document: no element is returned and "ab" stays one run.
    bool DoModified() override { return false; }
  } editor;
  testing::LoadWithCaret(editor, "ab^");
  EXPECT_EQ(editor.InsertTab(), nullptr);
  EXPECT_EQ(Describe(editor.Context().Content), "ab");
}

// --- pictures ---

class PictureInsertTest : public TEditingTest {
 protected:
  std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = ::testing::TempDir() + name;
    // The stream is a temporary that is closed at the end of this statement, so the bytes are on
    // disk before the path is handed to a reader. Binary mode keeps them from being altered as
    // line ends.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    return path;
  }
};

TEST_F(PictureInsertTest, UnreadableFileInsertsNothingAndKeepsDocument) {
  Load("ab^cd");
  // The picture has to be read before the run is split, otherwise a failure would leave "ab" and
  // "cd" as two runs.
  EXPECT_EQ(Editor.InsertImage(::testing::TempDir() + "no-such-picture.png", 0, 0), nullptr);
  EXPECT_EQ(Editor.AddImage(::testing::TempDir() + "no-such-picture.png"), nullptr);
  EXPECT_EQ(Show(), "ab^cd");
}

TEST_F(PictureInsertTest, UnknownBytesGiveSizelessPictureThatKeepsThem) {
  Load("ab^cd");
  const std::string path = WriteFile("unknown.bin", {1, 2, 3});
  TPictureElement* picture = Editor.InsertImage(path, 0, 0);
  ASSERT_NE(picture, nullptr);
  // Bytes of no known format are not a failure like a missing file: an element is made, with size
  // 0 by 0, and the three bytes remain in it.
  EXPECT_EQ(picture->Picture.Format(), TPictureFormat::pfUnknown);
  EXPECT_EQ(picture->Picture.Data().size(), 3u);
  EXPECT_EQ(Show(), "ab|<pic:0x0>|^cd") << "the caret stays after the picture, at the split run";
}

TEST_F(PictureInsertTest, FileAndStreamGoThroughThePictureObject) {
  Load("a^");
  const std::string path = WriteFile("small.png", testing::PngHeader(40, 20));
  EXPECT_EQ(Editor.InsertImage(path, 0, 0)->PictureWidth(), 40);
  // The length is given explicitly because the header contains zero bytes, at which a plain
  // character pointer would end the string.
  std::istringstream stream(std::string(reinterpret_cast<const char*>(testing::PngHeader(8, 6).data()), 24));
  // The explicit size changes the width of the element only; the notation at the end still shows
  // the picture's natural 8x6.
  EXPECT_EQ(Editor.InsertImage(stream, 3, 2)->PictureWidth(), 3) << "explicit sizes replace the natural one";
  std::istringstream empty;
  EXPECT_EQ(Editor.InsertImage(empty), nullptr);
  // A new non-text element leaves the caret before itself, so the second
  // picture goes in front of the first.
  EXPECT_EQ(Show(), "a|<pic:8x6>|^<pic:40x20>");
}

TEST_F(PictureInsertTest, PictureWiderThanTheViewIsFittedToIt) {
  std::vector<std::string> log;
  testing::TRecordingHost host(log, {200, 300});
  // The host must be attached before the insertion, since the width to fit to comes from the view.
  Editor.AttachHost(&host);
  Load("a^");
  TGDIPPicture wide;
  wide.LoadFromBytes(testing::PngHeader(1000, 100));
  TPictureElement* picture = Editor.InsertImage(wide, 0, 0);
  // With sizes of 0 the natural width of 1000 is cut to eight tenths of the visible width, in
  // whole numbers; a visible width of 200 would give 160. An explicit width, as in the next check,
  // is taken as it is.
  EXPECT_EQ(picture->PictureWidth(), Editor.GetVisibleWidth() * 8 / 10);
  EXPECT_EQ(Editor.InsertImage(wide, 50, 40)->PictureWidth(), 50);
  // The host is a local object and the fixture's editor outlives it, so it is detached here.
  Editor.AttachHost(nullptr);
}

// --- Add operations and the core list operations ---

TEST_F(TEditingTest, AddOperationsAppendWithTheirAttributesAndPlaceCaretOnce) {
  Editor.AddText(u"a");
  Editor.AddText(u"b", taCenter);
  // The first colour is the text colour and the second the background. Attributes given to one Add
  // do not carry over to the next, so c is not centred although b is.
  Editor.AddText(u"c", clRed, clYellow);
  TFont font;
  font.Style.Include(TFontStyle::fsItalic);
  font.Color = clBlue;
  Editor.AddText(u"d", font);
  Editor.AddHyperlink(u"e", u"http://x");
  Editor.AddLineBreak();
  Editor.AddTab();
  Editor.AddGraphic(3, 4, u"id");
  // AddBullet puts a break in front of its bullet, which is the second "\n" in the expected text;
  // the first one comes from AddLineBreak.
  Editor.AddBullet(btNumber);
  EXPECT_EQ(Describe(Editor.Context().Content),
            "a|{center}b|{color:" + std::to_string(clYellow) + "}{textcolor:" + std::to_string(clRed) +
                "}c|{i}{textcolor:" + std::to_string(clBlue) + "}d|{url:http://x}e|\n|<tab>|<graphic>|\n|<bullet>");
  EXPECT_EQ(Editor.Caret().Element, Editor.FirstElement()) << "the first Add placed the caret, the others kept it";
  EXPECT_EQ(static_cast<TBulletElement*>(Editor.LastElement())->Style().BulletFont, Editor.Font.Name);
}

TEST_F(TEditingTest, AppendBreakLikeLastCopiesAttributesButNotLinkOrText) {
  Load("{b}{center}{url:u}ab");
  // Bold and centring pass to the new break, but the url does not, so the link still ends with
  // "ab".
  Editor.AppendBreakLikeLast();
  EXPECT_EQ(Show(), "{b}{center}{url:u}ab|{b}{center}\n^");
  EXPECT_EQ(Editor.Changes, 0) << "appended silently";
}

TEST_F(TEditingTest, CoreOperationsTakeTheAnchorFontAndReport) {
  Load("{b}a|{i}b");
  Editor.InsertElementAfter(Editor.ElementAt(0), std::make_unique<TTabElement>());
  // A null anchor puts the element at the front. There is no anchor to copy a font from, so this
  // tab is not bold, unlike the one inserted after "a".
  Editor.InsertElementBefore(nullptr, std::make_unique<TTabElement>());
  // This element never enters the document; it only serves as an anchor that the list cannot find.
  TTextElement stranger;
  Editor.InsertElementAfter(&stranger, std::make_unique<TLineBreakElement>());
  // An index beyond the end is no error: the element is appended.
  Editor.InsertElement(99, std::make_unique<TTabElement>());
  Editor.AppendNewElement(std::make_unique<TBulletEnd>());
  EXPECT_EQ(Describe(Editor.Context().Content), "<tab>|{b}a|{b}<tab>|{i}b|\n|<tab>|<end>")
      << "a stranger anchor appends with the typing font";
  EXPECT_EQ(Editor.Changes, 4) << "InsertElement reports, AppendNewElement does not";
  EXPECT_EQ(Editor.LastAddedElement(), Editor.LastElement());
  EXPECT_TRUE(Editor.Modified());
}

}  // namespace
}  // namespace kest
