// Conversions between the editor's platform types and Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string>

#include "editor/platform/Color.h"
#include "editor/platform/Font.h"
#include "editor/platform/Geometry.h"

namespace kest {

QString ToQString(const std::u16string& text);
std::u16string FromQString(const QString& text);
// System colours are resolved first; clNone becomes a transparent colour.
QColor ToQColor(TColor color);
// The same with the system colours taken from table.
QColor ToQColor(TColor color, const TSystemColorTable& table);
// The colour as an RGB value (alpha dropped).
TColor FromQColor(const QColor& color);
// A font's pixel height: |Height|, or 11 pixels (8 points) for height 0.
int FontPixelSize(const TFont& font);
QFont ToQFont(const TFont& font);
// Family, size (pixels, or points at 96 dpi) and style; default character set
// and colour.
TFont FromQFont(const QFont& font);
QRect ToQRect(const TRect& rect);
TRect FromQRect(const QRect& rect);

}  // namespace kest
