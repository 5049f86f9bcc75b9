// Word boundaries for spell checking. Letters are told from punctuation by
// the C library's Unicode character classes (the C.UTF-8 locale, made once
// and kept for the life of the process); without that locale everything
// outside ASCII that is no known punctuation counts as a letter.
#include "editor/spelling/SpellWords.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>

#include "editor/platform/Utf.h"

namespace kest {

namespace {

locale_t UnicodeCharacterClasses() {
  static const locale_t classes = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return classes;
}

// Digits of the scripts whose numbers turn up in running text; the C
// library counts the non-ASCII ones among the letters.
bool IsDigit(char32_t c) noexcept {
  return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9) ||
         (c >= 0x0966 && c <= 0x096F) || (c >= 0xFF10 && c <= 0xFF19);
}

// Combining marks belong to the letter before them.
bool IsCombiningMark(char32_t c) noexcept {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

bool IsLetterOrDigit(char32_t c) noexcept {
  if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
  if (IsDigit(c) || IsCombiningMark(c)) return true;
  if (const locale_t classes = UnicodeCharacterClasses(); classes != static_cast<locale_t>(nullptr))
    return iswalnum_l(static_cast<wint_t>(c), classes) != 0;
  // Latin-1 punctuation and symbols, general punctuation, CJK punctuation.
  const bool punctuation = (c >= 0xA0 && c <= 0xBF && c != 0xAA && c != 0xB5 && c != 0xBA) || c == 0xD7 ||
                           c == 0xF7 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F);
  return !punctuation;
}

bool IsApostrophe(char32_t c) noexcept { return c == U'\'' || c == 0x2019; }

// The code point at i and how many code units it takes.
std::pair<char32_t, size_t> CodePointAt(std::u16string_view text, size_t i) noexcept {
  const char16_t c = text[i];
  if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
    return {0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00), 2};
  return {c, 1};
}

}  // namespace

bool IsSpellSpace(char16_t c) noexcept {
  switch (c) {
    case u' ':
    case u'\t':
    case u'\r':
    case u'\n':
    case u'\v':
    case u'\f':
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return c >= 0x2000 && c <= 0x200A;
  }
}

std::vector<TTokenWord> WordsOfToken(std::u16string_view token) {
  std::vector<TTokenWord> words;
  size_t i = 0;
  while (i < token.size()) {
    const auto [c, width] = CodePointAt(token, i);
    if (!IsLetterOrDigit(c)) {
      i += width;
      continue;
    }
    const size_t start = i;
    i += width;
    while (i < token.size()) {
      const auto [next, nextWidth] = CodePointAt(token, i);
      if (IsLetterOrDigit(next)) {
        i += nextWidth;
      } else if (IsApostrophe(next) && i + 1 < token.size() && IsLetterOrDigit(CodePointAt(token, i + 1).first)) {
        i += nextWidth;
      } else {
        break;
      }
    }
    words.push_back({start, i - start});
  }
  return words;
}

bool IsAddressToken(std::u16string_view token) noexcept {
  std::u16string lower(token);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; });
  const std::u16string_view text(lower);
  if (text.find(u"://") != std::u16string_view::npos || text.find(u"mailto:") != std::u16string_view::npos ||
      text.find(u"www.") != std::u16string_view::npos)
    return true;
  // A mail address: something on both sides of an '@' (a handle like
  // "@name" is no address).
  const size_t at = text.find(u'@');
  return at != std::u16string_view::npos && at > 0 && at + 1 < text.size();
}

bool IsCheckedWord(std::u16string_view word) noexcept {
  if (word.size() < 2) return false;
  for (size_t i = 0; i < word.size();) {
    const auto [c, width] = CodePointAt(word, i);
    if (IsDigit(c)) return false;
    i += width;
  }
  return true;
}

}  // namespace kest
