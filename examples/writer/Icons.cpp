/*
 * Supplies the toolbar and menu icons, asking the desktop's icon theme by name and falling back to
 * a standard style icon or a drawing made here. The drawings are small painter routines handed to
 * one helper, which sets up the pixmap and the scale so that they can work in grid units. The ink
 * colour is read from the application's palette while drawing, so an icon keeps the colour of that
 * moment. A QApplication must exist before any of these functions is called.
 */
#include "Icons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

#include <functional>

namespace Icons {

namespace {

// Drawings use a 24 x 24 grid, painted at twice that for sharp scaling.
constexpr int kGrid = 24;
// A drawing is thus 48 x 48 pixels, while the painting code still counts from 0 to 24.
constexpr int kScale = 2;

QColor ink() { return QApplication::palette().color(QPalette::WindowText); }

QIcon drawn(const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(kGrid * kScale, kGrid * kScale);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(kScale, kScale);
  draw(painter);
  // The painter has to let go of the pixmap before the pixmap is made into an icon.
  painter.end();
  return QIcon(pixmap);
}

// The fallback is an argument and so is drawn even when the theme has the icon.
QIcon themed(const char* name, const QIcon& fallback) { return QIcon::fromTheme(QLatin1String(name), fallback); }

QIcon letter(const char* name, QChar character, bool isBold, bool isItalic, bool isUnderlined) {
  const QIcon drawing = drawn([=](QPainter& p) {
    QFont font(QStringLiteral("Serif"));
    font.setPixelSize(17);
    font.setBold(isBold);
    font.setItalic(isItalic);
    font.setUnderline(isUnderlined);
    p.setFont(font);
    p.setPen(ink());
    p.drawText(QRectF(0, 0, kGrid, kGrid - 1), Qt::AlignCenter, QString(character));
  });
  return themed(name, drawing);
}

// A curved arrow bending back to the left; redo is its mirror image.
QIcon curvedArrow(const char* name, bool mirrored) {
  const QIcon drawing = drawn([=](QPainter& p) {
    // Maps x to 24 - x, so the arrow tip at x = 3 lands at 21. Passing true combines this with the
    // scale already set; without it the mirrored arrow would lose the doubling.
    if (mirrored) p.setTransform(QTransform(-1, 0, 0, 1, kGrid, 0), true);
    p.setPen(QPen(ink(), 2.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath arc;
    arc.moveTo(19, 19);
    arc.cubicTo(20, 9, 12, 6, 6, 11);
    p.drawPath(arc);
    QPainterPath head;
    head.moveTo(3, 7);
    head.lineTo(10, 14);
    head.lineTo(3, 15);
    head.closeSubpath();
    p.fillPath(head, ink());
  });
  return themed(name, drawing);
}

}  // namespace

QIcon newDocument() { return themed("document-new", QApplication::style()->standardIcon(QStyle::SP_FileIcon)); }

QIcon open() { return themed("document-open", QApplication::style()->standardIcon(QStyle::SP_DialogOpenButton)); }

QIcon save() { return themed("document-save", QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton)); }

QIcon undo() { return curvedArrow("edit-undo", false); }
QIcon redo() { return curvedArrow("edit-redo", true); }

QIcon bold() { return letter("format-text-bold", u'B', true, false, false); }
QIcon italic() { return letter("format-text-italic", u'I', false, true, false); }
QIcon underline() { return letter("format-text-underline", u'U', false, false, true); }

QIcon textColor(const QColor& color) {
  // Always drawn: the bar shows the colour at the caret.
  return drawn([=](QPainter& p) {
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink());
    // The letter is centred in the upper 18 units and the bar fills 18 to 22, so the two do not
    // overlap.
    p.drawText(QRectF(0, 0, kGrid, 18), Qt::AlignCenter, QStringLiteral("A"));
    p.setPen(QPen(ink().lighter(150), 0.5));
    p.setBrush(color);
    p.drawRect(QRectF(4, 18, 16, 4));
  });
}

QIcon align(Qt::Alignment alignment) {
  // An alignment that is neither centred nor right, a justified one included, gets the left icon.
  const char* name = alignment.testFlag(Qt::AlignHCenter) ? "format-justify-center"
                     : alignment.testFlag(Qt::AlignRight) ? "format-justify-right"
                                                          : "format-justify-left";
  const QIcon drawing = drawn([=](QPainter& p) {
    p.setPen(QPen(ink(), 2, Qt::SolidLine, Qt::FlatCap));
    // Lines of alternating length, placed like text of that alignment.
    for (int row = 0; row < 5; ++row) {
      const qreal y = 4.5 + row * 3.8;
      // Rows are 18 and 11 units long in turn. Centred they start at 3 and 6.5, aligned right at 3
      // and 10, so the long rows fall in the same place in all three icons and only the short ones
      // move.
      const qreal length = row % 2 == 0 ? 18 : 11;
      const qreal left = alignment.testFlag(Qt::AlignHCenter) ? (kGrid - length) / 2
                         : alignment.testFlag(Qt::AlignRight) ? kGrid - 3 - length
                                                              : 3;
      p.drawLine(QPointF(left, y), QPointF(left + length, y));
    }
  });
  return themed(name, drawing);
}

QIcon bulletList() {
  const QIcon drawing = drawn([](QPainter& p) {
    for (int row = 0; row < 3; ++row) {
      // The rows sit at 6, 12 and 18, the same heights as in the numbered list, so the two icons
      // match.
      const qreal y = 6 + row * 6;
      p.setPen(Qt::NoPen);
      p.setBrush(ink());
      p.drawEllipse(QPointF(5, y), 2, 2);
      p.setPen(QPen(ink(), 2, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QPointF(10, y), QPointF(21, y));
    }
  });
  return themed("format-list-unordered", drawing);
}

QIcon numberedList() {
  const QIcon drawing = drawn([](QPainter& p) {
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    for (int row = 0; row < 3; ++row) {
      const qreal y = 6 + row * 6;
      p.setPen(ink());
      // The box reaches 4 units above and below y, which centres the digit on its line.
      p.drawText(QRectF(0, y - 4, 8, 8), Qt::AlignCenter, QString::number(row + 1));
      p.setPen(QPen(ink(), 2, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QPointF(10, y), QPointF(21, y));
    }
  });
  return themed("format-list-ordered", drawing);
}

}  // namespace Icons
