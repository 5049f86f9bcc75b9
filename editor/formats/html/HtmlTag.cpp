// Reading a tag and its attributes.
#include "editor/formats/html/HtmlTag.h"

#include "editor/formats/html/HtmlEntities.h"

namespace kest {
namespace {

// Scans HTML text by index, without building a tree. ReadHtmlTag takes the name first and then
// loops over the attributes until an unquoted ">", and the End it returns is where a caller
// resumes. Names are lowered as they are stored, so lookups compare exactly against lower-case
// names. FindClosingTag searches on its own and yields a "<" position that ReadHtmlTag accepts.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

}  // namespace

// With duplicate names the first one wins. An attribute written without "=" gives an empty string,
// not nullopt.
std::optional<std::u16string> THtmlTag::Attribute(std::u16string_view name) const {
  for (const THtmlAttribute& a : Attributes)
    if (a.Name == name) return a.Value;
  return std::nullopt;
}

std::optional<THtmlTag> ReadHtmlTag(std::u16string_view text, size_t at) {
  THtmlTag tag;
  // at must be below text.size(), because substr throws when i is past the end.
  size_t i = at + 1;
  if (text.substr(i, 3) == u"!--") {
    const size_t close = text.find(u"-->", i + 3);
    if (close == std::u16string_view::npos) return std::nullopt;
    tag.Name = u"!--";
    tag.End = close + 3;
    return tag;
  }
  while (i < text.size()) {
    const char16_t c = text[i];
    // "</b>" gives "/b", but "<br/>" gives "br".
    if (IsSpace(c) || c == u'>' || c == 0 || c == u'[' || (c == u'/' && !tag.Name.empty())) break;
    tag.Name += Lower(c);
    ++i;
  }
  while (i < text.size()) {
    const char16_t c = text[i];
    if (c == u'>') {
      tag.End = i + 1;
      return tag;
    }
    if (IsSpace(c) || c == u'/' || c == 0) {
      ++i;
      continue;
    }
    if (c == u'"' || c == u'\'') {
      // A stray quoted piece: passed over as a whole.
      const size_t close = text.find(c, i + 1);
      if (close == std::u16string_view::npos) return std::nullopt;
      i = close + 1;
      continue;
    }
    THtmlAttribute attribute;
    // A slash ends the name only directly before ">", so "a/b" stays one name.
    while (i < text.size() && !IsSpace(text[i]) && text[i] != u'>' && text[i] != u'=' && text[i] != 0 &&
           !(text[i] == u'/' && i + 1 < text.size() && text[i + 1] == u'>')) {
      attribute.Name += Lower(text[i]);
      ++i;
    }
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i < text.size() && text[i] == u'=') {
      ++i;
      while (i < text.size() && IsSpace(text[i])) ++i;
      if (i >= text.size()) return std::nullopt;
      size_t start = i;
      size_t end = i;
      if (text[i] == u'"' || text[i] == u'\'') {
        const size_t close = text.find(text[i], i + 1);
        if (close == std::u16string_view::npos) return std::nullopt;
        start = i + 1;
        end = close;
        i = close + 1;
      } else {
        while (i < text.size() && !IsSpace(text[i]) && text[i] != u'>') ++i;
        end = i;
      }
      // Decoding waits until the bounds are fixed, so a &quot; inside a quoted value cannot end
      // it.
      attribute.Value = DecodeCharacterReferences(text.substr(start, end - start));
    }
    if (!attribute.Name.empty()) tag.Attributes.push_back(std::move(attribute));
    else if (i < text.size() && text[i] != u'>') ++i;  // a lone "=" or NUL
  }
  return std::nullopt;
}

size_t FindClosingTag(std::u16string_view text, size_t at, std::u16string_view name) {
  for (size_t i = text.find(u"</", at); i != std::u16string_view::npos; i = text.find(u"</", i + 2)) {
    size_t k = 0;
    while (k < name.size() && i + 2 + k < text.size() && Lower(text[i + 2 + k]) == name[k]) ++k;
    if (k < name.size()) continue;
    const size_t after = i + 2 + k;
    // The name must end here: searching "b" in "</body></b>" rejects position 0 and returns 7. The
    // end of the text also counts.
    if (after >= text.size() || IsSpace(text[after]) || text[after] == u'>' || text[after] == u'/') return i;
  }
  return std::u16string_view::npos;
}

}  // namespace kest
