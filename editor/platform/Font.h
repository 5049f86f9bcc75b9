// The font description every text element and canvas carries: face name,
// size in points (or height in pixels), style, character set and colour.
#pragma once

#include <cstdint>
#include <string>

#include "editor/platform/Color.h"
#include "editor/platform/EnumSet.h"

namespace kest {

enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TEnumSet<TFontStyle>;

using TFontCharset = uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset MAC_CHARSET = 77;
constexpr TFontCharset SHIFTJIS_CHARSET = 128;
constexpr TFontCharset HANGEUL_CHARSET = 129;
constexpr TFontCharset JOHAB_CHARSET = 130;
constexpr TFontCharset GB2312_CHARSET = 134;
constexpr TFontCharset CHINESEBIG5_CHARSET = 136;
constexpr TFontCharset GREEK_CHARSET = 161;
constexpr TFontCharset TURKISH_CHARSET = 162;
constexpr TFontCharset VIETNAMESE_CHARSET = 163;
constexpr TFontCharset HEBREW_CHARSET = 177;
constexpr TFontCharset ARABIC_CHARSET = 178;
constexpr TFontCharset BALTIC_CHARSET = 186;
constexpr TFontCharset RUSSIAN_CHARSET = 204;
constexpr TFontCharset THAI_CHARSET = 222;
constexpr TFontCharset EASTEUROPE_CHARSET = 238;
constexpr TFontCharset OEM_CHARSET = 255;

// Windows' MulDiv: a * b / c rounded to the nearest integer, halves away
// from zero; the font size/height conversions depend on this rounding.
int MulDiv(int a, int b, int c) noexcept;

// Value type. The size lives as a pixel height: negative is the character
// height, 0 means "the device default" and reports size 0. A new font is
// "Tahoma" with height 0, no style, DEFAULT_CHARSET and the window text colour.
class TFont {
 public:
  static constexpr int kPixelsPerInch = 96;

  std::u16string Name = u"Tahoma";
  int Height = 0;
  TFontStyles Style;
  TFontCharset Charset = DEFAULT_CHARSET;
  TColor Color = clWindowText;

  // Size in points derived from Height at 96 pixels per inch.
  [[nodiscard]] int Size() const noexcept { return -MulDiv(Height, 72, kPixelsPerInch); }
  void SetSize(int points) noexcept { Height = -MulDiv(points, kPixelsPerInch, 72); }

  void Assign(const TFont& source) { *this = source; }
  bool operator==(const TFont&) const = default;
};

}  // namespace kest
