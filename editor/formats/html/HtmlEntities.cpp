// Decoding character references with the generated table of named ones.
#include "editor/formats/html/HtmlEntities.h"

#include <algorithm>
#include <array>

namespace kest {
namespace {

bool IsAsciiAlnum(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Accented-letter names differ only by case (eacute, Eacute), so they are
// never matched in another case.
bool NamesAccentedLetter(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  static constexpr std::array<std::string_view, 7> kParts{"cute", "grave", "uml", "circ", "tilde", "ring", "cedil"};
  return std::any_of(kParts.begin(), kParts.end(), [&](std::string_view p) { return name.find(p) != std::string::npos; });
}

void AppendEntity(std::u16string& out, const THtmlEntity& entity) {
  // The no-break space reads as an ordinary one: this editor writes every
  // space as "&nbsp;" and has no no-break space of its own.
  if (entity.First == 0xA0 && entity.Name.starts_with("nbsp")) {
    out += u' ';
    return;
  }
  AppendCodePoint(out, entity.First);
  if (entity.Second != 0) AppendCodePoint(out, entity.Second);
}

size_t DecodeNumeric(std::u16string_view text, size_t at, std::u16string& out) {
  size_t i = at + 2;  // after "&#"
  const bool hex = i < text.size() && (text[i] == u'x' || text[i] == u'X');
  if (hex) ++i;
  char32_t value = 0;
  bool overflow = false;
  for (; i < text.size(); ++i) {
    const int digit = hex ? HexValue(text[i]) : (text[i] >= u'0' && text[i] <= u'9' ? text[i] - u'0' : -1);
    if (digit < 0) break;
    value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    if (value > 0x10FFFF) {
      overflow = true;
      value = 0x110000;
    }
  }
  if (i >= text.size() || text[i] != u';') {
    out = u"&";
    return at + 1;
  }
  if (overflow || value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) value = 0xFFFD;
  out.clear();
  AppendCodePoint(out, value);
  return i + 1;
}

}  // namespace

void AppendCodePoint(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

const THtmlEntity* FindHtmlEntity(std::string_view name) {
  const THtmlEntity* end = kHtmlEntities + kHtmlEntityCount;
  const THtmlEntity* it =
      std::lower_bound(kHtmlEntities, end, name, [](const THtmlEntity& e, std::string_view n) { return e.Name < n; });
  return it != end && it->Name == name ? it : nullptr;
}

size_t DecodeCharacterReference(std::u16string_view text, size_t at, std::u16string& out, bool inAttribute) {
  out.clear();
  if (at + 1 < text.size() && text[at + 1] == u'#') return DecodeNumeric(text, at, out);
  size_t i = at + 1;
  // The longest name is 32 characters; longer runs of letters name nothing.
  while (i < text.size() && IsAsciiAlnum(text[i]) && i - at <= 40) ++i;
  std::string name;
  for (size_t k = at + 1; k < i; ++k) name += static_cast<char>(text[k]);
  if (i < text.size() && text[i] == u';' && !name.empty()) {
    name += ';';
    const THtmlEntity* entity = FindHtmlEntity(name);
    if (entity == nullptr && !NamesAccentedLetter(name)) {
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
      entity = FindHtmlEntity(lower);
    }
    // A name the table does not know stays as written.
    if (entity != nullptr) AppendEntity(out, *entity);
    else out = std::u16string(text.substr(at, i + 1 - at));
    return i + 1;
  }
  // Without ";": the longest legacy name at the start of the letters.
  for (size_t length = name.size(); length > 0; --length) {
    if (const THtmlEntity* entity = FindHtmlEntity(std::string_view(name).substr(0, length))) {
      const size_t after = at + 1 + length;
      if (inAttribute && after < text.size() && (IsAsciiAlnum(text[after]) || text[after] == u'=')) break;
      AppendEntity(out, *entity);
      return at + 1 + length;
    }
  }
  out = u"&";
  return at + 1;
}

std::u16string DecodeCharacterReferences(std::u16string_view value) {
  std::u16string result;
  std::u16string piece;
  size_t i = 0;
  while (i < value.size()) {
    if (value[i] == u'&') {
      i = DecodeCharacterReference(value, i, piece, true);
      result += piece;
    } else {
      result += value[i++];
    }
  }
  return result;
}

}  // namespace kest
