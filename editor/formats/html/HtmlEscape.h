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

// Where the text written so far leaves its paragraph, for the next piece.
struct THtmlSpaces {
  bool LineStart = true;    // nothing written in the paragraph yet
  bool AfterSpace = false;  // the last character written was an ordinary space
};

// EscapeHtmlText with ordinary spaces that a browser still shows as they
// are: a space after an ordinary one, one at the start of the paragraph and
// (when endsParagraph) the text's last character are "&nbsp;", since
// browsers collapse runs of spaces and drop them at the ends of a line.
void AppendEscapedParagraphText(std::u16string& out, std::u16string_view text, THtmlSpaces& spaces, bool endsParagraph);

// A value for a double-quoted attribute: "&", '"' and "<" as references.
[[nodiscard]] std::u16string EscapeHtmlAttribute(std::u16string_view value);

}  // namespace kest
