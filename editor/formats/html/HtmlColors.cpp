// Colours in HTML: "#RRGGBB" (and the short "#RGB"), rgb()/rgba(), hsl()/hsla() and the
// colour names, with "cl" names of the desktop colour constants accepted.
#include "editor/formats/html/HtmlColors.h"

#include "editor/formats/html/CssStyle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace kest {
namespace {

// Reads colours written in HTML or CSS into TColor and writes them back as "#RRGGBB".
// ColorFromHTML trims the value, takes off one pair of quotes and then chooses by its form: hex
// digits, rgb(), hsl() or a name found by binary search in the table. Text that is no known colour
// gives clNone, as "transparent" does, so callers can't tell the two apart. Hex forms are the
// exception, since their bad or missing digits count as 0. Alpha values are never used.
struct TNamedColor {
  std::string_view Name;  // upper case
  uint32_t RGB;           // 0xRRGGBB
};

// The colour names of CSS with their standard values, and AMETHYST.
// Sorted by name for the binary search.
constexpr std::array kNamedColors{
    TNamedColor{"ALICEBLUE", 0xF0F8FF},
    TNamedColor{"AMETHYST", 0x9966CC},
    TNamedColor{"ANTIQUEWHITE", 0xFAEBD7},
    TNamedColor{"AQUA", 0x00FFFF},
    TNamedColor{"AQUAMARINE", 0x7FFFD4},
    TNamedColor{"AZURE", 0xF0FFFF},
    TNamedColor{"BEIGE", 0xF5F5DC},
    TNamedColor{"BISQUE", 0xFFE4C4},
    TNamedColor{"BLACK", 0x000000},
    TNamedColor{"BLANCHEDALMOND", 0xFFEBCD},
    TNamedColor{"BLUE", 0x0000FF},
    TNamedColor{"BLUEVIOLET", 0x8A2BE2},
    TNamedColor{"BROWN", 0xA52A2A},
    TNamedColor{"BURLYWOOD", 0xDEB887},
    TNamedColor{"CADETBLUE", 0x5F9EA0},
    TNamedColor{"CHARTREUSE", 0x7FFF00},
    TNamedColor{"CHOCOLATE", 0xD2691E},
    TNamedColor{"CORAL", 0xFF7F50},
    TNamedColor{"CORNFLOWERBLUE", 0x6495ED},
    TNamedColor{"CORNSILK", 0xFFF8DC},
    TNamedColor{"CRIMSON", 0xDC143C},
    TNamedColor{"CYAN", 0x00FFFF},
    TNamedColor{"DARKBLUE", 0x00008B},
    TNamedColor{"DARKCYAN", 0x008B8B},
    TNamedColor{"DARKGOLDENROD", 0xB8860B},
    TNamedColor{"DARKGRAY", 0xA9A9A9},
    TNamedColor{"DARKGREEN", 0x006400},
    TNamedColor{"DARKGREY", 0xA9A9A9},
    TNamedColor{"DARKKHAKI", 0xBDB76B},
    TNamedColor{"DARKMAGENTA", 0x8B008B},
    TNamedColor{"DARKOLIVEGREEN", 0x556B2F},
    TNamedColor{"DARKORANGE", 0xFF8C00},
    TNamedColor{"DARKORCHID", 0x9932CC},
    TNamedColor{"DARKRED", 0x8B0000},
    TNamedColor{"DARKSALMON", 0xE9967A},
    TNamedColor{"DARKSEAGREEN", 0x8FBC8F},
    TNamedColor{"DARKSLATEBLUE", 0x483D8B},
    TNamedColor{"DARKSLATEGRAY", 0x2F4F4F},
    TNamedColor{"DARKSLATEGREY", 0x2F4F4F},
    TNamedColor{"DARKTURQUOISE", 0x00CED1},
    TNamedColor{"DARKVIOLET", 0x9400D3},
    TNamedColor{"DEEPPINK", 0xFF1493},
    TNamedColor{"DEEPSKYBLUE", 0x00BFFF},
    TNamedColor{"DIMGRAY", 0x696969},
    TNamedColor{"DIMGREY", 0x696969},
    TNamedColor{"DODGERBLUE", 0x1E90FF},
    TNamedColor{"FIREBRICK", 0xB22222},
    TNamedColor{"FLORALWHITE", 0xFFFAF0},
    TNamedColor{"FORESTGREEN", 0x228B22},
    TNamedColor{"FUCHSIA", 0xFF00FF},
    TNamedColor{"GAINSBORO", 0xDCDCDC},
    TNamedColor{"GHOSTWHITE", 0xF8F8FF},
    TNamedColor{"GOLD", 0xFFD700},
    TNamedColor{"GOLDENROD", 0xDAA520},
    TNamedColor{"GRAY", 0x808080},
    TNamedColor{"GREEN", 0x008000},
    TNamedColor{"GREENYELLOW", 0xADFF2F},
    TNamedColor{"GREY", 0x808080},
    TNamedColor{"HONEYDEW", 0xF0FFF0},
    TNamedColor{"HOTPINK", 0xFF69B4},
    TNamedColor{"INDIANRED", 0xCD5C5C},
    TNamedColor{"INDIGO", 0x4B0082},
    TNamedColor{"IVORY", 0xFFFFF0},
    TNamedColor{"KHAKI", 0xF0E68C},
    TNamedColor{"LAVENDER", 0xE6E6FA},
    TNamedColor{"LAVENDERBLUSH", 0xFFF0F5},
    TNamedColor{"LAWNGREEN", 0x7CFC00},
    TNamedColor{"LEMONCHIFFON", 0xFFFACD},
    TNamedColor{"LIGHTBLUE", 0xADD8E6},
    TNamedColor{"LIGHTCORAL", 0xF08080},
    TNamedColor{"LIGHTCYAN", 0xE0FFFF},
    TNamedColor{"LIGHTGOLDENRODYELLOW", 0xFAFAD2},
    TNamedColor{"LIGHTGRAY", 0xD3D3D3},
    TNamedColor{"LIGHTGREEN", 0x90EE90},
    TNamedColor{"LIGHTGREY", 0xD3D3D3},
    TNamedColor{"LIGHTPINK", 0xFFB6C1},
    TNamedColor{"LIGHTSALMON", 0xFFA07A},
    TNamedColor{"LIGHTSEAGREEN", 0x20B2AA},
    TNamedColor{"LIGHTSKYBLUE", 0x87CEFA},
    TNamedColor{"LIGHTSLATEGRAY", 0x778899},
    TNamedColor{"LIGHTSLATEGREY", 0x778899},
    TNamedColor{"LIGHTSTEELBLUE", 0xB0C4DE},
    TNamedColor{"LIGHTYELLOW", 0xFFFFE0},
    TNamedColor{"LIME", 0x00FF00},
    TNamedColor{"LIMEGREEN", 0x32CD32},
    TNamedColor{"LINEN", 0xFAF0E6},
    TNamedColor{"MAGENTA", 0xFF00FF},
    TNamedColor{"MAROON", 0x800000},
    TNamedColor{"MEDIUMAQUAMARINE", 0x66CDAA},
    TNamedColor{"MEDIUMBLUE", 0x0000CD},
    TNamedColor{"MEDIUMORCHID", 0xBA55D3},
    TNamedColor{"MEDIUMPURPLE", 0x9370DB},
    TNamedColor{"MEDIUMSEAGREEN", 0x3CB371},
    TNamedColor{"MEDIUMSLATEBLUE", 0x7B68EE},
    TNamedColor{"MEDIUMSPRINGGREEN", 0x00FA9A},
    TNamedColor{"MEDIUMTURQUOISE", 0x48D1CC},
    TNamedColor{"MEDIUMVIOLETRED", 0xC71585},
    TNamedColor{"MIDNIGHTBLUE", 0x191970},
    TNamedColor{"MINTCREAM", 0xF5FFFA},
    TNamedColor{"MISTYROSE", 0xFFE4E1},
    TNamedColor{"MOCCASIN", 0xFFE4B5},
    TNamedColor{"NAVAJOWHITE", 0xFFDEAD},
    TNamedColor{"NAVY", 0x000080},
    TNamedColor{"OLDLACE", 0xFDF5E6},
    TNamedColor{"OLIVE", 0x808000},
    TNamedColor{"OLIVEDRAB", 0x6B8E23},
    TNamedColor{"ORANGE", 0xFFA500},
    TNamedColor{"ORANGERED", 0xFF4500},
    TNamedColor{"ORCHID", 0xDA70D6},
    TNamedColor{"PALEGOLDENROD", 0xEEE8AA},
    TNamedColor{"PALEGREEN", 0x98FB98},
    TNamedColor{"PALETURQUOISE", 0xAFEEEE},
    TNamedColor{"PALEVIOLETRED", 0xDB7093},
    TNamedColor{"PAPAYAWHIP", 0xFFEFD5},
    TNamedColor{"PEACHPUFF", 0xFFDAB9},
    TNamedColor{"PERU", 0xCD853F},
    TNamedColor{"PINK", 0xFFC0CB},
    TNamedColor{"PLUM", 0xDDA0DD},
    TNamedColor{"POWDERBLUE", 0xB0E0E6},
    TNamedColor{"PURPLE", 0x800080},
    TNamedColor{"REBECCAPURPLE", 0x663399},
    TNamedColor{"RED", 0xFF0000},
    TNamedColor{"ROSYBROWN", 0xBC8F8F},
    TNamedColor{"ROYALBLUE", 0x4169E1},
    TNamedColor{"SADDLEBROWN", 0x8B4513},
    TNamedColor{"SALMON", 0xFA8072},
    TNamedColor{"SANDYBROWN", 0xF4A460},
    TNamedColor{"SEAGREEN", 0x2E8B57},
    TNamedColor{"SEASHELL", 0xFFF5EE},
    TNamedColor{"SIENNA", 0xA0522D},
    TNamedColor{"SILVER", 0xC0C0C0},
    TNamedColor{"SKYBLUE", 0x87CEEB},
    TNamedColor{"SLATEBLUE", 0x6A5ACD},
    TNamedColor{"SLATEGRAY", 0x708090},
    TNamedColor{"SLATEGREY", 0x708090},
    TNamedColor{"SNOW", 0xFFFAFA},
    TNamedColor{"SPRINGGREEN", 0x00FF7F},
    TNamedColor{"STEELBLUE", 0x4682B4},
    TNamedColor{"TAN", 0xD2B48C},
    TNamedColor{"TEAL", 0x008080},
    TNamedColor{"THISTLE", 0xD8BFD8},
    TNamedColor{"TOMATO", 0xFF6347},
    TNamedColor{"TURQUOISE", 0x40E0D0},
    TNamedColor{"VIOLET", 0xEE82EE},
    TNamedColor{"WHEAT", 0xF5DEB3},
    TNamedColor{"WHITE", 0xFFFFFF},
    TNamedColor{"WHITESMOKE", 0xF5F5F5},
    TNamedColor{"YELLOW", 0xFFFF00},
    TNamedColor{"YELLOWGREEN", 0x9ACD32},
};
// The binary search in ColorFromHTML needs this order, so a name added in the wrong place stops
// the build. The check doesn't look at case: a name with lower-case letters could never be found,
// because the lookup key is in upper case.
static_assert(std::is_sorted(kNamedColors.begin(), kNamedColors.end(),
                             [](const TNamedColor& a, const TNamedColor& b) { return a.Name < b.Name; }));

// Gives -1 for anything but a hex digit, so callers must test the sign before they use the value.
int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// A two-digit hex pair; a short or malformed pair counts as 0.
uint8_t HexPair(std::u16string_view s) {
  if (s.size() < 2) return 0;
  const int hi = HexDigit(s[0]);
  const int lo = HexDigit(s[1]);
  // One bad digit voids the whole pair: "A5" gives 10 * 16 + 5 = 165, but "AG" gives 0 and not
  // 160.
  return hi < 0 || lo < 0 ? 0 : static_cast<uint8_t>(hi * 16 + lo);
}

// Cuts every character up to the space, so tabs, line ends and other control characters go too. A
// no-break space stays.
std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
  return s;
}

// One channel of rgb(): a number 0-255 or a percentage, clamped.
uint8_t Channel(std::u16string_view s) {
  s = Trim(s);
  double value = 0;
  bool digits = false;
  double scale = 0;
  for (char16_t c : s) {
    if (c >= u'0' && c <= u'9') {
      digits = true;
      // Whole digits are gathered while scale is 0; after the point each digit weighs a tenth of
      // the one before.
      if (scale == 0) value = value * 10 + (c - u'0');
      else value += (c - u'0') * (scale /= 10);
      // The cap keeps long digit strings finite. It can't change a result, since 1000 is past full
      // strength both as a number and as a percentage.
      value = std::min(value, 1000.0);
    } else if (c == u'.' && scale == 0) {
      scale = 1;
    } else {
      break;
    }
  }
  // A piece that doesn't start with a digit or a point, such as "-5" or "none", ends here as 0.
  if (!digits) return 0;
  // "50%" becomes 50 * 255 / 100 = 127.5, which the rounding below turns into 128.
  if (s.find(u'%') != std::u16string_view::npos) value = value * 255 / 100;
  // Adding 0.5 before the cast rounds to the nearest value; the clamp must come first, because the
  // cast to a byte can't hold more than 255.
  return static_cast<uint8_t>(std::clamp(value + 0.5, 0.0, 255.0));
}

// Cuts the arguments off one by one at a comma or space. "rgb(255, 0, 128)" gives the pieces
// "255", "0" and "128".
TColor FromFunction(std::u16string_view s) {
  const size_t open = s.find(u'(');
  const size_t close = s.find(u')');
  if (open == std::u16string_view::npos) return clNone;
  // Without a closing parenthesis the rest of the text serves as the arguments.
  std::u16string_view args = s.substr(open + 1, close == std::u16string_view::npos ? std::u16string_view::npos
                                                                                  : close - open - 1);
  std::array<uint8_t, 3> rgb{};
  for (size_t k = 0; k < 3; ++k) {
    const size_t cut = args.find_first_of(u", ");
    rgb[k] = Channel(args.substr(0, cut));
    if (cut == std::u16string_view::npos) {
      // The text ended before the third channel, so this is no colour. After the third channel the
      // end is normal, and a fourth value is simply left unread.
      if (k < 2) return clNone;
      break;
    }
    args = Trim(args.substr(cut + 1));
    // The cut may have been at a space in front of a comma, as in "255 , 0"; that comma has to go
    // as well, or the next piece would be empty and count as 0.
    if (!args.empty() && args.front() == u',') args = Trim(args.substr(1));
  }
  return RGB(rgb[0], rgb[1], rgb[2]);
}

// hsl(h, s%, l%) and hsla(), with or without commas; the hue in degrees
// (a bare number or "deg") or "turn".
TColor FromHsl(std::u16string_view s) {
  const size_t open = s.find(u'(');
  if (open == std::u16string_view::npos) return clNone;
  std::u16string_view args = s.substr(open + 1);
  double parts[3];
  // CssLeadingNumber moves args past each number. What is left of the unit ("deg" or "%") is then
  // skipped up to the next separator, along with one comma, so that the next round starts at a
  // number. Fewer than three numbers give clNone.
  for (size_t k = 0; k < 3; ++k) {
    const std::optional<double> n = CssLeadingNumber(args);
    if (!n) return clNone;
    parts[k] = *n;
    // Must be tested before the unit is skipped. "0.5turn" becomes 180 degrees.
    if (k == 0 && args.starts_with(u"turn")) parts[0] *= 360;
    while (!args.empty() && args.front() != u',' && args.front() != u' ' && args.front() != u')') args.remove_prefix(1);
    args = Trim(args);
    if (!args.empty() && args.front() == u',') args.remove_prefix(1);
  }
  // The first fmod can leave a negative hue, so a full turn is added and the second brings the sum
  // back below 360. A hue of -90 gives 270, stored as 0.75 of a turn.
  const double h = std::fmod(std::fmod(parts[0], 360) + 360, 360) / 360;
  const double sat = std::clamp(parts[1], 0.0, 100.0) / 100;
  const double light = std::clamp(parts[2], 0.0, 100.0) / 100;
  // q is the highest channel level and p the lowest. For hsl(120, 100%, 25%) the light is 0.25, so
  // q = 0.25 * 2 = 0.5 and p = 0; green takes q and becomes 128, while red and blue take p, which
  // gives the same colour as the name GREEN.
  const double q = light < 0.5 ? light * (1 + sat) : light + sat - light * sat;
  const double p = 2 * light - q;
  const auto channel = [&](double t) {
    // The hue is within one turn and shifted by at most a third, so a single step up or down is
    // enough to wrap it.
    t = t < 0 ? t + 1 : t > 1 ? t - 1 : t;
    // Over one turn a channel rises from p to q in the first sixth, stays at q until the half,
    // falls back to p by two thirds and stays there.
    const double v = t < 1.0 / 6 ? p + (q - p) * 6 * t : t < 0.5 ? q : t < 2.0 / 3 ? p + (q - p) * (2.0 / 3 - t) * 6 : p;
    return static_cast<uint8_t>(std::clamp(v * 255 + 0.5, 0.0, 255.0));
  };
  // Red, green and blue read the same curve a third of a turn apart.
  return RGB(channel(h + 1.0 / 3), channel(h), channel(h - 1.0 / 3));
}

}  // namespace

TColor ColorFromHTML(std::u16string_view value) {
  std::u16string_view s = Trim(value);
  // The size test keeps a lone quote character from counting as both the opening and the closing
  // one.
  if (s.size() >= 2 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front()) s = Trim(s.substr(1, s.size() - 2));
  if (s.empty()) return clNone;
  if (s.front() == u'#') {
    s.remove_prefix(1);
    if (s.size() == 3 && HexDigit(s[0]) >= 0 && HexDigit(s[1]) >= 0 && HexDigit(s[2]) >= 0) {
      // Doubling a digit is the same as multiplying by 17: "#F80" gives 255, 136 and 0, equal to
      // "#FF8800".
      const auto twice = [](char16_t c) { return static_cast<uint8_t>(HexDigit(c) * 17); };
      return RGB(twice(s[0]), twice(s[1]), twice(s[2]));
    }
    // The size tests matter because substr throws when its start lies past the end. "#FF" gives
    // 255, 0, 0, a lone "#" gives black, and digits after the sixth are ignored.
    return RGB(HexPair(s.substr(0, 2)), HexPair(s.size() > 2 ? s.substr(2, 2) : u""),
               HexPair(s.size() > 4 ? s.substr(4, 2) : u""));
  }
  std::string upper;
  for (char16_t c : s) {
    // Names and functions are plain ASCII, and turning the character away here also means the cast
    // to char below loses nothing.
    if (c > 0x7F) return clNone;
    upper += static_cast<char>(c >= u'a' && c <= u'z' ? c - 32 : c);
  }
  // The upper-case copy only selects the form; the parsers get the text as it was written.
  if (upper.starts_with("RGB(") || upper.starts_with("RGBA(")) return FromFunction(s);
  if (upper.starts_with("HSL(") || upper.starts_with("HSLA(")) return FromHsl(s);
  if (upper == "TRANSPARENT") return clNone;
  std::string_view name = upper;
  // "clRed" is looked up as "RED". No name in the table starts with "CL", and one that did could
  // not be found by its plain name.
  if (name.starts_with("CL")) name.remove_prefix(2);
  const auto it = std::lower_bound(kNamedColors.begin(), kNamedColors.end(), name,
                                   [](const TNamedColor& c, std::string_view n) { return c.Name < n; });
  // lower_bound gives the first name not below the key, which need not be equal: "GREX" lands on
  // GREY and has to be refused.
  if (it == kNamedColors.end() || it->Name != name) return clNone;
  // The table keeps red in the top byte, so the channels are split before RGB packs them: 0xFFA500
  // gives 255, 165 and 0.
  return RGB(static_cast<uint8_t>(it->RGB >> 16), static_cast<uint8_t>(it->RGB >> 8), static_cast<uint8_t>(it->RGB));
}

std::u16string ColorToHTML(TColor color) {
  std::u16string s;
  AppendColorHTML(s, color);
  return s;
}

// Adds exactly seven characters to out and leaves what is already there. clNone has no case of its
// own, so a caller that wants to leave it out must test for it first.
void AppendColorHTML(std::u16string& out, TColor color) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  // The channels are read from the result of ColorToRGB, not from the colour passed in.
  const TColor c = ColorToRGB(color);
  out += u'#';
  for (uint8_t channel : {GetRValue(c), GetGValue(c), GetBValue(c)}) {
    // High half first, then the low one: 165 is written as "A5".
    out += kHex[channel >> 4];
    out += kHex[channel & 15];
  }
}

}  // namespace kest
