// Word cutting for line breaking: a word carries its trailing space, and a
// run of n spaces is n words.
#include "editor/engine/Words.h"

namespace kest {

std::u16string NextWord(std::u16string& text) {
  const size_t space = text.find(u' ');
  std::u16string word;
  if (space == std::u16string::npos) {
    word.swap(text);
  } else {
    word = text.substr(0, space + 1);
    text.erase(0, space + 1);
  }
  return word;
}

size_t SkipWordsOffset(std::u16string_view text, int count) noexcept {
  // Stops right behind the count-th space, or at the end of the text.
  size_t pos = 0;
  for (int spaces = 0; spaces < count && pos < text.size(); ++pos) {
    if (text[pos] == u' ') ++spaces;
  }
  return pos;
}

}  // namespace kest
