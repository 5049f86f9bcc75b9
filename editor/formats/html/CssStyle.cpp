// Parsing inline CSS declarations and the value forms the reader uses.
#include "editor/formats/html/CssStyle.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kest {
namespace {

// Splits a style attribute into declarations and turns single CSS values into points, pixels or a
// font name. Sizes and lengths go through ParseNumber, which takes the number with
// CssLeadingNumber and treats the rest as the unit. Comparisons run on text from CssLower, so
// units and keywords match in either case. Nothing is kept between calls, and a size or length
// that can't be read comes back as nullopt.
std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
  return s;
}

// A leading decimal number and the unit after it; nullopt without digits.
struct TNumber {
  double Value;
  std::u16string Unit;
};

// CssLeadingNumber moves the local s past the number, so it must run before the unit is taken. The
// unit is the whole rest: "12 PX" gives "px", but "12px solid" gives "px solid", which matches no
// known unit.
std::optional<TNumber> ParseNumber(std::u16string_view s) {
  const std::optional<double> value = CssLeadingNumber(s);
  if (!value) return std::nullopt;
  return TNumber{*value, CssLower(s)};
}

int ClampPoints(double points) { return static_cast<int>(std::clamp(std::lround(points), 1L, 1638L)); }

}  // namespace

std::u16string CssLower(std::u16string_view value) {
  std::u16string s(Trim(value));
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return s;
}

std::vector<TCssDeclaration> ParseCssDeclarations(std::u16string_view style) {
  std::vector<TCssDeclaration> result;
  size_t start = 0;
  char16_t quote = 0;
  int depth = 0;
  for (size_t i = 0; i <= style.size(); ++i) {
    // One pass beyond the end acts as a closing ";", so a last declaration without one is still
    // stored.
    const char16_t c = i < style.size() ? style[i] : u';';
    if (quote != 0) {
      if (c == quote) quote = 0;
      // On that extra pass an unclosed quote falls through to the split below, so its declaration
      // isn't lost.
      if (i < style.size()) continue;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
      continue;
    } else if (c == u'(') {
      ++depth;
      continue;
    } else if (c == u')') {
      // A stray ")" must not take the depth below 0, or the next "(" would only bring it back to 0
      // and a ";" inside it would split.
      depth = std::max(depth - 1, 0);
      continue;
    }
    if (c != u';' || (depth > 0 && i < style.size())) continue;
    const std::u16string_view piece = style.substr(start, i - start);
    start = i + 1;
    // The first colon separates; later ones stay in the value.
    const size_t colon = piece.find(u':');
    if (colon == std::u16string_view::npos) continue;
    TCssDeclaration d{CssLower(piece.substr(0, colon)), std::u16string(Trim(piece.substr(colon + 1)))};
    if (d.Property.empty()) continue;
    const std::u16string lower = CssLower(d.Value);
    // The position found in the lower-case copy also fits d.Value, because d.Value is already
    // trimmed and lowering keeps the length. Anything after "!important" is dropped with it.
    const size_t important = lower.rfind(u"!important");
    if (important != std::u16string::npos) d.Value = std::u16string(Trim(std::u16string_view(d.Value).substr(0, important)));
    result.push_back(std::move(d));
  }
  return result;
}

std::optional<int> CssFontSizePoints(std::u16string_view value, int base) {
  const std::u16string lower = CssLower(value);
  static constexpr std::array<std::pair<std::u16string_view, int>, 9> kKeywords{{{u"xx-small", 7},
                                                                                {u"x-small", 8},
                                                                                {u"small", 10},
                                                                                {u"medium", 12},
                                                                                {u"large", 14},
                                                                                {u"x-large", 18},
                                                                                {u"xx-large", 24},
                                                                                {u"xxx-large", 36},
                                                                                {u"smaller", 0}}};
  // The 0 of "smaller" marks a size relative to base: 12 / 1.2 gives 10. The other keywords ignore
  // base.
  for (const auto& [name, points] : kKeywords)
    if (lower == name) return points == 0 ? ClampPoints(base / 1.2) : points;
  if (lower == u"larger") return ClampPoints(base * 1.2);
  const std::optional<TNumber> n = ParseNumber(lower);
  if (!n || n->Value <= 0) return std::nullopt;
  if (n->Unit.empty() || n->Unit == u"pt") return ClampPoints(n->Value);
  // At 96 pixels and 72 points an inch a pixel is 0.75 points, so "16px" gives 12.
  if (n->Unit == u"px") return ClampPoints(n->Value * 0.75);
  if (n->Unit == u"em" || n->Unit == u"rem") return ClampPoints(n->Value * base);
  if (n->Unit == u"%") return ClampPoints(n->Value * base / 100);
  return std::nullopt;
}

std::optional<double> CssLeadingNumber(std::u16string_view& s) {
  std::u16string_view rest = Trim(s);
  size_t i = 0;
  bool negative = false;
  if (i < rest.size() && (rest[i] == u'+' || rest[i] == u'-')) negative = rest[i++] == u'-';
  double value = 0;
  // While scale is 0 digits belong to the whole part; the point sets it to 1 and each later digit
  // divides it by ten. "1.25" is 1 + 2 * 0.1 + 5 * 0.01. A second point ends the number, so
  // "1.2.3" leaves ".3".
  double scale = 0;
  bool digits = false;
  for (; i < rest.size(); ++i) {
    const char16_t c = rest[i];
    if (c >= u'0' && c <= u'9') {
      digits = true;
      // The cap stops a long run of digits from growing without limit before callers round to an
      // integer.
      if (scale == 0) value = std::min(value * 10 + (c - u'0'), 1e7);
      else value += (c - u'0') * (scale /= 10);
    } else if (c == u'.' && scale == 0) {
      scale = 1;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  s = rest.substr(i);
  return negative ? -value : value;
}

std::optional<int> CssLengthPixels(std::u16string_view value, double emPixels) {
  const std::optional<TNumber> n = ParseNumber(value);
  if (!n || n->Value < 0) return std::nullopt;
  double pixels = 0;
  if (n->Unit.empty() || n->Unit == u"px") pixels = n->Value;
  else if (n->Unit == u"pt") pixels = n->Value / 0.75;
  else if (n->Unit == u"in") pixels = n->Value * 96;
  else if (n->Unit == u"cm") pixels = n->Value * 96 / 2.54;
  else if (n->Unit == u"mm") pixels = n->Value * 96 / 25.4;
  else if (n->Unit == u"pc") pixels = n->Value * 16;
  else if (n->Unit == u"em" || n->Unit == u"rem") pixels = n->Value * emPixels;
  else return std::nullopt;
  // "18pt" is 18 / 0.75 = 24 pixels. Large results stop at 32767.
  return static_cast<int>(std::min(std::lround(pixels), 32767L));
}

std::u16string CssFirstFontFamily(std::u16string_view value) {
  std::u16string_view s = Trim(value);
  if (!s.empty() && (s.front() == u'"' || s.front() == u'\'')) {
    const size_t close = s.find(s.front(), 1);
    // A comma inside the quotes belongs to the name, and without a closing quote the rest of the
    // value is taken. The count is close - 1 because the piece starts at 1.
    return std::u16string(Trim(s.substr(1, close == std::u16string_view::npos ? std::u16string_view::npos : close - 1)));
  }
  return std::u16string(Trim(s.substr(0, s.find(u','))));
}

}  // namespace kest
