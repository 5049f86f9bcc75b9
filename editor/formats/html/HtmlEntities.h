// Character references in HTML text and attribute values: the named ones of
// HTML5 (a generated table) and the numeric ones.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kest {

// One named reference: its name without the "&" (with the ";" where the
// name is written with one) and the one or two code points it stands for
// (Second is 0 for one).
struct THtmlEntity {
  std::string_view Name;
  char32_t First;
  char32_t Second;
};

// Every named reference, sorted by name (byte order).
extern const THtmlEntity kHtmlEntities[];
extern const size_t kHtmlEntityCount;

// The entity of exactly that name (case matters), or nil.
[[nodiscard]] const THtmlEntity* FindHtmlEntity(std::string_view name);

// Decodes the reference whose "&" stands at text[at]; the result goes to
// out and the return value is the position after what was consumed.
// - "&#65;", "&#x42;": one character (above U+FFFF as a surrogate pair; 0,
//   surrogates and values past U+10FFFF give U+FFFD). Without the closing
//   ";" only the "&" is consumed and given back.
// - "&name;": the named character; unknown names give a lone "&" and are
//   consumed with their ";". Names are matched exactly, then in lower case
//   unless they name an accented letter (eacute, Agrave, ...).
// - "&name" without ";": the longest legacy name that starts the letters
//   (as "&amp" or "&copy"), else a lone "&" with the letters left as text.
// "&nbsp;" gives an ordinary space, the form this editor writes spaces in.
// In an attribute value a legacy name followed by a letter, digit or "="
// is left as it stands (it is part of a URL's query).
size_t DecodeCharacterReference(std::u16string_view text, size_t at, std::u16string& out, bool inAttribute = false);

// Every reference in value decoded (attribute values).
[[nodiscard]] std::u16string DecodeCharacterReferences(std::u16string_view value);

// Appends a code point as UTF-16.
void AppendCodePoint(std::u16string& out, char32_t c);

}  // namespace kest
