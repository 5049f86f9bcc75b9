// What the spell checker reads as words: text is cut at white space into
// tokens, and a token into words of letters and digits (an apostrophe
// between two letters stays inside the word). Addresses, words with digits
// and single letters are not checked.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace kest {

// A word of a token: its first code unit and its length in code units.
struct TTokenWord {
  size_t Start = 0;
  size_t Length = 0;
};

// Spaces, tabs, line ends and the other Unicode spaces end a token.
[[nodiscard]] bool IsSpellSpace(char16_t c) noexcept;
// The words of a token, in order; the code units between them (punctuation,
// symbols, hyphens, apostrophes at a word's edge) belong to no word.
[[nodiscard]] std::vector<TTokenWord> WordsOfToken(std::u16string_view token);
// Whether a token reads as a web or mail address: "://", "mailto:",
// "www." or an '@' with text on both sides.
[[nodiscard]] bool IsAddressToken(std::u16string_view token) noexcept;
// Whether the checker reads word at all: two code units or more and no
// digit.
[[nodiscard]] bool IsCheckedWord(std::u16string_view word) noexcept;

}  // namespace kest
