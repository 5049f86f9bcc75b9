// Inline CSS of a style attribute: its declarations, and the few value
// forms the HTML reader understands (lengths and font sizes).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kest {

// One "property: value" pair; the property in lower case, the value trimmed
// and stripped of "!important".
struct TCssDeclaration {
  std::u16string Property;
  std::u16string Value;
};

// Splits at ";" outside quotes and parentheses; pieces without ":" or with
// an empty property are left out.
[[nodiscard]] std::vector<TCssDeclaration> ParseCssDeclarations(std::u16string_view style);

// A font size in whole points: "12pt", "16px" (at 96 pixels per inch), a
// bare number (points), "1.5em"/"150%" of base, and the keywords xx-small ..
// xx-large. nullopt for anything else. The result is kept within 1..1638.
[[nodiscard]] std::optional<int> CssFontSizePoints(std::u16string_view value, int base);

// The decimal number at the start of s (after white space, with its sign);
// s is left at what follows it. nullopt without digits (s untouched).
[[nodiscard]] std::optional<double> CssLeadingNumber(std::u16string_view& s);

// A length in pixels: "24px", "18pt", "2pc", "1in", "2.5cm", "12.7mm", a bare
// number, or "1.5em" at emPixels an em; nullopt for other forms
// (percentages). Negative lengths give nullopt.
[[nodiscard]] std::optional<int> CssLengthPixels(std::u16string_view value, double emPixels = 16);

// The first family of a font-family list, without quotes.
[[nodiscard]] std::u16string CssFirstFontFamily(std::u16string_view value);

// value in lower case (ASCII letters only) and trimmed.
[[nodiscard]] std::u16string CssLower(std::u16string_view value);

}  // namespace kest
