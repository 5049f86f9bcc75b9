// The editor painted by the real Qt widget into an image: pixel facts for
// highlight, selection, links, the spelling zigzag and pictures (PNG, SVG
// and one that does not decode).
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <functional>

#include "editor/control/qt/KestRichEditorWidget.h"
#include "support/EncodedImages.h"

namespace kest {
namespace {

using test::PngBytes;

std::vector<uint8_t> SvgBytes() {
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
      "<rect width='20' height='10' fill='#00ff00'/></svg>";
  return {svg.begin(), svg.end()};
}

class EditorPaintingTest : public ::testing::Test {
 protected:
  EditorPaintingTest() {
    Widget.resize(400, 200);
    Editor().SetBorderStyle(TBorderStyle::bsNone);
  }
  TKestRichEditor& Editor() { return Widget.Editor(); }

  template <class T>
  T* Add(std::unique_ptr<T> element) {
    T* raw = element.get();
    raw->ChangeStyle([&](TElementStyle& style) {
      style.Font.Name = u"DejaVu Sans";
      style.Font.SetSize(12);
    });
    Editor().Context().Content.push_back(std::move(element));
    return raw;
  }
  TTextElement* AddText(const std::u16string& text) {
    auto run = std::make_unique<TTextElement>();
    run->Text = text;
    return Add(std::move(run));
  }
  TPictureElement* AddPicture(std::vector<uint8_t> bytes, int w, int h) {
    auto picture = std::make_unique<TPictureElement>();
    picture->Picture.LoadFromBytes(std::move(bytes));
    picture->SetPictureWidth(w);
    picture->SetPictureHeight(h);
    return Add(std::move(picture));
  }

  // Pixels of the region matching a test; the region is cut to the image.
  int Count(const QRect& region, const std::function<bool(QRgb)>& test) const {
    int n = 0;
    const QRect r = region.intersected(Shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += test(Shot.pixel(x, y)) ? 1 : 0;
    return n;
  }
  // The element's recorded line piece: from XY to XYE on its line.
  static QRect Piece(const TREElement* e) {
    return QRect(QPoint(e->XY.X, e->XY.Y), QPoint(e->XYE.X - 1, e->XYE.Y - 1));
  }
  // A picture's box stands on its line's baseline.
  static QRect PictureArea(const TREElement* e) { return QRect(e->XY.X, e->XY.Y, e->XYE.X - e->XY.X, e->LH); }

  void Paint() { Shot = Widget.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  TKestRichEditorWidget Widget;
  QImage Shot;
};

bool Exactly(QRgb p, int r, int g, int b) { return qRed(p) == r && qGreen(p) == g && qBlue(p) == b; }

TEST_F(EditorPaintingTest, StyledRunsAndPicturesShowTheirColours) {
  TTextElement* marked = AddText(u"hello ");
  marked->EditStyle()->Highlight = true;
  TTextElement* link = AddText(u"link ");
  link->EditStyle()->URL = u"https://example.org";
  TTextElement* wrong = AddText(u"wrong ");
  wrong->Error = true;
  TPictureElement* png = AddPicture(PngBytes(20, 10, Qt::red), 20, 10);
  TPictureElement* svg = AddPicture(SvgBytes(), 20, 10);
  TPictureElement* broken = AddPicture({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, 20, 10);
  Add(std::make_unique<TLineBreakElement>());
  TTextElement* chosen = AddText(u"selected");
  Editor().Selection().SetFrom(chosen, 0);
  Editor().Selection().SetTo(chosen, 8);
  Paint();
  // Kept in the working directory (the build tree) for a person to look at.
  Shot.save("editor-painting.png");

  auto yellow = [](QRgb p) { return Exactly(p, 255, 255, 0); };
  auto blue = [](QRgb p) { return Exactly(p, 0, 0, 255); };
  auto red = [](QRgb p) { return Exactly(p, 255, 0, 0); };
  auto green = [](QRgb p) { return Exactly(p, 0, 255, 0); };
  auto bluish = [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100; };

  const QRect markedPiece = Piece(marked);
  ASSERT_GT(markedPiece.width(), 20);
  EXPECT_GT(Count(markedPiece, yellow), markedPiece.width() * markedPiece.height() / 3);
  const QRect chosenPiece = Piece(chosen);
  EXPECT_GT(Count(chosenPiece, blue), chosenPiece.width() * chosenPiece.height() / 3);
  // The link is blue text, underlined, on no background.
  EXPECT_GT(Count(Piece(link), bluish), Piece(link).width());
  EXPECT_EQ(Count(Piece(link), yellow), 0);
  // The zigzag runs along the bottom of the misspelt word.
  EXPECT_GT(Count(Piece(wrong).adjusted(0, 0, 0, 3), red), 10);
  // Pictures fill their box less the 2-pixel picture margin: 16 x 6.
  EXPECT_GE(Count(PictureArea(png), red), 80);
  EXPECT_LE(Count(PictureArea(png), red), 200);
  EXPECT_GE(Count(PictureArea(svg), green), 80);
  // Bytes that decode to nothing show the red cross, nothing else.
  EXPECT_GT(Count(PictureArea(broken), red), 10);
  EXPECT_LT(Count(PictureArea(broken), red), 40);
  // Page background elsewhere.
  EXPECT_TRUE(Exactly(Shot.pixel(390, 190), 255, 255, 255));
}

TEST_F(EditorPaintingTest, MarginBandsCoverThePageEdges) {
  Editor().PageMargin().SetHorizontal(6);
  Editor().PageMargin().SetVertical(4);
  AddText(u"text");
  Paint();
  EXPECT_TRUE(Exactly(Shot.pixel(2, 100), 128, 128, 128));
  EXPECT_TRUE(Exactly(Shot.pixel(200, 1), 128, 128, 128));
  EXPECT_TRUE(Exactly(Shot.pixel(397, 100), 128, 128, 128));
  EXPECT_TRUE(Exactly(Shot.pixel(200, 150), 255, 255, 255));
}

}  // namespace
}  // namespace kest
