// Merge fields: made from the selection, filled by Merge, brought back by
// UnMerge; and highlight marks over every match of a text.
#include "EditorTestFixture.h"

namespace kest {
namespace {

using testing::Describe;
using testing::RowName;
using testing::TEditCase;
using testing::TEditingTest;
using testing::TEditTable;
using testing::TTestEditor;

// Loads small documents written as text, edits them and compares the text of the result, where a
// bar parts the elements, square brackets hold the selection, ^ is the caret and {merge:X} marks a
// field. Table rows pair a document with one edit and its outcome. The merge tests share a
// template that UnMerge must give back after Merge has filled it.
class MakeFieldTest : public TEditTable {};
TEST_P(MakeFieldTest, GivesDocument) { RunRow(); }

// The name is captured by value because the edit runs later, when the parameter is gone.
auto Field(std::u16string name) {
  return [name](TTestEditor& e) { e.SetSelectionMergeField(name); };
}

// A field is one element with one look, so plain "a" and bold "b" become a plain "ab", while the
// unselected "c" stays bold.
INSTANTIATE_TEST_SUITE_P(
    Rows, MakeFieldTest,
    ::testing::Values(TEditCase{"InsideARun", "Dear [John Smith^],", Field(u"Name"),
                                "Dear |{merge:Name}[John Smith^]|,"},
                      TEditCase{"AcrossRunsTakesTheFirstRunsLook", "[a|{b}b^]c", Field(u"X"), "{merge:X}[ab^]|{b}c"},
                      TEditCase{"ABreakInsideStaysAfterTheField", "[a|\n|b^]", Field(u"X"), "{merge:X}[ab^]|\n"},
                      TEditCase{"NothingSelectedMakesNoField", "ab^", Field(u"X"), "ab^"}),
    RowName);

TEST_F(TEditingTest, MakingAFieldIsOneUndoStep) {
  Load("[a|\n|b^]");
  Editor.SetSelectionMergeField(u"X");
  Editor.Undo();
  EXPECT_EQ(Describe(Editor.Context().Content), "a|\n|b");
}

TEST_F(TEditingTest, GetMergeFieldsListsEveryFieldInOrderWithRepeats) {
  Load("{merge:A}x|y|{merge:B}z|{merge:A}w");
  // The list starts with an entry, which shows that names are appended and nothing is cleared.
  std::vector<std::u16string> names{u"kept"};
  Editor.GetMergeFields(names);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"kept", u"A", u"B", u"A"}));
}

class MergeTest : public TEditingTest {
 protected:
  const std::string Template = "Dear |{merge:Name}N|, |{merge:Town}T|.";
};

TEST_F(MergeTest, FillsNamedFieldsAsksForTheOthersAndUnMergeBringsThemBack) {
  Load(Template);
  std::vector<std::u16string> asked;
  // Called for Town alone, since Name is in the list given to Merge. The value arrives empty and
  // doMerge true, so a handler that sets just the value fills the field.
  Editor.OnMergeField = [&asked](const std::u16string& name, std::u16string& value, bool& doMerge) {
    asked.push_back(name);
    EXPECT_TRUE(value.empty());
    EXPECT_TRUE(doMerge);
    value = u"Oslo";
  };
  EXPECT_FALSE(Editor.IsMerged());
  Editor.Merge({{u"NAME", u"Ann", std::nullopt}});  // names compare without case
  EXPECT_EQ(Describe(Editor.Context().Content), "Dear |Ann|, |Oslo|.");
  EXPECT_EQ(asked, std::vector<std::u16string>{u"Town"});
  EXPECT_TRUE(Editor.IsMerged());
  Editor.UnMerge();
  EXPECT_EQ(Describe(Editor.Context().Content), Template);
  EXPECT_FALSE(Editor.IsMerged());
}

TEST_F(MergeTest, AHandlerMayLeaveAFieldAsItIs) {
  Load(Template);
  Editor.OnMergeField = [](const std::u16string&, std::u16string&, bool& doMerge) { doMerge = false; };
  Editor.Merge({});
  EXPECT_EQ(Describe(Editor.Context().Content), Template);
}

TEST_F(MergeTest, EveryFieldWithAPictureGetsItAndIsFilled) {
  Load("{merge:A}a|x|{merge:B}b");
  TGDIPPicture picture;
  picture.LoadFromBytes(testing::PngHeader(3, 3));
  // Each picture goes in as an element before its text, so field B moves from index 2 to 3 during
  // the merge and must still be found.
  Editor.Merge({{u"A", u"1", picture}, {u"B", u"2", picture}});
  EXPECT_EQ(Describe(Editor.Context().Content), "<pic:3x3>|1|x|<pic:3x3>|2");
}

TEST_F(MergeTest, EditsOfTheMergedDocumentAndASecondMergeDoNotLoseTheTemplate) {
  Load(Template);
  Editor.Merge({{u"Name", u"Ann", std::nullopt}});
  // UnMerge must drop this edit too: the second Merge may not take the edited document as a new
  // template.
  Editor.ElementAt(0)->Text = u"Hello ";
  Editor.Merge({{u"Town", u"Oslo", std::nullopt}});
  Editor.UnMerge();
  EXPECT_EQ(Describe(Editor.Context().Content), Template);
}

TEST_F(MergeTest, UnMergeBeforeAnyMergeDoesNothing) {
  Load("ab^");
  Editor.UnMerge();
  EXPECT_EQ(Show(), "ab^");
  EXPECT_EQ(Editor.Changes, 0);
}

// --- highlight marks ---

TEST_F(TEditingTest, HighlightMarksEveryMatchAndUnHighlightJoinsTheRunsAgain) {
  Load("one two One^");
  EXPECT_TRUE(Editor.Highlight(u"one", false));
  EXPECT_EQ(Describe(Editor.Context().Content), "{hl}one| two |{hl}One");
  EXPECT_FALSE(Editor.HasSelection());
  Editor.UnHighlight();
  EXPECT_EQ(Describe(Editor.Context().Content), "one two One");
  EXPECT_FALSE(Editor.Highlight(u"three", false));
  // With true the case must match, so just the last word is marked; with false both were.
  EXPECT_TRUE(Editor.Highlight(u"One", true));
  EXPECT_EQ(Describe(Editor.Context().Content), "one two |{hl}One");
}

}  // namespace
}  // namespace kest
