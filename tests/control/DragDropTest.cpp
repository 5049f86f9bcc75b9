// Drag and drop without a window: the editor control on a box-font host,
// drags delivered to its drop target as transfer data, and drags of the
// selection started by real mouse input and run by a fake window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "support/QuietServices.h"
#include "editor/control/KestRichEditor.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/PlainText.h"
#include "editor/platform/Utf.h"
#include "support/EngineDocument.h"
#include "support/RecordingHost.h"

namespace kest::testing {
namespace {

// A window that runs a drag of the selection by calling OnDrag in place of
// its drag loop; the effect OnDrag returns ends it (deNone: cancelled).
class TDragServices : public TQuietServices {
 public:
  void SetFocus() override { ++FocusCalls; }
  // Runs the whole drag inside the call: OnDrag plays both the window and the drop target, so the
  // drop has already happened when this returns. With no OnDrag set, the drag ends as cancelled.
  TDragDropResult StartDragDrop(TRichEditorDropSource& source, const TTransferData& data, TDropEffect allowed,
                                TDropEffect& effect) override {
    ++Drags;
    // Both are stored before OnDrag runs, because the callback in DragSelection reads Allowed
    // while the drag is still going on, and tests look at Dragged after it has ended.
    Dragged = data;
    Allowed = allowed;
    effect = OnDrag ? OnDrag(source, data) : deNone;
    // The result is derived from the effect, so the two cannot disagree: deNone goes with
    // drCancel, anything else with drDrop.
    return effect == deNone ? TDragDropResult::drCancel : TDragDropResult::drDrop;
  }

  std::function<TDropEffect(TRichEditorDropSource&, const TTransferData&)> OnDrag;
  TTransferData Dragged;
  TDropEffect Allowed = deNone;
  int Drags = 0;
  int FocusCalls = 0;
};

const TShiftState kNoKeys{};
const TShiftState kCtrl{TShiftStateItem::ssCtrl};

// Box font of 10 pixels on a 300 x 200 view: a character of element e at
// index i starts at e.XY.X + 10 i, and a line is 10 high.
class DragDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Editor.AttachHost(&Host);
    Editor.AttachServices(&Services);
    Editor.SetBorderStyle(TBorderStyle::bsNone);
    Editor.Font.Height = -10;
    Host.Measuring.Font.Height = -10;
    // Tests count 10 pixels per character, in At and in positions they write out, so two
    // characters must measure 20. The assertion stops the test here instead of letting later
    // coordinates miss their characters.
    ASSERT_EQ(Host.Measuring.TextWidth(u"ab"), 20);
  }
  // The editor lets go of services and host while all three still exist. Removing the folder is
  // harmless for tests that wrote no file, since remove_all accepts a path that does not exist.
  void TearDown() override {
    Editor.AttachServices(nullptr);
    Editor.AttachHost(nullptr);
    std::filesystem::remove_all(Folder);
  }

  // Brings the editor to the state a test starts from: document, caret and selection from the
  // notation, box-font sizes, then a fresh layout. It can be called again within a test to start
  // over with a new document.
  void Load(const std::string& notation) {
    LoadWithCaret(Editor, notation);
    for (auto& e : Editor.Context().Content) {
      // Only elements without a font height of their own get the 10-pixel one; a height given in
      // the notation is kept, and such an element would not fit the arithmetic in At.
      if (e->Style().Font.Height == 0) e->EditStyle()->Font.Height = -10;
    }
    // Set after loading and before the drop, as tests expect one Undo after a drop to bring back
    // the loaded text.
    Editor.SetUndoStepPending(true);
    // Layout and painting come after the font change, because At reads the elements' positions and
    // these must be the ones for the new height.
    Editor.UpdateSize();
    Paint();
  }
  void Paint() { Editor.PaintWindow(Window); }
  // The document with caret and selection marks. Font sizes are left out,
  // and so is the white background the native stream gives runs without
  // one (it stores no background as white).
  std::string Show() const {
    // Only these two exact values are removed, so any other size or background colour still shows
    // up in a comparison.
    return std::regex_replace(ShowWithCaret(Editor), std::regex("\\{size:8\\}|\\{color:16777215\\}"), "");
  }
  // The view point just right of character boundary index of element i.
  TPoint At(int i, int index) const {
    const TREElement* e = Editor.ElementAt(i);
    const TPoint offset = Editor.TopLeft();
    return {e->XY.X + 10 * index + 1 - offset.X, e->XY.Y + 5 - offset.Y};
  }
  TKestRichEditorDropTarget& Target() { return Editor.DropTarget(); }

  // One drag from outside: enter, one move and the drop at pt. Returns the
  // effect of the drop.
  TDropEffect DropAt(const TTransferData& data, TPoint pt, TShiftState keys = kNoKeys,
                     TDropEffect allowed = deMove | deCopy) {
    // The effect goes in as what the source allows and comes out as what the target chose. It is
    // set again before each call; otherwise DragOver and Drop would be offered only the earlier
    // answer, or nothing after a refusal.
    TDropEffect effect = allowed;
    Target().DragEnter(data.Formats(), keys, pt, effect);
    effect = allowed;
    Target().DragOver(keys, pt, effect);
    effect = allowed;
    // The drop is delivered even when the two calls before it answered deNone, so the refusal
    // tests also prove that Drop itself changes nothing.
    Target().Drop(data, keys, pt, effect);
    return effect;
  }
  // Presses inside the selection at from and moves 5 pixels: the control
  // starts a drag, which the fake window drops at to with keys held.
  void DragSelection(TPoint from, TPoint to, TShiftState keys = kNoKeys) {
    // Installed before the mouse input, since the drag starts and ends inside MouseMove. The drop
    // point is a view point fixed by the caller beforehand, so it refers to the layout as it was
    // before the drag.
    Services.OnDrag = [this, to, keys](TRichEditorDropSource& source, const TTransferData& data) {
      EXPECT_TRUE(Editor.IsInternalDrag());
      // Passes on the effects the control itself offered to the window, not the default of DropAt,
      // so the choice between move and copy rests on the real offer.
      TDropEffect effect = DropAt(data, to, keys, Services.Allowed);
      // The source hears the effect before the drag returns, in the way a drag loop reports
      // feedback to it.
      source.GiveFeedback(effect);
      return effect;
    };
    Editor.MouseDown(TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, from.X, from.Y);
    // Five pixels along one axis are just enough to start a drag; a move of four is not, as the
    // cancelled-drag test shows.
    Editor.MouseMove({TShiftStateItem::ssLeft}, from.X + 5, from.Y);
    Paint();
  }
  // Binary mode keeps line ends and picture bytes exactly as given. The stream is a temporary that
  // closes at the end of its statement, so the file is complete before its path is returned.
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(Folder);
    const std::string path = (Folder / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static TTransferData Text(const std::u16string& text) {
    TTransferData data;
    data.Text = text;
    return data;
  }

  // The order of these members matters. Host keeps to Log and needs it first, and Editor comes
  // after Host and Services, so it is destroyed before the objects it was attached to.
  std::vector<std::string> Log;
  TRecordingHost Host{Log};
  TDragServices Services;
  TKestRichEditor Editor;
  TFixedMetricsCanvas Window{TRect{0, 0, 300, 200}};
  // The test name in the path keeps the tests of one run out of each other's files, and lets
  // TearDown delete the whole folder.
  std::filesystem::path Folder = std::filesystem::temp_directory_path() /
                                 ("kest-dragdrop-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// --- the generic rules ---

TEST(DropEffectRule, CtrlCopiesOtherwiseAMoveWhenAllowed) {
  struct Row {
    TShiftState keys;
    TDropEffect allowed;
    TDropEffect expected;
  };
  // Without Ctrl a move is preferred, and a copy is the answer when only copying is allowed. Ctrl
  // wins over the allowed set: the last row offers deMove alone and still gets deCopy.
  for (const Row& row : {Row{kNoKeys, deMove | deCopy, deMove}, Row{kCtrl, deMove | deCopy, deCopy},
                         Row{kNoKeys, deCopy, deCopy}, Row{kNoKeys, deMove, deMove}, Row{kCtrl, deMove, deCopy}}) {
    EXPECT_EQ(TRichEditorDropTarget::EffectFor(row.keys, row.allowed), row.expected)
        << "allowed " << row.allowed << (row.keys.Empty() ? "" : " with Ctrl");
  }
}

TEST(DropSourceFeedback, RemembersTheLastMoveOrCopyAndWhetherNoTargetAccepts) {
  TKestRichEditor editor;
  TKestRichEditorDropSource source(editor);
  source.GiveFeedback(deMove);
  EXPECT_FALSE(source.NoAccept());
  // A refusal is remembered separately and leaves the last effect alone: after deMove and then
  // deNone, NoAccept is true while LastEffect is still deMove.
  source.GiveFeedback(deNone);
  EXPECT_TRUE(source.NoAccept());
  EXPECT_EQ(source.LastEffect(), deMove);
  source.GiveFeedback(deCopy);
  EXPECT_EQ(source.LastEffect(), deCopy);
}

TEST_F(DragDropTest, TheAcceptSwitchesDecideWhichDragsAreTaken) {
  using F = TTransferFormat;
  struct Row {
    const char* name;
    TTransferFormats offered;
    bool acceptText, acceptFiles, acceptURLs;
    bool accepted;
  };
  // One acceptable format is enough for a mixed offer: in the last row files are switched off, but
  // the text beside them gets the drag taken. RTF follows the text switch, while the native stream
  // and pictures have no switch here and are taken with all three off.
  const Row rows[] = {
      {"text", {F::tfText}, true, true, true, true},
      {"text refused", {F::tfText}, false, true, true, false},
      {"RTF refused with text", {F::tfRTF}, false, true, true, false},
      {"files refused", {F::tfFiles}, true, false, true, false},
      {"link refused", {F::tfURL}, true, true, false, false},
      {"native stream always", {F::tfNative}, false, false, false, true},
      {"picture always", {F::tfImage}, false, false, false, true},
      {"HTML alone never", {F::tfHTML}, true, true, true, false},
      {"files and text without files", {F::tfFiles, F::tfText}, true, false, true, true},
  };
  for (const Row& row : rows) {
    // The switches are set before DragEnter because that call alone receives the formats. DragOver
    // has to rely on what was decided there.
    Target().AcceptText = row.acceptText;
    Target().AcceptFiles = row.acceptFiles;
    Target().AcceptURLs = row.acceptURLs;
    TDropEffect effect = deMove | deCopy;
    Target().DragEnter(row.offered, kNoKeys, {50, 5}, effect);
    EXPECT_EQ(Target().IsAccepted(), row.accepted) << row.name;
    EXPECT_EQ(effect, row.accepted ? deMove : deNone) << row.name;
    // Offering only a copy this time shows that DragOver works out its own effect: an accepted
    // drag that answered deMove on entering must now answer deCopy.
    effect = deCopy;
    Target().DragOver(kNoKeys, {50, 5}, effect);
    EXPECT_EQ(effect, row.accepted ? deCopy : deNone) << row.name;
  }
}

TEST_F(DragDropTest, ARefusedDragDropsNothingAndAReadOnlyEditorTakesNoDrag) {
  Load("ab^");
  Target().AcceptText = false;
  EXPECT_EQ(DropAt(Text(u"x"), At(0, 1)), deNone);
  // Text is allowed again, so the second refusal can only come from ReadOnly.
  Target().AcceptText = true;
  Editor.ReadOnly = true;
  EXPECT_EQ(DropAt(Text(u"x"), At(0, 1)), deNone);
  EXPECT_EQ(Show(), "ab^");
  EXPECT_FALSE(Editor.Modified());
}

// --- drops from outside ---

TEST_F(DragDropTest, TextLandsAtTheCharacterUnderThePointerAsOneUndoStep) {
  Load("hello world^");
  // Boundary 5 lies between "hello" and the space, so the text goes in there although the caret is
  // at the end of the line. No key is held and both effects are allowed, hence deMove.
  EXPECT_EQ(DropAt(Text(u"XY"), At(0, 5)), deMove);
  EXPECT_EQ(PlainText(Editor), u"helloXY world");
  EXPECT_TRUE(Editor.Modified());
  // A finished drop must take the drop caret away; a null element means that there is none.
  EXPECT_EQ(Editor.DragCaret().Element, nullptr);
  std::string problem;
  EXPECT_TRUE(Editor.Check(&problem)) << problem;
  Editor.Undo();
  EXPECT_EQ(PlainText(Editor), u"hello world");
}

TEST_F(DragDropTest, DroppedLinesBecomeParagraphs) {
  Load("ab^");
  // The line is split at the drop point: "a" stays in front of the first dropped line and "b"
  // follows the last one.
  DropAt(Text(u"one\r\ntwo"), At(0, 1));
  EXPECT_EQ(PlainText(Editor), u"aone\r\ntwob");
}

TEST_F(DragDropTest, TextDroppedLeftOfThePageMarginLandsJustInsideIt) {
  // The margin is set before loading, so that the layout made by Load already includes it.
  Editor.PageMargin().SetHorizontal(30);
  Load("abcdef^");
  // The line starts at 32; 3 pixels inside the margin is x 33, on "a".
  ASSERT_EQ(Editor.ElementAt(0)->XY.X, 32);
  DropAt(Text(u"X"), {0, At(0, 0).Y});
  EXPECT_EQ(PlainText(Editor), u"Xabcdef");
}

TEST_F(DragDropTest, TextDroppedBelowTheLastLineGoesToTheEnd) {
  Load("ab|\n|cd^");
  // Two lines of 10 pixels end far above y 150, so the point hits no line at all.
  DropAt(Text(u"X"), {150, 150});
  EXPECT_EQ(PlainText(Editor), u"ab\r\ncdX");
}

TEST_F(DragDropTest, TheNativeStreamWinsOverTextAndKeepsItsFormatting) {
  TKestRichEditor source;
  LoadWithCaret(source, "[{b}bold]|plain");
  TTransferData data = SelectionTransferData(source, u"bold");
  // Both formats must be present, or the test would not show which of them is preferred.
  ASSERT_TRUE(data.Native && data.Text);
  Load("xy^");
  DropAt(data, At(0, 1));
  // The bold run stands as an element of its own between the two halves of "xy", which the plain
  // text alone could not have produced. The caret ends up behind the dropped run.
  EXPECT_EQ(Show(), "x|{b}bold^|y");
  Editor.Undo();
  EXPECT_EQ(PlainText(Editor), u"xy");
}

TEST_F(DragDropTest, ADamagedNativeStreamDropsNothing) {
  Load("xy^");
  TTransferData data = Text(u"text");
  // Readable text is offered next to the unreadable native data. The drop does not fall back on
  // it: once the native stream is chosen, its failure ends the drop with the document unmodified.
  data.Native = std::vector<uint8_t>{'T', 'P', 'F', '0', 0xFF};
  DropAt(data, At(0, 1));
  EXPECT_EQ(Show(), "xy^");
  EXPECT_FALSE(Editor.Modified());
}

TEST_F(DragDropTest, RTFAloneIsImportedAtTheDropPoint) {
  Load("xy^");
  TTransferData data;
  data.RTF = std::string("{\\rtf1\\ansi {\\b bold}}");
  DropAt(data, At(0, 1));
  EXPECT_EQ(PlainText(Editor), u"xboldy");
  // The drop splits "xy", so element 0 is "x", element 1 the imported run and element 2 "y".
  const TREElement* bold = Editor.ElementAt(1);
  ASSERT_TRUE(IsText(bold));
  EXPECT_TRUE(bold->Style().Font.Style.Contains(TFontStyle::fsBold));
}

TEST_F(DragDropTest, ALinkBecomesAHyperlinkWhoseTextIsTheAddress) {
  Load("ab^");
  TTransferData data;
  data.URL = u"https://example.org/page";
  DropAt(data, At(0, 1));
  const TREElement* link = Editor.ElementAt(1);
  ASSERT_NE(link, nullptr);
  // The address is stored twice, as the visible text and as the link target of the style, and both
  // must match what was dropped.
  EXPECT_EQ(link->Text, u"https://example.org/page");
  EXPECT_EQ(link->Style().URL, u"https://example.org/page");
  EXPECT_EQ(PlainText(Editor), u"ahttps://example.org/pageb");
}

TEST_F(DragDropTest, APictureGoesInUnlessOnDropImageRefusesIt) {
  Load("ab^");
  TTransferData data;
  data.Image.emplace();
  data.Image->LoadFromBytes(PngHeader(16, 12));
  bool allow = false;
  // The handler sees the decoded picture before it is inserted, and its second argument decides.
  // It captures the flag by reference, so the same handler refuses the first drop and lets the
  // second one through.
  Editor.OnDropImage = [&allow](const TGDIPPicture& image, bool& a) {
    EXPECT_EQ(image.Width(), 16);
    a = allow;
  };
  DropAt(data, At(0, 1));
  EXPECT_EQ(Show(), "ab^");
  allow = true;
  DropAt(data, At(0, 1));
  EXPECT_EQ(Show(), "a|<pic:16x12>|^b");
}

TEST_F(DragDropTest, OnlyTheFirstDroppedFileCountsByItsExtension) {
  const std::string png(reinterpret_cast<const char*>(PngHeader(16, 12).data()), PngHeader(16, 12).size());
  // The extensions are written in mixed case on purpose: choosing what to do with a file must not
  // depend on the case of its extension.
  const std::string picture = WriteFile("picture.PnG", png);
  const std::string text = WriteFile("notes.TxT", "first\r\nsecond");
  const std::string other = WriteFile("letter.doc", "whatever");
  TKestRichEditor saved;
  LoadWithCaret(saved, "{i}stored^");
  // The native file is made by saving a second editor, so its content is what the control itself
  // writes and the italic run can be checked after loading.
  std::string native;
  {
    TByteStream stream;
    SaveToStream(saved, stream);
    native.assign(stream.Data().begin(), stream.Data().end());
  }
  const std::string rte = WriteFile("doc.Rte", native);
  const std::string rtf = WriteFile("doc.rtf", "{\\rtf1\\ansi {\\b R}}");

  struct Row {
    const char* name;
    std::vector<std::string> files;
    const char* expected;
  };
  // Two rows put a usable file second to show that it is ignored: a picture after a text file is
  // not inserted, and an unsupported first file does not make the drop try the next. In the RTF
  // row the drop point is boundary 1 but "R" arrives after "ab", where the caret was.
  const Row rows[] = {
      {"a picture at the drop point", {picture, text}, "a|<pic:16x12>|^b"},
      {"a text file replaces the document",
       {text, picture},
       "{textcolor:4278190088}^first|\n|{textcolor:4278190088}second|\n"},
      {"a native file replaces the document", {rte}, "{i}stored^"},
      {"an RTF file goes in at the caret, not at the drop point", {rtf}, "ab|{b}{textcolor:4278190088}R^"},
      {"any other file does nothing", {other, picture}, "ab^"},
  };
  for (const Row& row : rows) {
    // Each row starts from a fresh document, since some of the drops replace it completely.
    Load("ab^");
    TTransferData data;
    data.Files = row.files;
    DropAt(data, At(0, 1));
    EXPECT_EQ(Show(), row.expected) << row.name;
  }
  // The switches only decide whether a drag is taken: files offered with
  // text are dropped as files even when files alone would be refused.
  Load("ab^");
  Target().AcceptFiles = false;
  // The text is what gets this drag accepted. At the drop, files then take precedence over text,
  // so the word "text" must not appear in the result.
  TTransferData data = Text(u"text");
  data.Files = {picture};
  DropAt(data, At(0, 1));
  EXPECT_EQ(Show(), "a|<pic:16x12>|^b");
}

TEST_F(DragDropTest, OnDropFileRefusesAndTheDropCaretStillGoes) {
  const std::string text = WriteFile("notes.txt", "replaced");
  Load("ab^");
  std::u16string asked;
  Editor.OnDropFile = [&asked](const std::u16string& name, bool& allow) {
    asked = name;
    allow = false;
  };
  TTransferData data;
  data.Files = {text};
  DropAt(data, At(0, 1));
  // The handler is asked with the full path, converted from UTF-8, and not just the file name.
  EXPECT_EQ(asked, FromUtf8(text));
  EXPECT_EQ(Show(), "ab^");
  EXPECT_EQ(Editor.DragCaret().Element, nullptr);
}

// --- the drop caret and scrolling ---

TEST_F(DragDropTest, TheDropCaretFollowsThePointerAndLeavesWithTheDrag) {
  Load("[hello] world^");
  TDropEffect effect = deMove;
  Target().DragEnter({TTransferFormat::tfText}, kNoKeys, At(0, 7), effect);
  effect = deMove;
  Target().DragOver(kNoKeys, At(0, 7), effect);
  EXPECT_EQ(Editor.DragCaret().Element, Editor.ElementAt(0));
  EXPECT_EQ(Editor.DragCaret().CharIndex(), 7);
  // Boundary 7 is 7 x 10 = 70 pixels to the right of the element's start.
  EXPECT_EQ(Editor.DragCaret().XY.X, Editor.ElementAt(0)->XY.X + 70);
  EXPECT_EQ(Editor.DragCaret().LH, 10);
  // The caret and the selection stay where they were.
  EXPECT_EQ(Show(), "[hello] world^");
  Target().DragLeave();
  EXPECT_EQ(Editor.DragCaret().Element, nullptr);
}

TEST_F(DragDropTest, ThePointerNearTheTopOrBottomEdgeScrollsOneLinePerMove) {
  // Forty paragraphs of one line each are about 400 pixels high, twice the view, which leaves room
  // to scroll. The assertion on Range makes sure of it.
  std::string notation = "^0";
  for (int i = 1; i < 40; ++i) notation += "|\n|" + std::to_string(i);
  Load(notation);
  ASSERT_GT(Editor.VertScrollBar.Range, 200);
  // Starting 50 pixels down leaves space in both directions, so that neither band is stopped by an
  // end of the document.
  Editor.SetTopLeft({0, 50});
  Paint();
  TDropEffect effect = deMove;
  Target().DragEnter({TTransferFormat::tfText}, kNoKeys, {50, 100}, effect);
  // The caret's line is 10 high: rows 0 to 9 scroll up, rows above 190 down.
  const struct {
    // The steps build on each other from top 50: row 9 scrolls to 40, row 0 to 30, row 10 is just
    // outside the upper band and stays, row 191 goes back down to 40, and row 190 is just outside
    // the lower band. Changing one step shifts the expected values after it.
    int y;
    int top;
  } steps[] = {{9, 40}, {0, 30}, {10, 30}, {191, 40}, {190, 40}};
  for (const auto& step : steps) {
    effect = deMove;
    Target().DragOver(kNoKeys, {50, step.y}, effect);
    EXPECT_EQ(Editor.TopLeft().Y, step.top) << "row " << step.y;
  }
  // At the very top the top band does not scroll; the drop caret follows.
  Editor.SetTopLeft({0, 0});
  Paint();
  effect = deMove;
  Target().DragOver(kNoKeys, {At(0, 0).X, 3}, effect);
  EXPECT_EQ(Editor.TopLeft().Y, 0);
  EXPECT_EQ(Editor.DragCaret().Element, Editor.ElementAt(0));
}

// --- dragging the selection ---

TEST_F(DragDropTest, TheDragOffersTextRTFAndTheNativeStreamAndChangesNothingWhenCancelled) {
  Load("ab|[{b}cd]|ef^");
  Services.OnDrag = [](TRichEditorDropSource& source, const TTransferData&) {
    source.GiveFeedback(deNone);
    return deNone;
  };
  Editor.MouseDown(TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, At(1, 1).X, At(1, 1).Y);
  // The distance counts for each axis by itself: 4 across and 4 down is more than 5 pixels
  // diagonally and still starts no drag.
  Editor.MouseMove({TShiftStateItem::ssLeft}, At(1, 1).X + 4, At(1, 1).Y + 4);
  EXPECT_EQ(Services.Drags, 0) << "4 pixels are no drag yet";
  Editor.MouseMove({TShiftStateItem::ssLeft}, At(1, 1).X + 5, At(1, 1).Y);
  ASSERT_EQ(Services.Drags, 1);
  EXPECT_EQ(Services.Allowed, deMove | deCopy);
  EXPECT_EQ(Services.Dragged.Text, u"cd");
  ASSERT_TRUE(Services.Dragged.RTF);
  EXPECT_NE(Services.Dragged.RTF->find("\\b"), std::string::npos);
  ASSERT_TRUE(Services.Dragged.Native);
  EXPECT_FALSE(Editor.IsInternalDrag());
  // No button release is ever delivered here, so ending the drag must itself clear the pressed
  // state, or later moves would go on as if the button were held.
  EXPECT_FALSE(Editor.IsMouseDown());
  EXPECT_EQ(PlainText(Editor), u"abcdef");
  EXPECT_FALSE(Editor.Modified());
}

TEST_F(DragDropTest, APictureSelectedAloneIsOfferedAsAStarAndArrivesAsThePicture) {
  Load("ab|[<pic:16x12>^]|cd");
  // A picture has no text of its own, so the star in the drag data is put there for the drag.
  ASSERT_EQ(SelectedText(Editor), u"");
  DragSelection(At(1, 0), At(2, 2));
  EXPECT_EQ(Services.Dragged.Text, u"*");
  // Dropped back into an editor, the offer arrives as the picture and not as its star, because the
  // richer format is preferred over the text.
  EXPECT_EQ(Show(), "ab|cd|<pic:16x12>^");
}

struct MoveRow {
  const char* name;
  const char* document;
  // Indexes count elements as the notation separates them, and a paragraph break is one too: in
  // "[ab^]c|\n|de" the text "de" is element 2.
  int fromElement, fromIndex;  // where the press inside the selection is
  int toElement, toIndex;      // where the drop is
  bool ctrl;
  const char* expected;
};

class SelectionMoveTest : public DragDropTest, public ::testing::WithParamInterface<MoveRow> {};

TEST_P(SelectionMoveTest, MovesOrCopiesWithinTheEditorAsOneUndoStep) {
  const MoveRow& row = GetParam();
  Load(row.document);
  // Taken with Show, not from the row, so that it is written in the same form as the result it is
  // compared with below.
  const std::string before = Show();
  const std::u16string text = PlainText(Editor);
  DragSelection(At(row.fromElement, row.fromIndex), At(row.toElement, row.toIndex), row.ctrl ? kCtrl : kNoKeys);
  EXPECT_EQ(Show(), row.expected);
  std::string problem;
  EXPECT_TRUE(Editor.Check(&problem)) << problem;
  EXPECT_FALSE(Editor.IsInternalDrag());
  // Rows whose drop changes nothing stop here, as there is no step to take back.
  if (std::string(row.expected) == before) return;
  EXPECT_EQ(Editor.DragCaret().Element, nullptr);
  Editor.Undo();
  // One Undo must restore the text, so removing the selection and inserting it elsewhere have to
  // belong to the same step.
  EXPECT_EQ(PlainText(Editor), text);
}

// Drop positions refer to the document before the move. In "a[bc^]def" index 5 is between "e" and
// "f"; taking out "bc" shifts that place to index 3 of "adef", which gives "ade|bc^|f". In
// "abc[de^]f" index 1 lies before the selection and needs no shift. A backward selection moves the
// same way. After a real move or copy the selection is gone and the caret is behind the dropped
// text; a drop inside the selection keeps both, with Ctrl or without.
INSTANTIATE_TEST_SUITE_P(
    Drags, SelectionMoveTest,
    ::testing::Values(
        MoveRow{"MoveToTheEnd", "ab|[{b}cd^]|ef", 1, 1, 2, 2, false, "ab|ef|{b}cd^"},
        MoveRow{"CopyWithCtrl", "ab|[{b}cd^]|ef", 1, 1, 2, 2, true, "ab|{b}cd|ef|{b}cd^"},
        MoveRow{"MoveBeforeTheSelection", "ab|[{b}cd^]|ef", 1, 1, 0, 1, false, "a|{b}cd^|b|ef"},
        MoveRow{"MoveLaterInTheRunTheSelectionEndsIn", "a[bc^]def", 0, 2, 0, 5, false, "ade|bc^|f"},
        MoveRow{"MoveEarlierInTheRunTheSelectionStartsIn", "abc[de^]f", 0, 4, 0, 1, false, "a|de^|bcf"},
        MoveRow{"MoveABackwardSelection", "abc]^de[f", 0, 4, 0, 1, false, "a|de^|bcf"},
        MoveRow{"MoveAcrossAParagraph", "[ab^]c|\n|de", 0, 1, 2, 1, false, "c|\n|d|ab^|e"},
        MoveRow{"DropInsideTheSelectionDoesNothing", "a[bcd^]e", 0, 2, 0, 3, false, "a[bcd^]e"},
        MoveRow{"CopyInsideTheSelectionDoesNothing", "a[bcd^]e", 0, 2, 0, 3, true, "a[bcd^]e"}),
    [](const ::testing::TestParamInfo<MoveRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kest::testing
