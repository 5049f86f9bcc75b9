// Cutting text into the words layout breaks lines at: each word runs up to
// and including the next space (U+0020); nothing else breaks a line.
#pragma once

#include <string>

namespace kest {

// Takes the first word off text and returns it; text keeps the rest.
std::u16string NextWord(std::u16string& text);

// What SkipWords leaves: the text behind the skipped words and how many
// code units were skipped.
struct TSkippedWords {
  std::u16string Rest;
  int Skipped = 0;
};

// Skips count words from the start of text; more words than the text has
// leave an empty rest.
TSkippedWords SkipWords(const std::u16string& text, int count);

}  // namespace kest
