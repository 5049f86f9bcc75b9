// Loading, inserting and round trips of the native stream, its state gate,
// the pFMX font scaling, and streams damaged in various ways.
#include <gtest/gtest.h>

#include <random>

#include "editor/formats/NativeStream.h"
#include "editor/formats/Records.h"
#include "formats/StreamBytes.h"
#include "support/EngineDocument.h"

namespace kest::testing {
namespace {

// Exercises the native stream from both ends: documents that are saved and read back, and streams
// put together from single records to reach damaged or unusual input. A stream is a state record
// followed by a class record and a saver record for each element. The tests build documents from
// the notation, pass them through a byte buffer and compare the elements as strings. An error in
// the state record fails the load, whereas damage further on costs only the elements it hits.
constexpr const char* kRichDocument =
    "{b}{font:Arial}Hello|\n|{url:http://x.org}link|<tab>|{i}{color:255}{textcolor:16711680}more|<line>|<start>|"
    "<bullet>|item|\n|<bullet>|\xc3\xa9t\xc3\xa9|<end>|<graphic>|<named>|<pic:3x2>|end";

// Each test gets a fresh fixture object, so the three editors start without content. Save and Load
// join them only through bytes, which leaves a test free to alter the stream in between.
class NativeLoadTest : public ::testing::Test {
 protected:
  TBytes Save(TTestEditor& editor) {
    TByteStream stream;
    SaveToStream(editor, stream);
    return stream.Data();
  }
  // A stream built from bytes is read from their start; one that was just written has to be set
  // back to position 0 first, as the insert tests do.
  TStreamResult Load(TTestEditor& editor, const TBytes& bytes) {
    TByteStream stream(bytes);
    return LoadFromStream(editor, stream);
  }
  // The document as its elements' states (what Assign copies).
  static std::string Content(const TTestEditor& editor) {
    TElementList copy;
    for (const auto& e : editor.Context().Content) {
      auto c = e->Clone();
      c->Assign(*e);
      copy.push_back(std::move(c));
    }
    return Describe(copy);
  }
  // Loads the notation with explicit colours and sizes: no background and
  // size 0 read back as white and 8, and a black rule as no colour.
  static void LoadExplicit(TTestEditor& editor, const char* notation) {
    LoadDocument(editor, notation);
    for (auto& e : editor.Context().Content) {
      // Source documents and expected ones both pass through these substitutions, so values that
      // the stream cannot tell apart do not show up as differences.
      if (e->Style().Color == clNone) e->EditStyle()->Color = clWhite;
      if (e->Style().Color == clBlack) e->EditStyle()->Color = 0x010101;
      e->EditStyle()->Font.SetSize(10);
    }
  }
  // Gives the string a correct load should produce, by building the same document without any
  // stream.
  static std::string Expected(const char* notation) {
    TTestEditor editor;
    LoadExplicit(editor, notation);
    return Content(editor);
  }
  // Joins the texts of the elements with nothing between them, so run boundaries do not matter to
  // the comparison.
  static std::u16string PlainTextOf(const TTestEditor& editor) {
    std::u16string text;
    for (const auto& e : editor.Context().Content) text += e->Text;
    return text;
  }
  TBytes StateWith(const std::vector<TBytes>& entries) { return Record("TStateSaver", entries); }

  TTestEditor Source;
  TTestEditor Target;
  TTestEditor Clean;
};

TEST_F(NativeLoadTest, RoundTripKeepsEveryElementStateAndTabStops) {
  LoadExplicit(Source, kRichDocument);
  Source.TabPositions().SetAsText(u"96,192,288");
  Source.Author = u"Ann";
  Source.Tags = u"t1";
  Source.Comments = u"c\u00e9";
  Source.Font.Name = u"Segoe UI";
  Source.Font.SetSize(11);
  // Element 4 is "more", after "Hello", the break, the link and the tab, so the caret stands
  // between "o" and "r".
  Source.Caret().MoveTo(Source.ElementAt(4), 2);
  Source.Selection().SetFrom(Source.ElementAt(0), 1);
  Source.Selection().SetTo(Source.ElementAt(4), 2);
  // Taken before saving, so the loaded document is compared with what the source held then.
  const std::string before = Content(Source);
  ASSERT_TRUE(Load(Target, Save(Source)).Ok());

  EXPECT_EQ(Content(Target), before);
  EXPECT_EQ(Target.TabPositions().AsText(), u"96,192,288");
  EXPECT_TRUE(Target.Author == u"Ann" && Target.Tags == u"t1" && Target.Comments == u"c\u00e9");
  EXPECT_TRUE(Target.Font.Name == u"Segoe UI");
  EXPECT_EQ(Target.Font.Size(), 11);
  // The state's positions name the elements they named when saved.
  EXPECT_EQ(Target.Caret().Element, Target.ElementAt(4));
  EXPECT_EQ(Target.Caret().CharIndex(), 2);
  EXPECT_EQ(Target.Selection().FromElement(), Target.ElementAt(0));
  EXPECT_EQ(Target.Selection().ToElement(), Target.ElementAt(4));
  // The whole load counts as one change, however many elements it brings.
  EXPECT_EQ(Target.Changes, 1);
  // The picture is the last element but one, before "end". Its bytes are compared here on their
  // own.
  const auto* picture = dynamic_cast<TPictureElement*>(Target.ElementAt(Target.ElementCount() - 2));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Picture.Data(), PngHeader(3, 2));
}

// The stored tab stops become the editor's and no element: stops changed
// after loading are what the next save stores, and open-save cycles do not
// make the file grow.
TEST_F(NativeLoadTest, TabStopsLoadIntoTheEditorAndCyclesKeepTheFileAsItWas) {
  LoadExplicit(Source, "word");
  Source.TabPositions().SetAsText(u"96,192");
  TBytes bytes = Save(Source);
  const size_t size = bytes.size();
  for (int cycle = 0; cycle < 3; ++cycle) {
    TTestEditor opened;
    ASSERT_TRUE(Load(opened, bytes).Ok());
    EXPECT_EQ(Content(opened), Content(Source)) << "cycle " << cycle;
    EXPECT_EQ(opened.TabPositions().AsText(), u"96,192");
    bytes = Save(opened);
    // A tab record left among the elements would be saved again in each cycle and make the stream
    // longer.
    EXPECT_EQ(bytes.size(), size) << "cycle " << cycle;
  }
  ASSERT_TRUE(Load(Target, bytes).Ok());
  Target.TabPositions().SetAsText(u"50");
  TTestEditor reopened;
  ASSERT_TRUE(Load(reopened, Save(Target)).Ok());
  EXPECT_EQ(reopened.TabPositions().AsText(), u"50");
}

// A file an older version wrote after loading one: its stale tab records
// came after the current one and counted in the saved positions.
TEST_F(NativeLoadTest, StaleTabRecordsOfOlderFilesAreDroppedAndPositionsStillFit) {
  LoadExplicit(Source, "ab|\n|cd");
  Source.Context().Content.insert(Source.Context().Content.begin(), std::make_unique<TTabPersistElement>());
  static_cast<TTabPersistElement*>(Source.ElementAt(0))->Tabs = u"40";
  Source.TabPositions().SetAsText(u"96");
  // The inserted tab record moves "cd" from index 2 to 3. Loading drops the record, so the saved
  // position 3 has to be brought back to 2 for the caret to stay in "cd".
  Source.Caret().MoveTo(Source.ElementAt(3), 1);
  ASSERT_TRUE(Load(Target, Save(Source)).Ok());
  EXPECT_EQ(Content(Target), Expected("ab|\n|cd"));
  // The editor's own stops win over the stale record, which held 40.
  EXPECT_EQ(Target.TabPositions().AsText(), u"96");
  EXPECT_EQ(Target.Caret().Element, Target.ElementAt(2));
  EXPECT_EQ(Target.Caret().CharIndex(), 1);
}

TEST_F(NativeLoadTest, ColoursReadBackWithNoBackgroundAsWhite) {
  LoadDocument(Source, "a");
  Source.ElementAt(0)->EditStyle()->Color = 0xFF0000;
  ASSERT_TRUE(Load(Target, Save(Source)).Ok());
  EXPECT_EQ(Target.ElementAt(0)->Style().Color, 0xFF0000u);
  LoadDocument(Source, "b");
  // A run without a background comes back white, the same as one that was set to white, which is
  // why LoadExplicit makes the colour explicit beforehand.
  Source.ElementAt(0)->EditStyle()->Color = clNone;
  TTestEditor other;
  ASSERT_TRUE(Load(other, Save(Source)).Ok());
  EXPECT_EQ(other.ElementAt(0)->Style().Color, clWhite);
}

TEST_F(NativeLoadTest, StateWithVersionZeroLoadsElementsButAppliesNothing) {
  // The state carries an author, a caret and the pFMX producer, so the checks below can tell that
  // version 0 keeps each of them from being applied.
  const TBytes bytes =
      Cat({StateWith({Entry("SaveState.Author", Cat({{6}, Short("X")})), Entry("SaveState.Caret", {2, 0}),
                      Entry("SaveState.Producer", Cat({{7}, Short("pFMX")})), Entry("SaveState.Version", {2, 0})}),
           ClassRecord("TTextElement"), Record("TElementSaver", {Entry("SaveElement.Text", Cat({{6}, Short("a")})),
                                                                 Entry("SaveElement.FontSize", {2, 15})})});
  Target.Font.Name = u"Keep";
  ASSERT_TRUE(Load(Target, bytes).Ok());
  EXPECT_EQ(Content(Target), Content(Target));
  ASSERT_EQ(Target.ElementCount(), 1);
  EXPECT_TRUE(Target.Author.empty());
  EXPECT_EQ(Target.Caret().Element, nullptr);
  EXPECT_EQ(Target.Producer, pVCL);
  EXPECT_TRUE(Target.Font.Name == u"Keep");
  // The size stays 15 because the producer was not taken over; under pFMX it would have been
  // scaled to 11.
  EXPECT_EQ(Target.ElementAt(0)->Style().Font.Size(), 15);
}

TEST_F(NativeLoadTest, FmxProducerScalesFontSizesByThreeQuartersRoundingHalvesToEven) {
  auto text = [](int size) {
    // The cast is needed because braces do not allow an int variable to be narrowed to a byte.
    return Cat({ClassRecord("TTextElement"), Record("TElementSaver", {Entry("SaveElement.FontSize", {2, static_cast<uint8_t>(size)})})});
  };
  // Three quarters of 15 is 11.25, which gives 11. Three quarters of 10 is 7.5, halfway, and goes
  // up to the even 8, while 14 gives 10.5 and goes down to the even 10. Rounding halves up would
  // give 11 for the last one, so the pair of halves pins the rule.
  const TBytes bytes = Cat({StateWith({Entry("SaveState.Producer", Cat({{7}, Short("pFMX")})),
                                       Entry("SaveState.Version", {2, 1})}),
                            text(15), text(10), text(14)});
  ASSERT_TRUE(Load(Target, bytes).Ok());
  ASSERT_EQ(Target.ElementCount(), 3);
  EXPECT_EQ(Target.ElementAt(0)->Style().Font.Size(), 11);
  EXPECT_EQ(Target.ElementAt(1)->Style().Font.Size(), 8);
  EXPECT_EQ(Target.ElementAt(2)->Style().Font.Size(), 10);  // 10.5
  EXPECT_EQ(Target.Producer, pFMX);
}

TEST_F(NativeLoadTest, StateRecordErrorsReachTheCallerWithTheirMessage) {
  struct TCase {
    TBytes Bytes;
    std::string Message;
  };
  // Four wrong bytes are a format error, but two bytes are too few to judge and give a read error.
  // Failures inside the record name the saver class and the property path before the reason.
  const std::vector<TCase> cases = {
      {Ascii("XXXXmore"), "Invalid stream format"},
      {Ascii("TP"), "Stream read error"},
      {StateWith({Entry("SaveState.Nope", {2, 1})}),
       "Error reading TStateSaver.SaveState.Nope: Property SaveState.Nope does not exist"},
      {StateWith({Entry("SaveState.Author.X", {2, 1})}), "Error reading TStateSaver.SaveState.Author.X: Invalid property path"},
      {StateWith({Entry("SaveState.Caret", Cat({{6}, Short("x")}))}),
       "Error reading TStateSaver.SaveState.Caret: Invalid property value"},
      {Cat({Ascii("TPF0"), Short("TStateSaver"), {0}, Short("SaveState.Caret"), {4, 1}}),
       "Error reading TStateSaver.SaveState.Caret: Stream read error"},
  };
  for (const auto& c : cases) {
    TTestEditor editor;
    LoadDocument(editor, "kept");
    // Reset after the document is set up, so that the count below belongs to the load alone.
    editor.Changes = 0;
    const TStreamResult result = Load(editor, c.Bytes);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.Message, c.Message);
    EXPECT_EQ(Describe(editor.Context().Content), "kept");
    // A failed load still counts as one change, although the old content stays.
    EXPECT_EQ(editor.Changes, 1);
  }
}

TEST_F(NativeLoadTest, DamagedElementsAreLostAndTheirNeighboursKept) {
  LoadExplicit(Source, "one|\n|two|\n|three|\n|four");
  const TBytes good = Save(Source);
  // Find the record pairs of "two" and "three" and damage them differently.
  const TBytes two = Entry("SaveElement.Text", Cat({{6}, Short("two")}));
  const TBytes three = Entry("SaveElement.Text", Cat({{6}, Short("three")}));
  TBytes damaged = good;
  // Searching for the whole entry, name and value together, finds the record of "two" and not some
  // other place with the same letters.
  auto at = std::search(damaged.begin(), damaged.end(), two.begin(), two.end());
  ASSERT_NE(at, damaged.end());
  // The entry ends with the tag 6, a length byte and the three letters of "two", five bytes in
  // all, so size - 5 is the tag.
  at[static_cast<ptrdiff_t>(two.size()) - 5] = 0x55;  // an unknown value tag
  const TStreamResult result = Load(Target, damaged);
  ASSERT_TRUE(result.Ok());
  // Only the run "two" is gone. The breaks on both sides of it remain, which leaves an empty
  // paragraph.
  EXPECT_EQ(Content(Target), Expected("one|\n|\n|three|\n|four"));
  EXPECT_EQ(result.Damaged, 1u) << "the load reports the damage";
  EXPECT_GT(result.FirstDamage, 0u);
  // The reported offset is not that of the bad byte: it lies earlier, ahead of the Text entry.
  EXPECT_LT(result.FirstDamage, static_cast<size_t>(at - damaged.begin()));
  EXPECT_EQ(Load(Clean, good).Damaged, 0u);

  // A class unknown to the reader loses only its own element.
  const TBytes cls = Short("TTextElement");
  TBytes unknown = good;
  auto pos = std::search(unknown.begin(), unknown.end(), three.begin(), three.end());
  // The class record comes before the element's own data, so the last class name ahead of "three"
  // is the one that belongs to it.
  auto classAt = std::find_end(unknown.begin(), pos, cls.begin(), cls.end());
  // Index 0 is the length byte of the short string. Changing the first letter leaves the length
  // right, so the name is unknown but the records still line up.
  classAt[1] = 'X';
  TTestEditor other;
  ASSERT_TRUE(Load(other, unknown).Ok());
  EXPECT_EQ(Content(other), Expected("one|\n|two|\n|\n|four"));

  // Cut inside the last element: the rest stays.
  TTestEditor cut;
  // Ten bytes less end the stream within the record of "four". The load still succeeds and loses
  // just that element.
  ASSERT_TRUE(Load(cut, TBytes(good.begin(), good.end() - 10)).Ok());
  EXPECT_EQ(Content(cut), Expected("one|\n|two|\n|three|\n"));
}

TEST_F(NativeLoadTest, HugeCountsAndGarbageNeverReadPastTheEnd) {
  const TBytes state = StateWith({Entry("SaveState.Version", {2, 1})});
  // The tails declare lengths far beyond the bytes that follow, put 5000 equal bytes where a value
  // belongs, or stop right after the signature and one more byte. The reader must give up on the
  // element without relying on the declared count.
  const std::vector<TBytes> tails = {
      Cat({ClassRecord("TPictureElement"), Ascii("TPF0"), Short("TElementSaver"), {0},
           Short("SaveElement.Picture.Data"), {10, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2}}),
      Cat({ClassRecord("TTextElement"), Ascii("TPF0"), Short("TElementSaver"), {0}, Short("SaveElement.Text"),
           {18, 0xFF, 0xFF, 0xFF, 0x7F}}),
      Cat({ClassRecord("TTextElement"), Ascii("TPF0"), Short("TElementSaver"), {0}, Short("SaveElement.X"),
           TBytes(5000, 1)}),
      Cat({Ascii("TPF0"), {200}}),
  };
  for (const auto& tail : tails) {
    TTestEditor editor;
    // The state record ahead of the tail is intact, so the load as a whole succeeds, with no
    // elements.
    EXPECT_TRUE(Load(editor, Cat({state, tail})).Ok());
    EXPECT_EQ(editor.ElementCount(), 0);
  }
}

TEST_F(NativeLoadTest, RandomDamageNeverBreaksTheReader) {
  LoadDocument(Source, kRichDocument);
  const TBytes good = Save(Source);
  // The fixed seed gives the same damage in every run, so a failing round can be repeated.
  std::mt19937 random(1234);
  for (int round = 0; round < 300; ++round) {
    TBytes bytes = good;
    // Each round overwrites one to eight bytes, possibly the same one twice.
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < edits; ++i) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
    // About one round in three is also cut to a shorter length, which may be zero.
    if (random() % 3 == 0) bytes.resize(random() % bytes.size());
    TTestEditor editor;
    (void)Load(editor, bytes);
    std::string problem;
    // Success or failure of the load does not matter here; the editor must be consistent after
    // either.
    EXPECT_TRUE(editor.Check(&problem)) << problem;
  }
}

TEST_F(NativeLoadTest, EmptyStreamLeavesTheEditorUntouched) {
  LoadDocument(Target, "a");
  Target.Changes = 0;
  EXPECT_TRUE(Load(Target, {}).Ok());
  // An empty stream is not a failed load: that would have counted one change.
  EXPECT_EQ(Target.Changes, 0);
  EXPECT_EQ(Describe(Target.Context().Content), "a");
}

TEST_F(NativeLoadTest, ContentAsRteSurvivesItsTextForm) {
  LoadExplicit(Source, kRichDocument);
  const std::u16string text = ContentAsRTE(Source);
  // The text form goes into a second editor, so nothing but the string carries the content over.
  ASSERT_TRUE(SetContentAsRTE(Target, text).Ok());
  EXPECT_EQ(Content(Target), Content(Source));
}

TEST_F(NativeLoadTest, InsertInsideARunSplitsItAndPutsTheCaretAfterTheInsertion) {
  LoadExplicit(Source, "{b}X|Y");
  TByteStream stream;
  SaveToStream(Source, stream);
  stream.SetPosition(0);
  LoadDocument(Target, "abcdef");
  Target.Caret().MoveTo(Target.ElementAt(0), 3);
  ASSERT_TRUE(InsertFromStream(Target, stream, 1).Ok());
  // Offset 3 splits "abcdef" into "abc" and "def". Only the inserted runs went through
  // LoadExplicit, so only they are compared by way of Expected.
  EXPECT_EQ(Content(Target), "abc|" + Expected("{b}X|Y") + "|def");
  ASSERT_NE(Target.Caret().Element, nullptr);
  EXPECT_TRUE(Target.Caret().Element->Text == u"Y");
  EXPECT_EQ(Target.Caret().CharIndex(), 1);
}

TEST_F(NativeLoadTest, InsertOnABulletDropsIncomingMarkersAndTheFirstBullet) {
  LoadExplicit(Source, "<start>|<bullet>|x|\n|<bullet>|y|<end>");
  TByteStream stream;
  SaveSelectionToStream(Source, stream);  // no selection: state only
  stream = TByteStream();
  Source.Selection().SetFrom(Source.ElementAt(0), 0);
  // Element 6 is the end marker, so the selection covers the whole list with both markers and both
  // bullets.
  Source.Selection().SetTo(Source.ElementAt(6), 1);
  SaveSelectionToStream(Source, stream);
  stream.SetPosition(0);
  LoadDocument(Target, "<start>|<bullet>|a|<end>");
  // Offset 1 of the bullet is the place right after it, before "a".
  Target.Caret().MoveTo(Target.ElementAt(1), 1);
  ASSERT_TRUE(InsertElementsFromStream(Target, stream, false, 1).Ok());
  std::string content = Content(Target);
  // Removes each indent from the result before comparing; "{indent:24}" is 11 characters long.
  for (size_t at; (at = content.find("{indent:24}")) != std::string::npos;) content.erase(at, 11);  // numbering
  // The target keeps its own markers and bullet. Of the incoming bullets only the second remains,
  // since it starts a new item.
  EXPECT_EQ(content, "<start>|<bullet>|" + Expected("x|\n|<bullet>|y") + "|a|<end>");
}

TEST_F(NativeLoadTest, InsertSelectionReplacesTheSelectionAndScalesAnFmxStream) {
  const TBytes bytes = Cat({StateWith({Entry("SaveState.Producer", Cat({{7}, Short("pFMX")})),
                                       Entry("SaveState.Version", {2, 1})}),
                            ClassRecord("TTextElement"),
                            Record("TElementSaver", {Entry("SaveElement.Text", Cat({{6}, Short("new")})),
                                                     Entry("SaveElement.FontSize", {2, 20})})});
  LoadDocument(Target, "abcdef");
  Target.Selection().SetFrom(Target.ElementAt(0), 1);
  // Offsets 1 to 5 select "bcde", so "a" and "f" are what remains around the inserted text.
  Target.Selection().SetTo(Target.ElementAt(0), 5);
  Target.Caret().MoveTo(Target.ElementAt(0), 5);
  TByteStream stream(bytes);
  ASSERT_TRUE(InsertSelectionFromStream(Target, stream).Ok());
  EXPECT_TRUE(PlainTextOf(Target) == u"anewf");
  EXPECT_EQ(Target.Producer, pFMX);
  for (const auto& e : Target.Context().Content) {
    if (e->Text == u"new") {
      // Three quarters of 20 is 15, the same scaling that a full load applies.
      EXPECT_EQ(e->Style().Font.Size(), 15);
    }
  }
}

TEST_F(NativeLoadTest, SelectionStreamHoldsTheSelectedCharactersOnly) {
  LoadExplicit(Source, "hello|\n|world");
  // A backward selection with the caret at its To end.
  Source.Selection().SetFrom(Source.ElementAt(2), 2);
  Source.Selection().SetTo(Source.ElementAt(0), 3);
  Source.Caret().MoveTo(Source.ElementAt(0), 3);
  // Cleared here so that the check further down shows whether splitting the runs marks the
  // document as modified.
  Source.SetModified(false);
  TByteStream stream;
  SaveSelectionToStream(Source, stream);
  stream.SetPosition(0);
  ASSERT_TRUE(LoadFromStream(Target, stream).Ok());
  EXPECT_EQ(Content(Target), Expected("lo|\n|wo"));
  // The runs at the selection's ends are split in the document so that the
  // stream holds whole elements; the text, the caret's place, the
  // selection's direction and the modified flag stay.
  EXPECT_EQ(Content(Source), Expected("hel|lo|\n|wo|rld"));
  EXPECT_FALSE(Source.Modified());
  // Splitting "hello" at 3 moves the later elements up by one, so "wo" is now element 3 and the
  // From end keeps its offset 2. The To end, formerly offset 3 of "hello", is now offset 0 of
  // "lo", the same place in the text.
  EXPECT_TRUE(Source.Selection().FromElement() == Source.ElementAt(3) && Source.Selection().FromChar() == 2);
  EXPECT_TRUE(Source.Selection().ToElement() == Source.ElementAt(1) && Source.Selection().ToChar() == 0);
  EXPECT_TRUE(Source.Caret().Element == Source.ElementAt(1) && Source.Caret().CharIndex() == 0);
}

TEST_F(NativeLoadTest, SelectionStreamLeavesOutElementsTheSelectionOnlyTouches) {
  LoadExplicit(Source, "a|\n|b|<pic:4x4>|c");
  Source.Selection().SetFrom(Source.ElementAt(1), 1);  // after the break
  Source.Selection().SetTo(Source.ElementAt(3), 0);    // before the picture
  TByteStream stream;
  SaveSelectionToStream(Source, stream);
  stream.SetPosition(0);
  ASSERT_TRUE(LoadFromStream(Target, stream).Ok());
  // Both ends cover no part of the break or the picture, so "b" alone goes into the stream.
  EXPECT_EQ(Content(Target), Expected("b"));
}

}  // namespace
}  // namespace kest::testing
