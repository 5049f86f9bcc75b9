// Painting what is not text on the 10-pixel box font: list labels and
// symbol bullets, rules, selected breaks, pictures, named pictures,
// owner-drawn graphics, the red cross and the handles of a selected picture.
#include <gtest/gtest.h>

#include "PaintFixture.h"

namespace kest::testing {
namespace {

// Paints small documents holding bullets, rules, breaks, pictures and graphics, and compares the
// canvas log with coordinates worked out by hand. A test loads its elements from a notation
// string, sets on them by index what the notation leaves out, then paints and keeps the log lines
// with one prefix. The expected strings carry position, colour and pen together, so a shift of one
// pixel fails. Positions and sizes kept on the elements are read only after the paint, because
// painting records them.
struct TBulletRow {
  const char* name;
  TBulletType type;
  std::vector<std::string> labels;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type; a failing row is then printed by its name.
void PrintTo(const TBulletRow& row, std::ostream* os) { *os << row.name; }

class PaintBulletRows : public PaintTest, public ::testing::WithParamInterface<TBulletRow> {};

// A two-item list indented by 30: item text starts at x = 32; a label 20
// wide hangs from x = 10 so that it ends 2 pixels left of the text, a
// symbol sits centred in a box one "W" (10) wide from x = 20.
TEST_P(PaintBulletRows, LabelHangsInTheIndent) {
  // The bars separate elements, so the two bullets are elements 1 and 4, with the item texts at 2
  // and 5 and the break at 3.
  Load("{indent:30}<start>|{indent:30}<bullet>|{indent:30}ab|{indent:30}\n|{indent:30}<bullet>|{indent:30}cd|<end>");
  for (int i : {1, 4}) {
    auto* bullet = static_cast<TBulletElement*>(At(i));
    bullet->Type = GetParam().type;
    // The index counts from zero: 0 is drawn as "1." or "a", 1 as "2." or "b".
    bullet->Index = i == 1 ? 0 : 1;
    bullet->Width = 20;
    // Set for every row, but only the custom row expects it in the output; the other types make
    // their own label or none.
    bullet->Bullet = u"-";
  }
  std::vector<std::string> labels = PaintOnly("TextOut");
  // The item texts are logged as TextOut too; dropping them by their quoted content leaves the
  // labels alone.
  std::erase_if(labels, [](const std::string& l) {
    return l.find("\"ab\"") != std::string::npos || l.find("\"cd\"") != std::string::npos;
  });
  EXPECT_EQ(labels, GetParam().labels);
}

const TBulletRow kBulletRows[] = {
    {"NumbersFromTheFormat", btNumber,
     {"TextOut 10,2 \"1.\" font=Tahoma/-10 color=#000000 brush=clear",
      "TextOut 10,12 \"2.\" font=Tahoma/-10 color=#000000 brush=clear"}},
    {"LettersCountFromA", btChar,
     {"TextOut 10,2 \"a\" font=Tahoma/-10 color=#000000 brush=clear",
      "TextOut 10,12 \"b\" font=Tahoma/-10 color=#000000 brush=clear"}},
    {"CustomLabel", btCustom,
     {"TextOut 10,2 \"-\" font=Tahoma/-10 color=#000000 brush=clear",
      "TextOut 10,12 \"-\" font=Tahoma/-10 color=#000000 brush=clear"}},
    {"SymbolsInTheSymbolFont", btStar,
     {"TextOut 20,2 \"\u2605\" font=DejaVu Sans/-10 color=#000000 brush=clear",
      "TextOut 20,12 \"\u2605\" font=DejaVu Sans/-10 color=#000000 brush=clear"}},
    {"NoneDrawsNothing", btNone, {}},
};

// The row name becomes part of the test name, so it must be unique and made of letters and digits,
// without spaces.
INSTANTIATE_TEST_SUITE_P(Rows, PaintBulletRows, ::testing::ValuesIn(kBulletRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintTest, EverySymbolBulletHasItsOwnGlyph) {
  std::vector<std::u16string> glyphs;
  for (TBulletType t : {btCircle, btSquare, btArrow, btTick, btStar})
    glyphs.push_back(TKestRichEditor::GetBulletChar(t));
  // std::unique drops only neighbouring duplicates, hence the sort; it returns the end exactly
  // when all the glyphs differ.
  std::sort(glyphs.begin(), glyphs.end());
  EXPECT_EQ(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
  EXPECT_TRUE(TKestRichEditor::GetBulletChar(btNumber).empty());
}

TEST_F(PaintTest, RuleRunsAcrossTheLineAtHalfItsHeight) {
  Load("ab|<line>|cd");
  static_cast<TLineElement*>(At(1))->Width = 3;
  // The line starts at y = 2 and is 10 high, so its middle is 2 + 5 = 7; the right end is 300 - 2
  // = 298.
  EXPECT_EQ(PaintOnly("Line"), (std::vector<std::string>{"Line 0,7-298,7 pen=#000000/3"}));
}

TEST_F(PaintTest, SelectedBreakPaintsABarWhereItStands) {
  Load("ab|\n|cd");
  Editor.Selection().SetFrom(At(0), 1);
  Editor.Selection().SetTo(At(2), 1);
  // "ab" ends at x = 2 + 20 = 22, and the bar reaches one pixel to each side of it. The coordinate
  // in the prefix keeps other rectangles out of the comparison.
  EXPECT_EQ(PaintOnly("Rectangle 21"), (std::vector<std::string>{"Rectangle 21,2,23,12 brush=#0000ff pen=#0000ff/1"}));
}

TEST_F(PaintTest, SelectionOfOnlyABreakPaintsNoBar) {
  Load("ab|\n|cd");
  Editor.Selection().SetFrom(At(1), 0);
  Editor.Selection().SetTo(At(1), 1);
  EXPECT_TRUE(PaintOnly("Rectangle 21").empty());
}

// A picture 20 x 10 after "ab": its box starts at x = 22 and stands on
// the baseline, 2 pixels (the descent) above the line's top; the picture
// margin takes 2 pixels off every side.
TEST_F(PaintTest, PictureStretchesOverItsBox) {
  Load("ab|<pic:20x10>");
  EXPECT_EQ(PaintOnly("StretchDraw"), (std::vector<std::string>{"StretchDraw 24,2,40,8 picture 20x10"}));
  // The image is 16 wide inside a 20-wide box, yet the element ends at 46, 24 past its start, so
  // what follows a picture starts 4 pixels after its box.
  EXPECT_EQ(At(1)->XY, (TPoint{22, 2}));
  EXPECT_EQ(At(1)->XYE, (TPoint{46, 12}));
}

TEST_F(PaintTest, SmallPictureStandsOnTheBaselineOfATallerLine) {
  Load("{size:15}ab|<pic:20x10>");
  // Line 20 high, descent 4: the baseline is at 2 + 16 = 18, the box 8..18.
  EXPECT_EQ(PaintOnly("StretchDraw"), (std::vector<std::string>{"StretchDraw 44,10,60,16 picture 20x10"}));
}

TEST_F(PaintTest, MissingOrUndecodablePicturesShowARedCross) {
  Load("ab|<pic>|<named>|<graphic>");
  auto* picture = static_cast<TPictureElement*>(At(1));
  picture->Picture.LoadFromBytes({1, 2, 3});  // nothing a decoder reads
  // The bytes carry no size that could be read, so the box is given by hand.
  picture->SetPictureWidth(20);
  picture->SetPictureHeight(10);
  auto* named = static_cast<TNamedPictureElement*>(At(2));
  named->Name = u"gone";
  named->Width = 20;
  named->Height = 10;
  auto* graphic = static_cast<TGraphicElement*>(At(3));
  graphic->Width = 20;
  graphic->Height = 10;
  // Each cross is two diagonals over the box less its margin. The boxes start at x = 22, 46 and
  // 66: the plain picture advances by 20 + 4, the named one by its bare width of 20.
  EXPECT_EQ(PaintOnly("Line"), (std::vector<std::string>{
                                   "Line 24,2-40,8 pen=#ff0000/1", "Line 40,2-24,8 pen=#ff0000/1",
                                   "Line 48,2-64,8 pen=#ff0000/1", "Line 64,2-48,8 pen=#ff0000/1",
                                   "Line 68,2-84,8 pen=#ff0000/1", "Line 84,2-68,8 pen=#ff0000/1"}));
}

TEST_F(PaintTest, NamedPictureComesFromItsContainerAtNaturalSize) {
  TGDIPPictureContainer container;
  TGDIPPicture smile;
  smile.LoadFromBytes(PngHeader(16, 8));
  container.Add(u"smile", smile);
  // The editor is given a pointer, so the container must live until the paint is done.
  Editor.PictureContainer = &container;
  Load("ab|<named>");
  static_cast<TNamedPictureElement*>(At(1))->Name = u"smile";
  EXPECT_EQ(PaintOnly("Draw"), (std::vector<std::string>{"Draw 24,2 picture 16x8"}));
  // The test never sets these; the paint fills them in from the picture found.
  EXPECT_EQ(static_cast<TNamedPictureElement*>(At(1))->Width, 16);
  EXPECT_EQ(static_cast<TNamedPictureElement*>(At(1))->Height, 8);
}

TEST_F(PaintTest, OwnerDrawnGraphicGetsItsBoxAndId) {
  Load("ab|<graphic>");
  auto* graphic = static_cast<TGraphicElement*>(At(1));
  graphic->Width = 20;
  graphic->Height = 10;
  graphic->ID = u"chart";
  std::vector<std::string> calls;
  Editor.OnDrawGraphic = [&](TCanvas&, const TRect& r, const std::u16string& id) {
    calls.push_back(std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
                    std::to_string(r.Bottom) + (id == u"chart" ? " chart" : " ?"));
  };
  // This call does the painting that fills calls, so it must come before the next check. With a
  // handler set, no cross is drawn.
  EXPECT_TRUE(PaintOnly("Line").empty());
  EXPECT_EQ(calls, (std::vector<std::string>{"24,2,40,8 chart"}));
}

TEST_F(PaintTest, SelectedPictureGetsFourHandles) {
  Load("ab|<pic:20x10>");
  Editor.SetSelected(At(1));
  Editor.GraphicSelection.Style = TGraphicSelectionStyle::gsCircle;
  // Each handle is 6 wide and centred on a corner of the drawn image (24,2 to 40,8), not of its
  // box: 24 - 3 = 21 to 27 across, 2 - 3 = -1 to 5 down.
  EXPECT_EQ(PaintOnly("Ellipse"), (std::vector<std::string>{"Ellipse 21,-1,27,5 brush=#ffffff pen=#808080/1",
                                                            "Ellipse 21,5,27,11 brush=#ffffff pen=#808080/1",
                                                            "Ellipse 37,-1,43,5 brush=#ffffff pen=#808080/1",
                                                            "Ellipse 37,5,43,11 brush=#ffffff pen=#808080/1"}));
}

}  // namespace
}  // namespace kest::testing
