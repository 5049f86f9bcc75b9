// Qt conversions of colours, fonts, strings and rectangles.
#include "editor/platform/qt/QtConvert.h"

#include <QFontInfo>

#include <cmath>
#include <cstdlib>

namespace kest {

// The length is passed along, so a zero character inside the text does not end the string early.
QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string FromQString(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

QColor ToQColor(TColor color) { return ToQColor(color, ClassicSystemColors()); }

QColor ToQColor(TColor color, const TSystemColorTable& table) {
  // Caught before the lookup because the three-channel constructor below makes opaque colours and
  // could not express clNone.
  if (color == clNone) return QColor(Qt::transparent);
  const TColor c = ColorToRGB(color, table);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor FromQColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return RGB(static_cast<uint8_t>(rgb.red()), static_cast<uint8_t>(rgb.green()), static_cast<uint8_t>(rgb.blue()));
}

// The sign of Height plays no part in the size: -16 and 16 both give 16 pixels.
int FontPixelSize(const TFont& font) { return font.Height == 0 ? 11 : std::abs(font.Height); }

QFont ToQFont(const TFont& font) {
  QFont f(ToQString(font.Name));
  // Qt rejects a pixel size of zero, so the size comes from FontPixelSize, which turns a height of
  // 0 into 11.
  f.setPixelSize(FontPixelSize(font));
  f.setBold(font.Style.Contains(TFontStyle::fsBold));
  f.setItalic(font.Style.Contains(TFontStyle::fsItalic));
  f.setUnderline(font.Style.Contains(TFontStyle::fsUnderline));
  f.setStrikeOut(font.Style.Contains(TFontStyle::fsStrikeOut));
  return f;
}

TFont FromQFont(const QFont& font) {
  TFont result;
  // The family actually used: Qt's aliases ("Sans Serif") mean nothing to
  // other programs reading the files the name is written into.
  result.Name = FromQString(QFontInfo(font).family());
  // pixelSize() is -1 for a font set in points; the size is then converted, so 12 points at 96 dpi
  // become a Height of -16.
  if (font.pixelSize() > 0) result.Height = -font.pixelSize();
  else result.Height = -static_cast<int>(std::lround(font.pointSizeF() * TFont::kPixelsPerInch / 72));
  if (font.bold()) result.Style.Include(TFontStyle::fsBold);
  if (font.italic()) result.Style.Include(TFontStyle::fsItalic);
  if (font.underline()) result.Style.Include(TFontStyle::fsUnderline);
  if (font.strikeOut()) result.Style.Include(TFontStyle::fsStrikeOut);
  return result;
}

// Sizes are passed rather than edges, because QRect's right() and bottom() lie one pixel short of
// x + width and y + height.
QRect ToQRect(const TRect& rect) { return {rect.Left, rect.Top, rect.Width(), rect.Height()}; }

TRect FromQRect(const QRect& rect) { return TRect::FromBounds(rect.x(), rect.y(), rect.width(), rect.height()); }

}  // namespace kest
