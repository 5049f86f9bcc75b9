// The QPainter canvas: pixels it draws and what it measures.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>

#include "editor/platform/qt/QtCanvas.h"
#include "editor/platform/qt/QtConvert.h"

namespace kest {
namespace {

// Draws with TQtCanvas into small in-memory QImages and compares single pixels, whole images and
// text measurements with fixed values or with what Qt gives for the same font. The fixture starts
// its tests on a white 60x40 image. Drawing happens in an inner block, so the QPainter is
// destroyed and has finished painting before pixels are read. The measuring tests pass a null
// painter, since widths and metrics need only the font. The conversion test at the end covers the
// helpers that the text tests use to build Qt's side of the comparison.
class QtCanvasTest : public ::testing::Test {
 protected:
  QtCanvasTest() : Image(60, 40, QImage::Format_RGB32) { Image.fill(Qt::white); }
  // Drops the alpha byte, which Format_RGB32 reads back as 0xFF, so results compare directly with
  // 0xRRGGBB constants.
  QRgb At(int x, int y) const { return Image.pixel(x, y) & 0xFFFFFF; }
  QImage Image;
};

TEST_F(QtCanvasTest, ShapesFillAndOutlineHalfOpenRectangles) {
  {
    QPainter painter(&Image);
    TQtCanvas canvas(&painter, {0, 0, 60, 40});
    canvas.Brush = {clYellow, TBrushStyle::bsSolid};
    canvas.Pen = {clRed, 1, TPenStyle::psSolid};
    // Right and bottom are exclusive: the shape covers pixels 10 to 19 both ways, with the
    // one-pixel pen inside that area. So (19,19) is outline, (15,15) is brush and (20,20) stays
    // white.
    canvas.Rectangle({10, 10, 20, 20});
    canvas.Brush = {clBlue, TBrushStyle::bsSolid};
    canvas.FillRect({30, 5, 35, 8});
    // Only the style changes and the colour stays blue, so a fill that ignored the style would
    // show at (2,2).
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.FillRect({0, 0, 5, 5});  // a clear brush fills nothing
  }
  EXPECT_EQ(At(10, 10), 0xFF0000u);
  EXPECT_EQ(At(19, 19), 0xFF0000u);
  EXPECT_EQ(At(20, 20), 0xFFFFFFu);
  EXPECT_EQ(At(15, 15), 0xFFFF00u);
  EXPECT_EQ(At(30, 5), 0x0000FFu);
  EXPECT_EQ(At(34, 7), 0x0000FFu);
  EXPECT_EQ(At(35, 8), 0xFFFFFFu);
  EXPECT_EQ(At(2, 2), 0xFFFFFFu);
}

TEST_F(QtCanvasTest, TextOutFillsItsBoxWithTheBrushAndDrawsInTheFontColour) {
  int width = 0;
  int height = 0;
  {
    QPainter painter(&Image);
    TQtCanvas canvas(&painter, {0, 0, 60, 40});
    canvas.Font = TFont{u"DejaVu Sans", -20, {TFontStyle::fsBold}, DEFAULT_CHARSET, clBlack};
    canvas.Brush = {clLime, TBrushStyle::bsSolid};
    width = canvas.TextWidth(u"W");
    height = canvas.TextHeight(u"W");
    canvas.TextOut(2, 2, u"W");
  }
  EXPECT_EQ(At(2, 2), 0x00FF00u) << "background of the text box";
  // The box covers x from 2 to 2 + width - 1; looking at 2 + width + 1 leaves one pixel of slack.
  EXPECT_EQ(At(2 + width + 1, 2), 0xFFFFFFu) << "nothing right of the box";
  // qGray weighs lime as 255 * 16 / 32 = 127, so the limit of 64 counts glyph pixels and leaves
  // the background out.
  int dark = 0;
  for (int y = 2; y < 2 + height; ++y)
    for (int x = 2; x < 2 + width; ++x) dark += qGray(Image.pixel(x, y)) < 64;
  EXPECT_GT(dark, 20) << "the glyph is drawn";
}

TEST(QtCanvasText, DrawsTheSamePixelsAsQtOwnTextOnTheBaselineAgainAndAgain) {
  // The canvas draws words it shaped once; they must land where Qt's own
  // drawText puts them, the second time as the first.
  const TFont font{u"DejaVu Sans", -13, {TFontStyle::fsItalic}, DEFAULT_CHARSET, clBlack};
  const QString word = QStringLiteral("Wavy g\u00E9ometry");
  QImage expected(160, 30, QImage::Format_RGB32);
  expected.fill(Qt::white);
  {
    QPainter painter(&expected);
    const QFont qfont = ToQFont(font);
    painter.setFont(qfont);
    painter.setPen(Qt::black);
    // drawText takes the baseline while TextOut takes the top of the text, hence the ascent added
    // to the same y of 4.
    painter.drawText(QPointF(3, 4 + QFontMetricsF(qfont).ascent()), word);
  }
  for (int pass = 0; pass < 2; ++pass) {
    QImage drawn(160, 30, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
      QPainter painter(&drawn);
      TQtCanvas canvas(&painter, {0, 0, 160, 30});
      canvas.Font = font;
      // The expected image holds glyphs on white only, so TextOut must not fill its box here.
      canvas.Brush.Style = TBrushStyle::bsClear;
      canvas.TextOut(3, 4, u"Wavy g\u00E9ometry");
    }
    EXPECT_EQ(drawn, expected) << "pass " << pass;
  }
}

TEST(QtCanvasMeasuring, PrefixExtentsEndAtTheTextWidthAndMetricsAddUp) {
  TQtCanvas canvas(nullptr, {0, 0, 10, 10});
  canvas.Font = TFont{u"DejaVu Sans", -15, {}, DEFAULT_CHARSET, clBlack};
  const auto extents = canvas.GetTextExtentExPoint(u"Hello world");
  // One extent per character, the space included; entry i is the width of the first i + 1
  // characters.
  ASSERT_EQ(extents.size(), 11u);
  EXPECT_TRUE(std::is_sorted(extents.begin(), extents.end()));
  EXPECT_EQ(extents.back(), canvas.TextWidth(u"Hello world"));
  const TTextMetric m = canvas.GetTextMetrics();
  EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent);
  EXPECT_GE(m.tmHeight, 15);
  // The font is edited in place, not assigned, so the canvas has to notice the change at the next
  // measurement. extents still holds the regular widths.
  canvas.Font.Style = {TFontStyle::fsBold};
  EXPECT_GT(canvas.TextWidth(u"Hello world"), extents.back()) << "the font cache follows style changes";
  canvas.TextOut(0, 0, u"no painter: nothing happens");
}

// Widths and metrics come from a cache shared by every canvas; each must
// still be what Qt measures for exactly that font, whatever was asked before.
TEST(QtCanvasMeasuring, CachedMeasuresMatchQtForEveryFontAskedInTurn) {
  const std::u16string text = u"Measured wording";
  const TFont fonts[] = {
      {u"DejaVu Sans", -15, {}, DEFAULT_CHARSET, clBlack},
      {u"DejaVu Sans", -15, {TFontStyle::fsBold}, DEFAULT_CHARSET, clRed},
      {u"DejaVu Sans", -15, {TFontStyle::fsItalic}, DEFAULT_CHARSET, clBlack},
      {u"DejaVu Sans", -21, {}, DEFAULT_CHARSET, clBlack},
      {u"DejaVu Serif", -15, {}, DEFAULT_CHARSET, clBlack},
      {u"DejaVu Sans", 0, {}, DEFAULT_CHARSET, clBlack},
  };
  TQtCanvas first(nullptr, {0, 0, 10, 10});
  TQtCanvas second(nullptr, {0, 0, 10, 10});
  for (int round = 0; round < 2; ++round) {
    for (const TFont& font : fonts) {
      // Round 0 measures through one canvas and round 1 repeats the same fonts through another, so
      // the second may be answered from entries the first one made.
      TQtCanvas& canvas = round == 0 ? first : second;
      canvas.Font = font;
      const QFontMetricsF qt(ToQFont(font));
      SCOPED_TRACE(testing::Message() << "round " << round << ", height " << font.Height);
      EXPECT_EQ(canvas.TextWidth(text), std::lround(qt.horizontalAdvance(ToQString(text))));
      // Ascent and descent are rounded separately and the height is their sum: 13.4 and 3.4 would
      // give 13 + 3 = 16, not 17.
      EXPECT_EQ(canvas.GetTextMetrics().tmAscent, std::lround(qt.ascent()));
      EXPECT_EQ(canvas.GetTextMetrics().tmDescent, std::lround(qt.descent()));
    }
  }
}

TEST(QtConvert, ColoursAndFonts) {
  EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
  EXPECT_EQ(ToQColor(clBtnFace), QColor(240, 240, 240));
  EXPECT_EQ(ToQColor(clNone).alpha(), 0);
  const QFont f = ToQFont(TFont{u"Segoe UI", -15, {TFontStyle::fsItalic, TFontStyle::fsUnderline}, 0, clBlack});
  EXPECT_EQ(f.pixelSize(), 15);
  EXPECT_TRUE(f.italic());
  EXPECT_TRUE(f.underline());
  EXPECT_FALSE(f.bold());
  EXPECT_EQ(ToQFont(TFont{}).pixelSize(), 11);
  // The emoji is a surrogate pair in UTF-16, so the round trip must keep three code units.
  EXPECT_EQ(FromQString(ToQString(u"a\U0001F600")), u"a\U0001F600");
}

}  // namespace
}  // namespace kest
