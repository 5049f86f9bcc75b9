// What the public widget paints: the palette's colours, the widget's font
// for new text, and text drawn at device pixels on a high-density screen.
#include <QImage>
#include <QPixmap>

#include <functional>

#include "ApiFixture.h"

namespace kest::test {
namespace {

class PaintTest : public ApiFixture {
 protected:
  QImage Shot() { return Edit.grab().toImage().convertToFormat(QImage::Format_RGB32); }
  static int Count(const QImage& image, const std::function<bool(QColor)>& test) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
  }
  // The rows (in device pixels) that hold a pixel far from the background.
  static int InkRows(const QImage& image, QColor background) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 8; x < image.width() - 8; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) > 200) {
          ++rows;
          break;
        }
      }
    }
    return rows;
  }
};

TEST_F(PaintTest, ThePaletteColoursTheBackgroundTextAndSelection) {
  QPalette palette = Edit.palette();
  palette.setColor(QPalette::Base, QColor(10, 20, 90));
  palette.setColor(QPalette::Text, QColor(250, 240, 0));
  palette.setColor(QPalette::Highlight, QColor(0, 200, 0));
  palette.setColor(QPalette::HighlightedText, QColor(255, 0, 255));
  Edit.setPalette(palette);
  Type("Some words in the palette colour");
  QImage shot = Shot();
  const QColor corner = shot.pixelColor(shot.width() / 2, shot.height() - 20);
  EXPECT_EQ(corner, QColor(10, 20, 90)) << "the page is the palette's Base";
  const auto yellow = [](QColor c) { return c.red() > 200 && c.green() > 190 && c.blue() < 60; };
  EXPECT_GT(Count(shot, yellow), 40) << "typed text is the palette's Text";

  Edit.selectAll();
  shot = Shot();
  EXPECT_GT(Count(shot, [](QColor c) { return c.green() > 180 && c.red() < 40 && c.blue() < 40; }), 400)
      << "the selection is the palette's Highlight";
  EXPECT_GT(Count(shot, [](QColor c) { return c.red() > 200 && c.blue() > 200 && c.green() < 60; }), 40)
      << "selected text is the palette's HighlightedText";
  EXPECT_EQ(Count(shot, yellow), 0);
}

TEST_F(PaintTest, TheWidgetFontIsTheFontOfNewText) {
  QFont small("DejaVu Sans");
  small.setPointSize(9);
  Edit.setFont(small);
  Type("Hg");
  const int smallRows = InkRows(Shot(), Qt::white);
  RichTextEdit large;
  large.resize(Edit.size());
  QFont big("DejaVu Sans");
  big.setPointSize(27);
  large.setFont(big);
  large.show();
  QTest::keyClicks(large.focusProxy(), "Hg");
  const int largeRows = InkRows(large.grab().toImage().convertToFormat(QImage::Format_RGB32), Qt::white);
  EXPECT_GT(smallRows, 5);
  EXPECT_GT(largeRows, smallRows * 2) << smallRows << " rows against " << largeRows;
  EXPECT_EQ(large.fontPointSize(), 27);
  EXPECT_TRUE(large.toHtml().contains("27pt")) << "HTML carries the size, never 0 pt";
}

// Runs when the screen's device pixel ratio is 2 (a ctest entry of its own
// sets QT_SCALE_FACTOR=2). Text drawn at device pixels has detail inside
// each 2x2 block of device pixels; text drawn at 1x and scaled up has none.
TEST_F(PaintTest, HighDensityTextIsDrawnAtDevicePixels) {
  if (Edit.devicePixelRatioF() != 2.0) GTEST_SKIP() << "device pixel ratio " << Edit.devicePixelRatioF();
  QFont font("DejaVu Sans");
  font.setPointSize(11);
  Edit.setFont(font);
  Type("Sharp text at twice the pixels");
  const QImage shot = Shot();
  ASSERT_EQ(shot.width(), Edit.width() * 2);
  int inked = 0;
  int detailed = 0;
  for (int y = 0; y + 1 < shot.height() / 3; y += 2) {
    for (int x = 8; x + 1 < shot.width() - 8; x += 2) {
      const QRgb a = shot.pixel(x, y), b = shot.pixel(x + 1, y), c = shot.pixel(x, y + 1), d = shot.pixel(x + 1, y + 1);
      if (qGray(a) > 200 && qGray(b) > 200 && qGray(c) > 200 && qGray(d) > 200) continue;
      ++inked;
      if (a != b || a != c || a != d) ++detailed;
    }
  }
  ASSERT_GT(inked, 100);
  EXPECT_GT(detailed * 2, inked) << detailed << " of " << inked << " inked blocks have detail";
}

// At twice the pixels an underline runs under the whole text it marks, as
// at one (the high-density run repeats this at ratio 2).
TEST_F(PaintTest, HighDensityUnderlineSpansItsText) {
  QFont font("DejaVu Sans");
  font.setPointSize(11);
  Edit.setFont(font);
  Edit.setUnderline(true);
  Type("Underlined words");
  Edit.setUnderline(false);
  Press(Qt::Key_Return);
  Type("next line");
  const QImage shot = Shot();
  const auto dark = [&](int x, int y) { return qGray(shot.pixel(x, y)) < 110; };
  // The text's ink on the first line, and the longest dark row: the underline.
  int inkLeft = shot.width(), inkRight = -1, lineRow = -1, lineLength = 0;
  const int firstLineBottom = shot.height() / 4;
  for (int y = 0; y < firstLineBottom; ++y) {
    int run = 0;
    for (int x = 4; x < shot.width() - 4; ++x) {
      if (dark(x, y)) {
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
        if (++run > lineLength) {
          lineLength = run;
          lineRow = y;
        }
      } else {
        run = 0;
      }
    }
  }
  ASSERT_GT(inkRight, inkLeft);
  const double ratio = Edit.devicePixelRatioF();
  EXPECT_GE(lineLength, (inkRight - inkLeft + 1) * 9 / 10) << "the underline spans the text at ratio " << ratio;
  EXPECT_GT(lineRow, 0);
}

}  // namespace
}  // namespace kest::test
