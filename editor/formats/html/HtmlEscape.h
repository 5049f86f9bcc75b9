// Escaping text for the HTML writer: markup characters, spaces, a fixed set
// of named letters and symbols, and numeric references above U+0100.
#pragma once

#include <string>
#include <string_view>

namespace kest {

// "&" -> "&amp;" (a literal "*amp;" too), '"' "<" ">" to their names, every
// space to "&nbsp;" (a plain space when spaceAsNbsp is false), the accented
// letters and symbols of the table to named or numeric references, "(c)" to
// "&copy;", and every other code unit above 256 to "&#N;" (a surrogate pair
// as one reference to its code point).
[[nodiscard]] std::u16string EscapeHtmlText(std::u16string_view text, bool spaceAsNbsp = true);
// EscapeHtmlText appended to out.
void AppendEscapedHtmlText(std::u16string& out, std::u16string_view text, bool spaceAsNbsp = true);

// A value for a double-quoted attribute: "&", '"' and "<" as references.
[[nodiscard]] std::u16string EscapeHtmlAttribute(std::u16string_view value);

}  // namespace kest
