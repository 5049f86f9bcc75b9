// Auto-correct while typing: the word list, the correction handlers and the
// marks they set, the words reported to OnEnterWord, and emoticons.
#include <gtest/gtest.h>

#include <vector>

#include "EditorTestFixture.h"

namespace kest::testing {
namespace {

// The tests type through the editor's key handling and compare the result in the document
// notation, where ^ is the caret, | separates elements and {err} marks a run as an error.
class AutoCorrectTest : public TEditingTest {
 protected:
  void Type(const std::u16string& keys) { TypeKeys(Editor, keys); }
};

// One row of the word list test: Typed is entered after "A ", and After is the whole document
// expected then, caret included.
struct TListCase {
  const char* Name;
  bool CaseSensitive;
  std::u16string Typed;
  std::string After;
};
// GoogleTest finds this overload by argument type and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const TListCase& row, std::ostream* os) { *os << row.Name; }

class AutoCorrectListTest : public AutoCorrectTest, public ::testing::WithParamInterface<TListCase> {};

TEST_P(AutoCorrectListTest, ReplacesTheWordJustEnded) {
  const TListCase& row = GetParam();
  Editor.AutoCorrect.Add(u"teh", u"tha");
  Editor.AutoCorrect.Add(u"teh", u"the");  // the last equal entry wins
  Editor.AutoCorrect.Add(u"adn", u"and");
  // The entry goes into OldValue alone, so that list is one longer than the replacements; looking
  // up "orphan" must leave the word as typed.
  Editor.AutoCorrect.OldValue.push_back(u"orphan");  // no replacement: ignored
  Editor.AutoCorrect.CaseSensitive = row.CaseSensitive;
  Load("A ^");
  Type(row.Typed);
  EXPECT_EQ(Show(), row.After);
}

// The rows vary the delimiter, the case rule and the position of the word. In the last one the
// comma after "teh" triggers the replacement, and the space that follows must neither repeat it
// nor disturb the text.
INSTANTIATE_TEST_SUITE_P(
    Rows, AutoCorrectListTest,
    ::testing::Values(TListCase{"Space", true, u"teh ", "A the ^"},
                      TListCase{"Comma", true, u"teh,", "A the,^"},
                      TListCase{"TwoWords", true, u"teh adn x", "A the and x^"},
                      TListCase{"CaseSensitiveKeepsOtherCase", true, u"TEH ", "A TEH ^"},
                      TListCase{"CaseInsensitive", false, u"TEH ", "A the ^"},
                      TListCase{"OnlyAtWordEnd", true, u"tehx ", "A tehx ^"},
                      TListCase{"EntryWithoutReplacement", true, u"orphan ", "A orphan ^"},
                      TListCase{"SecondDelimiterDoesNothing", true, u"x, teh, ", "A x, the, ^"}),
    [](const ::testing::TestParamInfo<TListCase>& info) { return std::string(info.param.Name); });

TEST_F(AutoCorrectTest, WordBeforeNonTextElementIsCorrectedInTheRunBefore) {
  Editor.AutoCorrect.Add(u"teh", u"the");
  Load("teh^|\n|x");
  // The caret now stands at offset 0 of the line break, not at the end of the text run, so the
  // word to correct lies in the element before the caret's own.
  Editor.Caret().MoveTo(Editor.ElementAt(1), 0);
  Type(u" ");
  EXPECT_EQ(Describe(Editor.Context().Content), "the |\n|x");
}

TEST_F(AutoCorrectTest, WordSpanningRunsIsReplacedWhole) {
  Editor.AutoCorrect.Add(u"teh", u"the");
  Load("{b}t|eh^");
  Type(u" x");
  // The bold "t" and the plain "eh" form one word. The expected text has no {b}, so the
  // replacement comes out wholly in the plain formatting.
  EXPECT_EQ(Show(), "the x^");
}

TEST_F(AutoCorrectTest, AddressesAreNotCorrected) {
  // Automatic link handling is switched off so that it cannot affect the outcome. The list entry
  // for "x" must not touch the "x" at the end of the address.
  Editor.URLAuto = TURLAuto::uOff;
  Editor.AutoCorrect.Add(u"x", u"y");
  Load("A ^");
  Type(u"a://x ");
  EXPECT_EQ(Show(), "A a://x ^");
}

TEST_F(AutoCorrectTest, OnCorrectWordReplacesAndItsErrorMarksTheWord) {
  std::vector<std::u16string> asked;
  // The handler answers through its reference parameters: a changed word replaces the typed one,
  // and a raised flag marks it.
  Editor.OnCorrectWord = [&](std::u16string& word, bool& error) {
    asked.push_back(word);
    if (word == u"colour") word = u"color";
    if (word == u"wrng") error = true;
  };
  Load("A ^");
  Type(u"colour wrng ok ");
  // Each word is asked about once, as typed. Only "wrng" is flagged, so it is split off into a
  // marked run of its own between two unmarked ones.
  EXPECT_EQ(asked, (std::vector<std::u16string>{u"colour", u"wrng", u"ok"}));
  EXPECT_EQ(Show(), "A color |{err}wrng| ok ^");
  EXPECT_EQ(Editor.ErrorCount(), 1);
}

TEST_F(AutoCorrectTest, ChangeByOnAutoCorrectWordAloneIsNotApplied) {
  Editor.OnAutoCorrectWord = [](std::u16string& word, bool&) { word = u"changed"; };
  Load("A ^");
  Type(u"word ");
  EXPECT_EQ(Show(), "A word ^");
  // OnCorrectWord hears the word as OnAutoCorrectWord left it, and a change
  // of its own is applied.
  Editor.OnCorrectWord = [](std::u16string& word, bool&) { word += u"s"; };
  // "next" becomes "changed" in the first handler and "changeds" in the second, which is the text
  // applied.
  Type(u"next ");
  EXPECT_EQ(Show(), "A word changeds ^");
}

TEST_F(AutoCorrectTest, UnflaggedWordClearsTheMarkOfItsRun) {
  // The handler leaves both arguments alone, so the existing mark can go only if the flag does not
  // start out from the run's old state.
  Editor.OnCorrectWord = [](std::u16string&, bool&) {};
  Load("{err}wrng^");
  Type(u" ");
  EXPECT_EQ(Show(), "wrng ^");
}

TEST_F(AutoCorrectTest, TypingInsideAMarkedRunAsksTheHandlersAgain) {
  std::vector<std::u16string> asked;
  Editor.OnCorrectWord = [&](std::u16string& word, bool& error) {
    asked.push_back(word);
    error = word == u"wrngx";
  };
  Load("{err}wrng^");
  // No delimiter is typed here: in a marked run each key is enough to ask again. "wrngx" is
  // flagged and keeps the mark, then "wrngxy" is not and loses it.
  Type(u"x");
  EXPECT_EQ(Show(), "{err}wrngx^");
  Type(u"y");
  EXPECT_EQ(Show(), "wrngxy^");
  EXPECT_EQ(asked, (std::vector<std::u16string>{u"wrngx", u"wrngxy"}));
}

TEST_F(AutoCorrectTest, OnEnterWordHearsEveryEndedWord) {
  std::vector<std::u16string> words;
  Editor.OnEnterWord = [&](const std::u16string& word) { words.push_back(word); };
  Load("A ^");
  // The comma ends "hi" and the first space after "yo" ends that word. The other spaces end
  // nothing and must not report empty words; "end" is reported by the paragraph break below.
  Type(u"hi, yo  end");
  Editor.InsertParagraphBreak(false, 0, false);
  EXPECT_EQ(words, (std::vector<std::u16string>{u"hi", u"yo", u"end"}));
}

TEST_F(AutoCorrectTest, EnterCorrectsTheWordBeforeTheCaret) {
  Editor.OnCorrectWord = [](std::u16string& word, bool&) {
    if (word == u"teh") word = u"the";
  };
  Load("A teh^");
  Editor.InsertParagraphBreak(false, 0, false);
  EXPECT_EQ(Describe(Editor.Context().Content), "A the|\n");
}

// An editor that knows one emoticon, as the control does from its container.
class TEmoticonEditor : public TTestEditor {
 protected:
  // Only ":)" is known, so ":(" in the tests serves as a similar name that must stay text.
  bool IsEmoticonName(const std::u16string& name) const override { return name == u":)"; }
  TSize EmoticonSize(const std::u16string&) const override { return {16, 12}; }
};

TEST(EmoticonTest, TypedNameAndSpaceBecomeThePicture) {
  TEmoticonEditor editor;
  std::vector<std::u16string> words;
  editor.OnEnterWord = [&](const std::u16string& word) { words.push_back(word); };
  LoadWithCaret(editor, "A ^");
  TypeKeys(editor, u":) x :( y ");
  // The space that completes ":)" is used up by the conversion: the text after the picture starts
  // with "x", not with a space.
  EXPECT_EQ(Describe(editor.Context().Content), "A |<emoticon>|x :( y ");
  const auto* picture = dynamic_cast<const TEmoticonPictureElement*>(editor.ElementAt(1));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Name, u":)");
  EXPECT_EQ(picture->Width, 16);
  EXPECT_EQ(picture->Height, 12);
  // The emoticon's name is no word to report.
  EXPECT_EQ(words, (std::vector<std::u16string>{u"x", u"y"}));
  std::string problem;
  EXPECT_TRUE(editor.Check(&problem)) << problem;
}

TEST(EmoticonTest, EnterTurnsTheNameBeforeTheCaretIntoThePicture) {
  TEmoticonEditor editor;
  LoadWithCaret(editor, "A :)^");
  editor.InsertParagraphBreak(false, 0, false);
  // Enter converts the name as the space does, and the break then follows the picture directly.
  EXPECT_EQ(Describe(editor.Context().Content), "A |<emoticon>|\n");
}

}  // namespace
}  // namespace kest::testing
