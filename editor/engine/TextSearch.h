// Searching text in place: the scan for where a match can start, and the
// comparison of the characters after it, with or without case. Nothing is
// copied or case-converted ahead of the search, so a search costs time in
// the text it passes over and no memory.
#pragma once

#include <cstddef>
#include <string_view>

#include "editor/engine/TextCase.h"

namespace kest {

// What a search looks for: the text, upper-cased when case does not count,
// and the one or two code units its first character may appear as.
class TSearchNeedle {
 public:
  TSearchNeedle(std::u16string_view text, bool matchCase);

  [[nodiscard]] size_t Size() const noexcept { return FText.size(); }
  // Whether c matches the needle's character at index.
  [[nodiscard]] bool Matches(size_t index, char16_t c) const noexcept {
    return (FMatchCase ? c : UpperCaseOf(c)) == FText[index];
  }
  // The first index at or after from where text holds a unit the needle's
  // first character may appear as; npos when there is none.
  [[nodiscard]] size_t FindStart(std::u16string_view text, size_t from) const noexcept;

 private:
  std::u16string FText;
  bool FMatchCase;
  char16_t FFirst;
  char16_t FFirstOther;
};

}  // namespace kest
