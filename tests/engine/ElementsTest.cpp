// The element classes: creation values, text lengths, packed indents,
// streamed colours, copying, comparing, sizes and picture fitting; tab stops,
// page margin and the state record.
#include <gtest/gtest.h>

#include "editor/engine/Elements.h"
#include "editor/engine/MemoState.h"
#include "editor/engine/PageMargin.h"
#include "editor/engine/TabPositions.h"
#include "support/EngineDocument.h"

namespace kest {
namespace {

using testing::ParseElement;
using testing::PngHeader;

TEST(ElementTest, CreationValuesFollowTheClass) {
  TTextElement text;
  EXPECT_EQ(text.CN(), u"TTextElement");
  EXPECT_EQ(text.Style().Color, clNone);
  EXPECT_EQ(text.Style().TextColor, clBlack);
  EXPECT_EQ(text.Style().Alignment, taLeftJustify);
  EXPECT_FALSE(text.Style().WriteAccess);

  TLineElement rule;
  EXPECT_EQ(rule.CN(), u"TLineElement");
  EXPECT_EQ(rule.Style().Color, clBlack);
  EXPECT_EQ(rule.Width, 1);
  EXPECT_EQ(rule.PenStyle, TPenStyle::psSolid);
  EXPECT_TRUE(IsLineBreak(&rule)) << "a rule also ends a paragraph";

  TBulletElement bullet;
  EXPECT_EQ(bullet.BulletFormat, u"%d.");
  EXPECT_EQ(bullet.Width, 12);
  EXPECT_EQ(bullet.Spacing, 0);
  EXPECT_EQ(bullet.Type, btCircle);
  EXPECT_EQ(bullet.Index, 0);

  TPictureElement picture;
  EXPECT_TRUE(picture.Picture.Empty());
  EXPECT_EQ(TEmoticonPictureElement().CN(), u"TEmoticonPictureElement");
}

// Index counts from zero and the label from one, so Index 2 prints as "3.". The format follows
// printf rules, with %% giving a single percent sign. Only btNumber uses Index and BulletFormat
// here; btCustom shows the Bullet text instead.
TEST(ElementTest, BulletLabelsFollowTheType) {
  TBulletElement bullet;
  bullet.Type = btNumber;
  bullet.Index = 2;
  EXPECT_EQ(bullet.LabelText(), u"3.");
  bullet.BulletFormat = u"(%d) 100%%";
  EXPECT_EQ(bullet.LabelText(), u"(3) 100%");
  bullet.Type = btChar;
  EXPECT_EQ(bullet.LabelText(), u"c");
  bullet.Type = btCustom;
  bullet.Bullet = u"->";
  EXPECT_EQ(bullet.LabelText(), u"->");
  bullet.Type = btNone;
  EXPECT_EQ(bullet.LabelText(), u"");
}

// One element written in the test notation, with two measures that need not agree: textLength
// counts the UTF-16 units of the display text, while indexAtEnd is the index of the position
// behind the element's content.
struct TLengthCase {
  const char* name;
  const char* notation;
  std::u16string displayText;
  int textLength;
  int indexAtEnd;
};

class ElementLengthTest : public ::testing::TestWithParam<TLengthCase> {};

TEST_P(ElementLengthTest, DisplayTextLengthAndIndexAtEnd) {
  const auto element = ParseElement(GetParam().notation);
  EXPECT_EQ(element->DisplayText(), GetParam().displayText);
  EXPECT_EQ(element->TextLength(), GetParam().textLength);
  EXPECT_EQ(element->IndexAtEnd(), GetParam().indexAtEnd);
}

// A merge field shows its three letters between two guillemets, so its length is 5, but its end
// index stays 3. Elements that are not text have length 0 and end index 1, which leaves them two
// positions: 0 before and 1 after. An emoji outside the basic plane takes a surrogate pair, so "a"
// plus one emoji counts 3.
INSTANTIATE_TEST_SUITE_P(
    Elements, ElementLengthTest,
    ::testing::Values(TLengthCase{"Text", "abc", u"abc", 3, 3},
                      TLengthCase{"MergeFieldCountsItsGuillemets", "{merge:Name}abc", u"\u00ABabc\u00BB", 5, 3},
                      TLengthCase{"SurrogatePairCountsTwoUnits", "a\xF0\x9F\x98\x80", u"a\U0001F600", 3, 3},
                      TLengthCase{"LineBreak", "\n", u"", 0, 1}, TLengthCase{"Rule", "<line>", u"", 0, 1},
                      TLengthCase{"Picture", "<pic:10x10>", u"", 0, 1}, TLengthCase{"Bullet", "<bullet>", u"", 0, 1},
                      TLengthCase{"Tab", "<tab>", u"", 0, 1}, TLengthCase{"ListStart", "<start>", u"", 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElementTest, IndentHalvesAreWrittenIndependently) {
  TTextElement e;
  // The right indent is the high half of Style().Indent and the left indent the low half: 30 *
  // 65536 + 10 = 1966090. Writing the right one first shows that the later write to the low half
  // leaves the high half alone.
  e.SetRightIndent(30);
  e.SetLeftIndent(10);
  EXPECT_EQ(e.RightIndent(), 30);
  EXPECT_EQ(e.LeftIndent(), 10);
  EXPECT_EQ(e.Style().Indent, 30 * 65536 + 10);
  // Both halves are unsigned 16-bit values.
  e.SetRightIndent(0xFFFF);
  // The value has a bit above the low half. It must not carry into the right indent, which is
  // already at its maximum.
  e.SetLeftIndent(0x1FFFF);
  EXPECT_EQ(e.RightIndent(), 0xFFFF);
  EXPECT_EQ(e.LeftIndent(), 0xFFFF);
}

TEST(ElementTest, StreamedColoursExchangeRedAndBlue) {
  TTextElement e;
  EXPECT_EQ(e.ColorC(), 0xFFFFFFu) << "no colour reads as white";
  e.SetColorC(0x0000FF);
  EXPECT_EQ(e.Style().Color, 0xFF0000u);
  EXPECT_EQ(e.ColorC(), 0x0000FFu);
  // Reading and writing are not mirror images for the background: no colour reads as white, but it
  // is zero that is written to get no colour.
  e.SetColorC(0);
  EXPECT_EQ(e.Style().Color, clNone);
  e.EditStyle()->TextColor = clHighlight;  // a system colour is resolved first
  EXPECT_EQ(e.TextColorC(), SwapRedBlue(ColorToRGB(clHighlight)));
  e.EditStyle()->TextColor = clWindowText;  // but the default text colour stays the default
  EXPECT_EQ(e.TextColorC(), clWindowText);
  // Zero means black for the text colour, unlike for the background, where it means none.
  e.SetTextColorC(0);
  EXPECT_EQ(e.Style().TextColor, clBlack);
  e.SetTextColorC(clWindowText);
  EXPECT_EQ(e.Style().TextColor, clWindowText);
  EXPECT_EQ(SwapRedBlue(0xAB123456u), 0x563412u) << "the top byte is cleared";
}

TEST(ElementTest, FontSizeReadsEightWhenTheFontHasNone) {
  TTextElement e;
  EXPECT_EQ(e.FontSize(), 8);
  e.SetFontSize(12);
  EXPECT_EQ(e.FontSize(), 12);
  e.SetFontName(u"Arial");
  EXPECT_EQ(e.Style().Font.Name, u"Arial");
}

// Clone() passes on the class and nothing else checked here: the source is a bold link with text,
// yet the clone has no text and a default font. Content and attributes are copied by Assign().
TEST(ElementTest, CloneMakesAFreshElementOfTheSameClass) {
  const auto source = ParseElement("{b}{url:x}abc");
  const auto clone = source->Clone();
  EXPECT_EQ(clone->CN(), u"TTextElement");
  EXPECT_TRUE(clone->Text.empty());
  EXPECT_EQ(clone->Style().Font, TFont{});
  // One notation per element class. A class whose Clone() made an element of its base class would
  // show up here by a different CN().
  for (const char* notation : {"\n", "<line>", "<tab>", "<persist>", "<pic>", "<named>", "<emoticon>", "<graphic>",
                               "<bullet>", "<start>", "<end>", "<table>", "<base>"}) {
    const auto e = ParseElement(notation);
    EXPECT_EQ(e->Clone()->CN(), e->CN());
  }
}

TEST(ElementTest, TextAssignCopiesAttributesAndResolvesSystemColours) {
  auto source = ParseElement("{i}{err}{indent:7}{url:http://x}abc");
  source->EditStyle()->Color = clWindow;
  auto& text = dynamic_cast<TTextElement&>(*source);
  text.StyleTag = 2;
  text.Line = true;
  TTextElement copy;
  copy.Assign(*source);
  // StyleTag 2 appears as {lower} and Line as {rule} in the notation. The background, given as the
  // system colour clWindow, is stored resolved: 16777215 is 0xFFFFFF.
  EXPECT_EQ(testing::Describe(copy), "{i}{err}{indent:7}{color:16777215}{url:http://x}{lower}{rule}abc");
  EXPECT_EQ(copy.Style().Color, ColorToRGB(clWindow));
  EXPECT_EQ(copy.Style().TextColor, clBlack);
  source->EditStyle()->TextColor = clWindowText;
  copy.Assign(*source);
  EXPECT_EQ(copy.Style().TextColor, clWindowText) << "the default text colour stays the default";
  EXPECT_EQ(copy.StyleTag, 2);
  EXPECT_TRUE(copy.Line);
  EXPECT_EQ(copy.CN(), u"TTextElement");
}

// What Assign() accepts depends on the receiving class. A text element ignores a picture, whereas
// a tab, which uses the base behaviour, takes the alignment of a text element.
TEST(ElementTest, AssignFromAnIncompatibleClassDoesNothing) {
  TTextElement text;
  text.Text = u"keep";
  text.Assign(*ParseElement("<pic:10x10>"));
  EXPECT_EQ(text.Text, u"keep");
  // The base class accepts any element.
  TTabElement tab;
  tab.Assign(*ParseElement("{center}x"));
  EXPECT_EQ(tab.Style().Alignment, taCenter);
}

// The source is a named picture and the copy an emoticon, so the assignment also works between
// these two classes. Alignment and colour stay at the copy's creation values although the source
// has others.
TEST(ElementTest, NamedPictureAssignCopiesOnlyNameAndSize) {
  TNamedPictureElement source;
  source.Name = u"smile";
  source.Width = 16;
  source.Height = 18;
  source.ChangeStyle([&](TElementStyle& style) {
    style.Alignment = taCenter;
    style.Color = clRed;
  });
  TEmoticonPictureElement copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Name, u"smile");
  EXPECT_EQ(copy.Size(), (TSize{16, 18}));
  EXPECT_EQ(copy.Style().Alignment, taLeftJustify);
  EXPECT_EQ(copy.Style().Color, clNone);
}

TEST(ElementTest, PictureAssignTurnsTheNaturalSizeIntoAnExplicitOne) {
  TPictureElement source;
  source.Picture.LoadFromBytes(PngHeader(100, 50));
  TPictureElement copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Picture, source.Picture);
  // The copy's picture is cleared so that no natural size is left to fall back on. A width of 100
  // can then only come from the size stored by Assign().
  copy.Picture.Clear();
  EXPECT_EQ(copy.PictureWidth(), 100) << "the size was copied as a stored size";
  EXPECT_EQ(copy.PictureHeight(), 50);
}

// Type, index and format travel with the bullet. The 30 set on the source does not: the copy keeps
// 12, the width a bullet is created with.
TEST(ElementTest, BulletAssignLeavesTheMeasuredWidth) {
  TBulletElement source;
  source.Type = btNumber;
  source.Index = 4;
  source.Width = 30;
  source.BulletFormat = u"%d)";
  TBulletElement copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Type, btNumber);
  EXPECT_EQ(copy.Index, 4);
  EXPECT_EQ(copy.BulletFormat, u"%d)");
  EXPECT_EQ(copy.Width, 12);
}

TEST(ElementTest, RuleAndListStartAssignTheirOwnFields) {
  TLineElement rule;
  rule.Width = 3;
  rule.PenStyle = TPenStyle::psDot;
  rule.EditStyle()->Color = clRed;
  TLineElement ruleCopy;
  ruleCopy.Assign(rule);
  EXPECT_EQ(ruleCopy.Width, 3);
  EXPECT_EQ(ruleCopy.PenStyle, TPenStyle::psDot);
  EXPECT_EQ(ruleCopy.Style().Color, clRed);
  TBulletStart start;
  start.StartIndent = 40;
  TBulletStart startCopy;
  startCopy.Assign(start);
  EXPECT_EQ(startCopy.StartIndent, 40);
}

// Two elements in the test notation and whether Equal() must treat them as alike.
struct TEqualCase {
  const char* name;
  const char* left;
  const char* right;
  bool equal;
};

class ElementEqualTest : public ::testing::TestWithParam<TEqualCase> {};

// The comparison is made in both directions, since Equal() must give the same answer whichever
// element it is called on.
TEST_P(ElementEqualTest, ComparesAttributesNeverText) {
  const auto a = ParseElement(GetParam().left);
  const auto b = ParseElement(GetParam().right);
  EXPECT_EQ(a->Equal(*b), GetParam().equal);
  EXPECT_EQ(b->Equal(*a), GetParam().equal);
}

// Each text row changes a single attribute, so a failing row names the attribute that is not
// compared. For elements other than text the font and the indent do not count, though both count
// for text.
INSTANTIATE_TEST_SUITE_P(
    Elements, ElementEqualTest,
    ::testing::Values(TEqualCase{"TextDiffers", "abc", "xyz", true},
                      TEqualCase{"TextColourDiffers", "a", "{textcolor:255}a", false},
                      TEqualCase{"BackgroundDiffers", "a", "{color:255}a", false},
                      TEqualCase{"BoldDiffers", "a", "{b}a", false}, TEqualCase{"SizeDiffers", "a", "{size:12}a", false},
                      TEqualCase{"FaceDiffers", "a", "{font:Arial}a", false},
                      TEqualCase{"LinkDiffers", "a", "{url:x}a", false},
                      TEqualCase{"MergeFieldDiffers", "a", "{merge:x}a", false},
                      TEqualCase{"AlignmentDiffers", "a", "{center}a", false},
                      TEqualCase{"ErrorMarkDiffers", "a", "{err}a", false},
                      TEqualCase{"HighlightDiffers", "a", "{hl}a", false},
                      TEqualCase{"IndentDiffers", "a", "{indent:4}a", false},
                      TEqualCase{"BaselineDiffers", "a", "{sup}a", false},
                      TEqualCase{"ClassDiffers", "\n", "<line>", false},
                      TEqualCase{"NonTextIgnoresFont", "{b}\n", "\n", true},
                      TEqualCase{"NonTextComparesIndentNot", "{indent:3}<tab>", "<tab>", true}),
    [](const auto& info) { return std::string(info.param.name); });

// This is the colour inside the font record. The text colour of the style is a separate field, and
// that one is compared, as the TextColourDiffers row shows.
TEST(ElementTest, FontColourIsNotCompared) {
  auto a = ParseElement("a");
  auto b = ParseElement("a");
  b->EditStyle()->Font.Color = clRed;
  EXPECT_TRUE(a->Equal(*b));
}

// A picture takes 4 more in width than it is drawn with: 100 gives 104 and a stored 20 gives 24.
// The height has no such addition. A stored size replaces the natural 100 x 50 in both measures,
// and an empty picture gets no extra width.
TEST(ElementTest, SizesPerClass) {
  TPictureElement picture;
  EXPECT_EQ(picture.Size(), (TSize{0, 0})) << "empty picture";
  picture.Picture.LoadFromBytes(PngHeader(100, 50));
  EXPECT_EQ(picture.Size(), (TSize{104, 50}));
  EXPECT_EQ(picture.DrawSize(), (TSize{100, 50}));
  picture.SetPictureWidth(20);
  picture.SetPictureHeight(10);
  EXPECT_EQ(picture.Size(), (TSize{24, 10}));
  EXPECT_EQ(picture.DrawSize(), (TSize{20, 10}));

  TTabElement tab;
  tab.Width = 30;
  tab.TH = 14;
  EXPECT_EQ(tab.Size(), (TSize{30, 14}));
  TGraphicElement graphic;
  graphic.Width = 5;
  graphic.Height = 6;
  EXPECT_EQ(graphic.DrawSize(), (TSize{5, 6}));
  EXPECT_EQ(TBulletElement().Size(), (TSize{12, 0}));
  EXPECT_EQ(TTextElement().Size(), (TSize{0, 0})) << "text is measured by layout";
}

struct TFitCase {
  const char* name;
  int pictureWidth, pictureHeight, pageWidth, pageHeight;
  TSize stored;  // (0, 0) = natural size
};

class FitToPageTest : public ::testing::TestWithParam<TFitCase> {};

// A stored size of 5 x 5 is set beforehand, so that a fit which merely left the old size in place
// would fail. The fit is worked out from the natural size, and a picture that already fits goes
// back to it.
TEST_P(FitToPageTest, ShrinksToEightyPercentOfTheLimitingSide) {
  const TFitCase& c = GetParam();
  TPictureElement picture;
  picture.Picture.LoadFromBytes(PngHeader(c.pictureWidth, c.pictureHeight));
  picture.SetPictureWidth(5);
  picture.SetPictureHeight(5);
  picture.FitToPage(c.pageWidth, c.pageHeight);
  const TSize expected = c.stored == TSize{} ? TSize{c.pictureWidth, c.pictureHeight} : c.stored;
  EXPECT_EQ(picture.DrawSize(), expected);
}

// TooWide: the width becomes 0.8 x 400 = 320 and the height follows in proportion, 320 x 500 /
// 1000 = 160. TooHigh: the height becomes 0.8 x 300 = 240 and the width 240 x 200 / 600 = 80. A
// picture exactly as large as the page is not shrunk.
INSTANTIATE_TEST_SUITE_P(
    Pictures, FitToPageTest,
    ::testing::Values(TFitCase{"TooWide", 1000, 500, 400, 300, {320, 160}},
                      TFitCase{"TooHigh", 200, 600, 400, 300, {80, 240}},
                      TFitCase{"Fits", 300, 200, 400, 300, {}}, TFitCase{"ExactlyFits", 400, 300, 400, 300, {}},
                      // 0.8 x 5 = 4 and 0.8 x 3 x 5/7 = 1.714... round to 4 and 2.
                      TFitCase{"RoundsToNearest", 7, 3, 5, 100, {4, 2}},
                      // Halves go to even: 22 x 0.8 x 15/16 = 16.5 gives 16.
                      TFitCase{"HeightLimitsAndHalvesGoToEven", 22, 16, 100, 15, {16, 12}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no natural size there is no proportion to keep, so the fit must get by without dividing by
// it. This holds for an empty picture on an empty page and for bytes that give no picture size.
TEST(FitToPageTest, APictureWithoutNaturalSizeKeepsItsNaturalSize) {
  TPictureElement picture;
  picture.FitToPage(0, 0);
  EXPECT_EQ(picture.DrawSize(), (TSize{0, 0}));
  picture.Picture.LoadFromBytes({'x'});
  picture.FitToPage(10, 10);
  EXPECT_EQ(picture.PictureWidth(), 0);
}

// --- tab stops ---

TEST(TabPositionsTest, TextFormKeepsPositiveIntegersInOrder) {
  // Words, zero and negative numbers are dropped without spoiling their neighbours. Blanks, commas
  // and quotes all separate or enclose entries, the order given is kept unsorted, and 48 may
  // appear twice. A number too large for an int is dropped, not cut down to the maximum.
  TTabPositions tabs;
  tabs.SetAsText(u"10,x,0,-5,30");
  EXPECT_EQ(tabs.AsText(), u"10,30");
  tabs.SetAsText(u"  96 48,\"24\" 48,,+7");
  EXPECT_EQ(tabs.AsText(), u"96,48,24,48,7");
  tabs.SetAsText(u"99999999999,12");
  EXPECT_EQ(tabs.AsText(), u"12");
  tabs.SetAsText(u"");
  EXPECT_EQ(tabs.Count(), 0);
  EXPECT_EQ(tabs.AsText(), u"");
}

TEST(TabPositionsTest, ChangesNotifyOutsideUpdateBrackets) {
  TTabPositions tabs;
  int notified = 0;
  tabs.OnChange = [&] { ++notified; };
  TTabPosition& first = tabs.Add(24);
  EXPECT_EQ(notified, 2) << "added, then its indent changed";
  first.SetIndent(24);
  EXPECT_EQ(notified, 2) << "the same value is no change";
  // Insert() returns the new stop, so its indent can be set at once. The stops stand in the order
  // of their places, with the inserted one first.
  tabs.Insert(0).SetIndent(10);
  EXPECT_EQ(tabs.AsText(), u"10,24");
  notified = 0;
  tabs.SetAsText(u"1,2,3");
  EXPECT_EQ(notified, 1) << "the text form changes the collection in one bracket";
  // The replacement belongs to no collection. SetItems() gives the stop at place 1 its indent and
  // leaves the other two as they were.
  TTabPosition replacement(nullptr);
  replacement.SetIndent(9);
  tabs.SetItems(1, replacement);
  EXPECT_EQ(tabs.AsText(), u"1,9,3");
}

// --- page margin ---

TEST(PageMarginTest, SettersRefuseNegativeMarginsWhereTheyMust) {
  // Three of the six setter calls are accepted, SetLeft(20), SetHorizontal(-5) and SetRight(7),
  // and just these notify. Only the horizontal margin may be negative. After SetLeft(20)
  // Horizontal() reads 20 as well, while the later SetHorizontal(-5) leaves Left() at 20.
  // RightIndent() is horizontal plus right minus left: -5 + 7 - 20 = -18.
  TPageMargin margin;
  int notified = 0;
  margin.OnChange = [&] { ++notified; };
  EXPECT_EQ(margin.Color(), clGray);
  margin.SetLeft(-1);
  EXPECT_EQ(margin.Left(), 0);
  margin.SetLeft(20);
  EXPECT_EQ(margin.Horizontal(), 20);
  margin.SetHorizontal(-5);
  EXPECT_EQ(margin.Horizontal(), -5);
  margin.SetRight(-3);
  margin.SetVertical(-3);
  EXPECT_EQ(margin.Right(), 0);
  EXPECT_EQ(margin.Vertical(), 0);
  margin.SetRight(7);
  EXPECT_EQ(margin.RightIndent(), -5 + 7 - 20);
  EXPECT_EQ(notified, 3);
  TPageMargin copy;
  copy.Assign(margin);
  EXPECT_EQ(copy.Left(), 20);
  EXPECT_EQ(copy.Horizontal(), -5);
}

// The state record swaps the bytes as the elements do: 0x112233 is stored as 0x332211. No colour
// again reads as white, and a font without a size reads as 8.
TEST(MemoStateTest, ColoursAreStreamedWithRedAndBlueExchanged) {
  TMemoState state;
  state.SetColorC(0x112233);
  EXPECT_EQ(state.Color, 0x332211u);
  EXPECT_EQ(state.ColorC(), 0x112233u);
  state.Color = clNone;
  EXPECT_EQ(state.ColorC(), 0xFFFFFFu);
  state.SetTextColorC(0);
  EXPECT_EQ(state.TextColor, 0u);
  EXPECT_EQ(state.FontSize(), 8);
  EXPECT_EQ(state.Producer, pVCL);
}

}  // namespace
}  // namespace kest
