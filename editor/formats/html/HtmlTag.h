// One tag of an HTML text: its name and attributes, read from the "<" on.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kest {

struct THtmlAttribute {
  std::u16string Name;   // lower case
  std::u16string Value;  // without its quotes, character references decoded
};

// A tag; a closing tag's name starts with "/" ("/b"), a comment is "!--".
struct THtmlTag {
  std::u16string Name;  // lower case
  std::vector<THtmlAttribute> Attributes;
  size_t End = 0;  // position after the closing ">"

  // The value of the named attribute (lower-case name), or nullopt.
  [[nodiscard]] std::optional<std::u16string> Attribute(std::u16string_view name) const;
};

// Reads the tag whose "<" stands at text[at]. The name runs to white space,
// ">", "/" (after the first character), "[" or NUL; attributes are name,
// name=value, name="value" or name='value' (a ">" inside quotes belongs to
// the value). A comment ("<!--") ends at "-->". nullopt when the text ends
// before the tag's ">".
[[nodiscard]] std::optional<THtmlTag> ReadHtmlTag(std::u16string_view text, size_t at);

// Position of the "<" of the closing tag "</name" (name in lower case) from
// at on, matched without case, or npos.
[[nodiscard]] size_t FindClosingTag(std::u16string_view text, size_t at, std::u16string_view name);

}  // namespace kest
