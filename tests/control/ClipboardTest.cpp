// Copy, cut and paste of the editor control against a clipboard in memory:
// what each operation writes, the paste order and its filter, the paste
// events, undo, read-only keys, and bad clipboard data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>

#include "editor/control/KestRichEditor.h"
#include "editor/formats/NativeStream.h"
#include "editor/formats/html/HtmlEnvelope.h"
#include "editor/platform/Utf.h"
#include "support/EngineDocument.h"
#include "support/RecordingHost.h"

namespace kest::testing {
namespace {

using F = TTransferFormat;
using C = TClipboardFormat;

// Each test gets its own editor, joined to a host and an in-memory clipboard. A test sets up a
// document in a short notation, acts on the editor, and compares the notation afterwards. In the
// notation | parts the elements, [ and ] enclose the selection and ^ marks the caret, so "a[bc]d^"
// is one run with bc selected and the caret at its end.
class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Editor.AttachHost(&Host);
    Editor.AttachClipboard(&Clipboard);
    Editor.SetBorderStyle(TBorderStyle::bsNone);
    Editor.Font.Height = -10;
    Editor.Font.Color = clBlack;
    Editor.Color = clNone;
  }
  // Runs after each test, so every test here also proves that the document's structure is still
  // sound. A test that wrote no file has no folder; remove_all accepts that without an error.
  void TearDown() override {
    std::string problem;
    EXPECT_TRUE(Editor.Check(&problem)) << problem;
    Editor.AttachClipboard(nullptr);
    Editor.AttachHost(nullptr);
    std::filesystem::remove_all(Folder);
  }
  void Load(const std::string& notation) { Load(Editor, notation); }
  // Static and given its editor, so that a test can prepare a second one as the source or target
  // of a paste. The fonts are set on the editor and again on each loaded element, because Show and
  // Doc leave out only size 8 and any other size would appear in the expected strings.
  static void Load(TKestRichEditor& editor, const std::string& notation) {
    editor.Font.Height = -10;
    editor.Font.Color = clBlack;
    editor.Color = clNone;
    LoadWithCaret(editor, notation);
    // This overrides the sizes given in the notation too. A test that needs a size of its own,
    // such as {size:20}, calls LoadWithCaret directly.
    for (auto& e : editor.Context().Content) {
      e->ChangeStyle([&](TElementStyle& style) {
        style.Font.Height = -10;
        style.Font.Color = clBlack;
      });
    }
    // The tests undo once and expect the loaded text back, so the edit that follows must not join
    // the load. Clearing Modified lets a test read it as "changed since Load".
    editor.SetUndoStepPending(true);
    editor.SetModified(false);
  }
  std::string Show() const { return Show(Editor); }
  // The elements alone.
  std::string Doc() const {
    // For checks where the caret and selection do not matter, as after most undos; Show is the
    // stricter comparison, since it includes both.
    return std::regex_replace(Describe(Editor.Context().Content), std::regex("\\{size:8\\}"), "");
  }
  static std::string Show(const TKestRichEditor& editor) {
    return std::regex_replace(ShowWithCaret(editor), std::regex("\\{size:8\\}"), "");
  }
  // The given shift state replaces the default Ctrl and is not added to it: Key('C') is Ctrl+C,
  // while passing ssShift with VK_DELETE gives Shift+Delete alone.
  void Key(uint16_t key, TShiftState shift = {TShiftStateItem::ssCtrl}) { Editor.KeyDown(key, shift); }
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(Folder);
    const std::string path = (Folder / name).string();
    // The unnamed stream is destroyed at the end of this statement, so the bytes are written and
    // the file is closed before the caller gets the path.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string PngBytes(int width, int height) {
    const std::vector<uint8_t> header = PngHeader(width, height);
    return std::string(header.begin(), header.end());
  }
  static TGDIPPicture Png(int width, int height) {
    TGDIPPicture picture;
    picture.LoadFromBytes(PngHeader(width, height));
    return picture;
  }

  // The order of these members matters. Host keeps a reference to Log, so Log comes first; Editor
  // comes after Host and Clipboard, so it is destroyed before the objects it was attached to.
  std::vector<std::string> Log;
  TRecordingHost Host{Log};
  TMemoryClipboard Clipboard;
  TKestRichEditor Editor;
  // The process id and the test's name keep tests that run in parallel out of each other's files.
  // The test info is there to ask for because a fixture is constructed while its test is current.
  // Only WriteFile creates the folder.
  std::filesystem::path Folder = std::filesystem::temp_directory_path() /
                                 ("kest-clipboard-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// --- copying ---

TEST_F(ClipboardTest, CopyPutsTextNativeStreamRTFAndHTMLTogetherAndLeavesTheDocumentAsItWas) {
  // The selection covers a bold run, a line break and an italic run, so each format has to carry
  // two styles and a break. In the plain text the break becomes CR LF: "bc\r\nde".
  Load("a|{b}[bc|\n|{i}de]|f^");
  const TDocumentSnapshot before = Snapshot(Editor);
  const int undoSteps = Editor.UndoCount();
  Editor.CopyToClipboard();

  ASSERT_EQ(Clipboard.Writes.size(), 1u) << "one write, which empties the clipboard";
  EXPECT_TRUE(Clipboard.Writes[0].Replace);
  EXPECT_EQ(Clipboard.Content.Formats(), (TTransferFormats{F::tfText, F::tfNative, F::tfRTF, F::tfHTML}));
  EXPECT_EQ(*Clipboard.Content.Text, u"bc\r\nde");
  EXPECT_NE(Clipboard.Content.HTML->find("<B>"), std::string::npos) << *Clipboard.Content.HTML;
  EXPECT_EQ(Clipboard.Content.RTF->rfind("{\\rtf", 0), 0u);
  EXPECT_NE(Clipboard.Content.RTF->find("\\b"), std::string::npos);
  EXPECT_EQ(Snapshot(Editor), before) << "the runs cut for writing are put back";
  EXPECT_EQ(Editor.UndoCount(), undoSteps) << "a copy is no change: Ctrl+Z after it undoes the last edit";

  // The native stream carries the selection with its formatting.
  TKestRichEditor other;
  // The second editor shares only the clipboard with the first. Text, RTF and HTML lie there as
  // well, and the paste prefers the native stream, so the result shows what that stream carried.
  other.AttachClipboard(&Clipboard);
  Load(other, "x^");
  other.PasteFromClipboard();
  EXPECT_EQ(Show(other), "x|{b}{color:16777215}bc|{color:16777215}\n|{i}{color:16777215}de^");
}

TEST_F(ClipboardTest, CopyOfAnEmptyDocumentWritesNothingNotEvenText) {
  // Text is put there first so that a copy which merely emptied the clipboard would be noticed
  // too. The editor is left as constructed, without a Load, which makes its document empty.
  Clipboard.Content.Text = u"kept";
  Editor.CopyToClipboard();
  EXPECT_TRUE(Clipboard.Writes.empty());
  EXPECT_EQ(*Clipboard.Content.Text, u"kept");
}

TEST_F(ClipboardTest, CopyKeysCopyASelectedPictureAsAPictureAndAnotherGraphicNotAtAll) {
  Load("ab|<pic:40x30>|cd^");
  // Elements count from 0, so 1 is the picture between "ab" and "cd". It is selected as an object,
  // with no text selection, and the copy then gives an image and no text format.
  Editor.SetSelected(Editor.ElementAt(1));
  Key('C');
  ASSERT_EQ(Clipboard.Writes.size(), 1u);
  EXPECT_EQ(Clipboard.Content.Formats(), TTransferFormats{F::tfImage});
  EXPECT_EQ(*Clipboard.Content.Image, Png(40, 30));

  // Assigning a fresh value clears the content, the recorded writes and the flags but keeps the
  // object at its address, so the editor stays attached to it. The second half uses Ctrl+Insert,
  // the other copy key.
  Clipboard = {};
  Load("ab|<graphic>|cd^");
  Editor.SetSelected(Editor.ElementAt(1));
  Key(VirtualKeys::VK_INSERT);
  EXPECT_TRUE(Clipboard.Writes.empty());
}

TEST_F(ClipboardTest, CopyPictureTakesOnlyFormatsTheClipboardCarries) {
  struct Row {
    const char* name;
    std::string bytes;
    bool copied;
  };
  // A picture in a format that is not carried puts no image on the clipboard at all; it is not
  // converted to one that is. Bytes that are no picture, or none at all, end the same way.
  const Row rows[] = {
      {"PNG", PngBytes(2, 2), true},
      {"GIF", "GIF89a\x02\x00\x02\x00\x00\x00\x00", true},
      {"BMP", std::string("BM") + std::string(52, '\0'), true},
      {"SVG", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"2\"/>", false},
      {"TIFF", std::string("II*\0", 4) + std::string(8, '\0'), false},
      {"unknown bytes", "not a picture", false},
      {"empty", "", false},
  };
  for (const Row& row : rows) {
    Clipboard = {};
    TGDIPPicture picture;
    picture.LoadFromBytes(std::vector<uint8_t>(row.bytes.begin(), row.bytes.end()));
    Editor.CopyPicture(picture);
    EXPECT_EQ(Clipboard.Content.Image.has_value(), row.copied) << row.name;
  }
}

TEST_F(ClipboardTest, TheNativeStreamAloneJoinsTheClipboardWhileRTFAndHTMLReplaceIt) {
  Load("a[bc]d^");
  // The text shows which copies add and which replace: it is still there after the native copy,
  // gone after the RTF copy, and the RTF is gone in turn after the HTML copy.
  Clipboard.Content.Text = u"there before";
  Editor.CopyFormattedSelectionToClipboard();
  EXPECT_EQ(Clipboard.Content.Formats(), (TTransferFormats{F::tfText, F::tfNative}));
  Editor.CopyRTFToClipboard();
  EXPECT_EQ(Clipboard.Content.Formats(), TTransferFormats{F::tfRTF});
  Editor.CopyHTMLToClipboard();
  EXPECT_EQ(Clipboard.Content.Formats(), (TTransferFormats{F::tfHTMLEnvelope, F::tfHTML}));
}

TEST_F(ClipboardTest, CopyHTMLWrapsTheWholeDocumentAndCarriesPicturesInline) {
  Load("a[b]c|<pic:4x3>^");
  // Checked before the copy so that the check after it means something: the copy writes its
  // pictures inline as data, although the property says igFile, and the property must read igFile
  // again when it is done.
  ASSERT_EQ(Editor.HTMLImages, THTMLImageGeneration::igFile);
  Editor.CopyHTMLToClipboard();
  const std::string& html = *Clipboard.Content.HTML;
  EXPECT_EQ(html.rfind("<!DOCTYPE html><HTML>", 0), 0u) << html;
  EXPECT_NE(html.find("abc"), std::string::npos) << "the whole document, not the selection";
  EXPECT_NE(html.find("src=\"data:image/png;base64,"), std::string::npos) << html;
  EXPECT_EQ(Editor.HTMLImages, THTMLImageGeneration::igFile);
  const THTMLEnvelope envelope = ReadHTMLEnvelope(*Clipboard.Content.HTMLEnvelope);
  ASSERT_TRUE(envelope.Status.Ok()) << envelope.Status.Message;
  // The envelope puts a line break after the document, and that break counts as part of the
  // fragment when it is read back.
  EXPECT_EQ(envelope.Fragment, html + "\r\n");
}

TEST_F(ClipboardTest, CutRemovesTheSelectionOrTheSelectedPictureAsOneUndoStep) {
  Load("a[bc]d^");
  Key('X');
  EXPECT_EQ(*Clipboard.Content.Text, u"bc");
  EXPECT_EQ(Show(), "a^d");
  Editor.Undo();
  EXPECT_EQ(Doc(), "abcd");

  Clipboard = {};
  // Cutting the picture leaves "ab" and "cd" as two elements; they are not merged into one run. A
  // single Undo puts the picture back between them.
  Load("ab|<pic:40x30>|cd^");
  Editor.SetSelected(Editor.ElementAt(1));
  Editor.CutToClipboard();
  EXPECT_EQ(Clipboard.Content.Formats(), TTransferFormats{F::tfImage});
  EXPECT_EQ(Doc(), "ab|cd");
  Editor.Undo();
  EXPECT_EQ(Doc(), "ab|<pic:40x30>|cd");
}

TEST_F(ClipboardTest, ShiftDeleteCopiesThenDeletes) {
  Load("a[bc]d^");
  Key(VirtualKeys::VK_DELETE, {TShiftStateItem::ssShift});
  EXPECT_EQ(*Clipboard.Content.Text, u"bc");
  EXPECT_EQ(Show(), "a^d");
}

TEST_F(ClipboardTest, AReadOnlyEditorCopiesButNeitherCutsNorPastesFromTheKeys) {
  Load("a[bc]d^");
  Editor.ReadOnly = true;
  // The copy also puts "bc" on the clipboard, so the paste keys below have something to insert and
  // an unchanged document shows that they were refused.
  Key('C');
  EXPECT_EQ(*Clipboard.Content.Text, u"bc");
  Key('X');
  Key('V');
  Key(VirtualKeys::VK_INSERT, {TShiftStateItem::ssShift});
  EXPECT_EQ(Doc(), "abcd");
  EXPECT_FALSE(Editor.Modified());
}

// --- pasting: order and filter ---

TEST_F(ClipboardTest, PasteTakesTheFirstFormatPresentAndAllowed) {
  // Filled from a source editor that is gone before the rows run; the bytes stand alone. The rows
  // capture this and rtf by reference, so both have to outlive the loop.
  TTransferData native;
  {
    TKestRichEditor source;
    Load(source, "[{b}N]^");
    native.Native = SelectionNativeBytes(source);
  }
  const std::string rtf = "{\\rtf1\\ansi {\\i R}}";
  // One paste into "x^": fill puts the formats on the clipboard, allowed is the editor's filter,
  // after is the document expected. A format that is filtered out or cannot be used passes the
  // turn to the next one: with RTF and text present but cfRTF not allowed, the result is "xT^".
  struct Row {
    const char* name;
    std::function<void(TTransferData&)> fill;
    TClipboardFormats allowed;
    std::string after;
  };
  const Row rows[] = {
      {"native before RTF and text",
       [&](TTransferData& d) { d = native; d.RTF = rtf; d.Text = u"T"; }, kAllClipboardFormats, "x|{b}{color:16777215}N^"},
      {"RTF before picture",
       [&](TTransferData& d) { d.RTF = rtf; d.Image = Png(8, 8); }, kAllClipboardFormats, "x|{i}R^"},
      {"RTF not allowed gives text",
       [&](TTransferData& d) { d.RTF = rtf; d.Text = u"T"; }, kAllClipboardFormats - TClipboardFormats{C::cfRTF},
       "xT^"},
      {"picture before text", [&](TTransferData& d) { d.Image = Png(8, 8); d.Text = u"T"; }, kAllClipboardFormats,
       "x|^<pic:8x8>"},
      {"HTML before text",
       [&](TTransferData& d) { d.HTMLEnvelope = BuildHTMLEnvelope("<P><U>H</U></P>"); d.Text = u"T"; },
       kAllClipboardFormats, "x|{u}H|{u}\n^"},
      {"HTML without an HTML element gives the text",
       [&](TTransferData& d) { d.HTMLEnvelope = "Version:0.9\r\n<b>no document</b>"; d.Text = u"T"; },
       kAllClipboardFormats, "xT^"},
      {"plain HTML fragment of an X11 program", [&](TTransferData& d) { d.HTML = "<b>H</b>"; d.Text = u"T"; },
       kAllClipboardFormats, "x|{b}H^"},
      {"text before files", [&](TTransferData& d) { d.Text = u"T"; d.Files = std::vector<std::string>{"/etc/hostname"}; },
       kAllClipboardFormats, "xT^"},
      {"nothing allowed", [&](TTransferData& d) { d.RTF = rtf; d.Text = u"T"; }, TClipboardFormats{C::cfBMP}, "x^"},
  };
  for (const Row& row : rows) {
    Clipboard = {};
    row.fill(Clipboard.Content);
    Editor.ClipboardFormats = row.allowed;
    Load("x^");
    Editor.PasteFromClipboard();
    EXPECT_EQ(Show(), row.after) << row.name;
  }
}

TEST_F(ClipboardTest, ClipboardHasContentCountsTextPicturesAndTheNativeStreamOnly) {
  struct Row {
    TTransferFormats formats;
    bool has;
  };
  // The answer is narrower than what a paste accepts: RTF, HTML or files alone count as no content
  // here, though PasteFromClipboard does read them.
  for (const Row& row : {Row{{F::tfText}, true}, Row{{F::tfImage}, true}, Row{{F::tfNative}, true},
                         Row{{F::tfRTF}, false}, Row{{F::tfHTML, F::tfHTMLEnvelope}, false},
                         Row{{F::tfFiles}, false}, Row{{}, false}}) {
    Clipboard = {};
    if (row.formats.Contains(F::tfText)) Clipboard.Content.Text = u"t";
    if (row.formats.Contains(F::tfImage)) Clipboard.Content.Image = Png(1, 1);
    if (row.formats.Contains(F::tfNative)) Clipboard.Content.Native = std::vector<uint8_t>{1};
    if (row.formats.Contains(F::tfRTF)) Clipboard.Content.RTF = "{\\rtf1 x}";
    if (row.formats.Contains(F::tfHTML)) Clipboard.Content.HTML = "<html>";
    if (row.formats.Contains(F::tfHTMLEnvelope)) Clipboard.Content.HTMLEnvelope = "Version:0.9";
    if (row.formats.Contains(F::tfFiles)) Clipboard.Content.Files = std::vector<std::string>{"a.png"};
    EXPECT_EQ(Editor.ClipboardHasContent(), row.has) << row.formats.Bits();
  }
}

TEST_F(ClipboardTest, AClipboardThatCannotBeOpenedChangesNothing) {
  Load("a[bc]d^");
  Clipboard.Content.Text = u"T";
  // Text is waiting on the clipboard, so the empty result of the paste comes from the failed
  // opening. Openings and closings must balance on this path as well.
  Clipboard.Unavailable = true;
  Editor.CopyToClipboard();
  Editor.CopyHTMLToClipboard();
  Editor.CopyPicture(Png(2, 2));
  EXPECT_TRUE(Clipboard.Writes.empty());
  EXPECT_EQ(Editor.PasteFromClipboard(), u"");
  EXPECT_FALSE(Editor.ClipboardHasContent());
  EXPECT_EQ(Show(), "a[bc]d^");
  EXPECT_EQ(Clipboard.Opens, Clipboard.Closes);
}

TEST_F(ClipboardTest, EveryOpeningIsClosed) {
  Load("a[bc]d^");
  Editor.CopyToClipboard();
  Editor.PasteFromClipboard();
  Editor.CopyHTMLToClipboard();
  Editor.PasteFromClipboard();
  // Without this the comparison below would also hold for an editor that never opened the
  // clipboard, as 0 equals 0.
  EXPECT_GT(Clipboard.Opens, 0);
  EXPECT_EQ(Clipboard.Opens, Clipboard.Closes);
}

// --- pasting text ---

TEST_F(ClipboardTest, PastedTextReplacesTheSelectionDetectsLinksAndIsOneUndoStep) {
  Load("a[bc]d^");
  Clipboard.Content.Text = u"see http://x.org now\r\nnext";
  EXPECT_EQ(Editor.PasteFromClipboard(), u"see http://x.org now\r\nnext");
  // CR LF becomes one line break element, the address becomes a link element of its own, and
  // "next" joins the "d" that followed the selection, with the caret between them.
  EXPECT_EQ(Show(), "a|see |{url:http://x.org}http://x.org| now|\n|next^d");
  Editor.Undo();
  EXPECT_EQ(Doc(), "abcd");
}

TEST_F(ClipboardTest, OnPasteTextMayChangeTheTextOrRefuseItAndTheTextIsReturnedEither) {
  Load("ab^");
  Clipboard.Content.Text = u"in";
  Editor.OnPasteText = [](std::u16string& text, bool&) { text = u"changed"; };
  EXPECT_EQ(Editor.PasteFromClipboard(), u"changed");
  EXPECT_EQ(Show(), "abchanged^");

  Load("ab^");
  // The refused text is still returned, so a caller cannot tell from the result whether anything
  // was inserted.
  Editor.OnPasteText = [](std::u16string&, bool& allow) { allow = false; };
  EXPECT_EQ(Editor.PasteFromClipboard(), u"in");
  EXPECT_EQ(Show(), "ab^");
  EXPECT_FALSE(Editor.Modified());
}

TEST_F(ClipboardTest, TextPastedOverASelectedPictureLeavesThePictureAndGoesInAtTheCaret) {
  // Here the picture lies inside a text selection and is not selected as an object. The paste does
  // not delete it, and the T joins the run after it, giving "Tcd".
  Load("ab|[<pic:4x3>]^|cd");
  Clipboard.Content.Text = u"T";
  Editor.PasteFromClipboard();
  EXPECT_EQ(Doc(), "ab|<pic:4x3>|Tcd");
}

// --- pasting RTF ---

TEST_F(ClipboardTest, PastedRTFLinesAreJoinedSoThatABackslashAtALineEndBreaksTheLine) {
  Load("x^");
  // The two raw line ends do different work. The first only ends the control word \b; the second
  // follows a backslash and so becomes a line break. Bold stays on across it.
  Clipboard.Content.RTF = "{\\rtf1\\ansi\\b\nbold \\\nnext}";
  Editor.PasteFromClipboard();
  EXPECT_EQ(Show(), "x|{b}bold |{b}\n|{b}next^");
  Editor.Undo();
  EXPECT_EQ(Doc(), "x");
}

TEST_F(ClipboardTest, RTFThatIsNoRTFLeavesTheSelectionAndTheTextIsPastedInstead) {
  Load("a[bc]d^");
  // The failed RTF hands over to the text, which then replaces the selection: "aTd", with bc gone.
  Clipboard.Content.RTF = "plain words";
  Clipboard.Content.Text = u"T";
  Editor.PasteFromClipboard();
  EXPECT_EQ(Doc(), "aTd");
}

TEST_F(ClipboardTest, RTFWithBytesThatAreNoUTF8IsReadInTheANSICodePage) {
  Load("x^");
  // E9 followed by a brace is not valid UTF-8, so the bytes are taken as ANSI, where E9 is é; Doc
  // shows it as the UTF-8 pair C3 A9.
  Clipboard.Content.RTF = "{\\rtf1\\ansi caf\xE9}";
  Editor.PasteFromClipboard();
  EXPECT_EQ(Doc(), "xcaf\xC3\xA9");
}

// --- pasting pictures ---

TEST_F(ClipboardTest, APastedPictureIsFittedToTheControlAndTheCaretGoesAfterIt) {
  Load("ab^|\n|cd");
  Clipboard.Content.Image = Png(1000, 100);
  Key('V');
  ASSERT_EQ(Doc(), "ab|<pic:1000x100>|\n|cd");
  const auto* picture = static_cast<const TPictureElement*>(Editor.ElementAt(1));
  // The notation shows the picture's own size, 1000x100, while PictureWidth is the width it is
  // displayed at: eight tenths of the control's width. Character index 1 on the picture is the
  // place behind it.
  EXPECT_EQ(picture->PictureWidth(), Editor.Width() * 8 / 10);
  EXPECT_EQ(Editor.Caret().Element, picture);
  EXPECT_EQ(Editor.Caret().CharIndex(), 1);
  Editor.Undo();
  EXPECT_EQ(Doc(), "ab|\n|cd");
}

TEST_F(ClipboardTest, OnPasteBitmapSeesThePictureAndMayRefuseIt) {
  Load("ab^");
  Clipboard.Content.Image = Png(5, 6);
  Clipboard.Content.Text = u"T";
  TSize seen;
  Editor.OnPasteBitmap = [&](const TGDIPPicture& bitmap, bool& allow) {
    seen = {bitmap.Width(), bitmap.Height()};
    allow = false;
  };
  // A refusal differs from a failure: RTF that cannot be read passes on to the text, but a picture
  // the handler turns down ends the paste with an empty result.
  EXPECT_EQ(Editor.PasteFromClipboard(), u"");
  EXPECT_EQ(seen, (TSize{5, 6}));
  EXPECT_EQ(Show(), "ab^") << "a refused picture ends the paste; the text is not taken";
}

// --- pasting the native stream ---

TEST_F(ClipboardTest, ANativePasteFiresItsEventAtTheFirstElementAndIsOneUndoStep) {
  {
    TKestRichEditor source;
    Load(source, "[{b}N|\n|M]^");
    Clipboard.Content.Native = SelectionNativeBytes(source);
  }
  Load("a^");
  size_t position = 0;
  size_t size = 0;
  Editor.OnPasteFormattedText = [&](TByteStream& stream) {
    position = stream.Position();
    size = stream.Size();
  };
  int changes = 0;
  // Set after Load, so that only the paste is counted. At least one call is required; the exact
  // number is left open.
  Editor.OnChange = [&] { ++changes; };
  Editor.PasteFromClipboard();
  EXPECT_EQ(Show(), "a|{b}{color:16777215}N|{color:16777215}\n|{color:16777215}M^");
  // A second stream over the same bytes is read up to the end of the memo state. The handler must
  // have seen that very position, with the state already read and the first element next.
  TByteStream probe(*Clipboard.Content.Native);
  ASSERT_TRUE(ReadMemoState(probe).Ok());
  EXPECT_EQ(position, probe.Position());
  EXPECT_EQ(size, Clipboard.Content.Native->size());
  EXPECT_GE(changes, 1);
  EXPECT_TRUE(Editor.Modified());
  Editor.Undo();
  EXPECT_EQ(Doc(), "a");
}

TEST_F(ClipboardTest, ANativeStreamOfTheOtherProducerHasItsFontSizesScaled) {
  for (const TRTEProducer producer : {pVCL, pFMX}) {
    TKestRichEditor source;
    LoadWithCaret(source, "[{size:20}big]^");
    // This editor writes pVCL; the other producer's stream differs in that name.
    std::vector<uint8_t> bytes = SelectionNativeBytes(source);
    // Both names have four letters, so the new one overwrites the old in place and nothing behind
    // it in the stream moves.
    const std::string_view name = producer == pFMX ? "pFMX" : "pVCL";
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin("pVCL"), std::end("pVCL") - 1);
    ASSERT_NE(at, bytes.end());
    std::copy(name.begin(), name.end(), at);
    Clipboard = {};
    Clipboard.Content.Native = bytes;
    Load("x^");
    Editor.PasteFromClipboard();
    ASSERT_EQ(Editor.ElementCount(), 2);
    // A size of 20 from a pFMX stream becomes 15, three quarters of it; from pVCL it stays 20. The
    // editor also takes over the producer named in the stream.
    EXPECT_EQ(Editor.ElementAt(1)->Style().Font.Size(), producer == pFMX ? 15 : 20);
    EXPECT_EQ(static_cast<int>(Editor.Producer), static_cast<int>(producer));
  }
}

TEST_F(ClipboardTest, PastedHTMLReplacesTheSelectionAsOneUndoStep) {
  Load("a[bc]d^");
  Clipboard.Content.HTMLEnvelope = BuildHTMLEnvelope("<I>H</I>");
  Editor.PasteFromClipboard();
  EXPECT_EQ(Doc(), "a|{i}H|d") << "no spaces from the envelope's line breaks";
  Editor.Undo();
  EXPECT_EQ(Doc(), "abcd");
}

TEST_F(ClipboardTest, ADamagedNativeStreamLeavesTheSelectionInPlace) {
  Load("a[bc]d^");
  // The bytes begin with the same TPF0 mark that the random test puts before its noise, and fail
  // after it. With no other format to fall back on, even the selection must survive.
  Clipboard.Content.Native = std::vector<uint8_t>{'T', 'P', 'F', '0', 0xFF, 0xFF};
  Editor.PasteFromClipboard();
  EXPECT_EQ(Show(), "a[bc]d^");
}

// --- pasting files ---

TEST_F(ClipboardTest, PastedFilesInsertPicturesAndTextAndSkipWhatCannotBeRead) {
  Load("x^");
  const std::string picture = WriteFile("dot.PNG", PngBytes(4, 3));
  const std::string text = WriteFile("note.txt", "one\ntwo");
  // The files are taken in order, and one that fails does not stop the rest: the missing file, the
  // folder and the false PNG add nothing. The upper-case extension of dot.PNG is accepted, and
  // "two" gets a line break after it although the file has none.
  Clipboard.Content.Files = std::vector<std::string>{picture, (Folder / "missing.txt").string(), Folder.string(),
                                                    WriteFile("bad.png", "not a png"), text};
  Editor.PasteFromClipboard();
  EXPECT_EQ(Doc(), "x|<pic:4x3>|one|\n|two|\n|");
  Editor.Undo();
  EXPECT_EQ(Doc(), "x");
}

// --- bad data ---

TEST_F(ClipboardTest, RandomBytesInEveryFormatNeverBreakTheDocument) {
  // A fixed seed gives the same bytes on every run, so the round number in a failure message is
  // enough to repeat it.
  std::mt19937 random(7);
  const auto bytes = [&](size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(random());
    return s;
  };

  for (int round = 0; round < 200; ++round) {
    Clipboard = {};
    const std::string noise = bytes(random() % 64);
    // Each of the five formats gets 40 of the 200 rounds, with 0 to 63 bytes of noise. Native, RTF
    // and envelope data start with a proper opening, so that the noise reaches the code behind the
    // first check.
    switch (round % 5) {
      case 0: {
        const std::string native = "TPF0" + noise;
        Clipboard.Content.Native = std::vector<uint8_t>(native.begin(), native.end());
        break;
      }
      case 1: Clipboard.Content.RTF = "{\\rtf1" + noise; break;
      case 2: Clipboard.Content.HTMLEnvelope = "Version:0.9\r\nStartHTML:" + noise + "<html>" + noise; break;
      case 3: Clipboard.Content.HTML = noise; break;
      case 4: Clipboard.Content.Text = FromUtf8(noise); break;
    }
    // A fresh document each round, with a selection that runs across a line break, so a paste that
    // goes through also has to delete over several elements.
    Load("a[b|\n|c]d^");
    Editor.PasteFromClipboard();
    std::string problem;
    ASSERT_TRUE(Editor.Check(&problem)) << "round " << round << ": " << problem;
  }
}

}  // namespace
}  // namespace kest::testing
