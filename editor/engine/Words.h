// Cutting text at spaces only: each word runs up to and including the next
// space (U+0020). Automatic links use it, since an address keeps its
// punctuation; layout breaks lines at the pieces of LineSegments.h.
#pragma once

#include <string>
#include <string_view>

namespace kest {

// Walks the words of a text by position, so cutting a long text into words
// costs time in its length. The text must outlive the walker.
class TWordWalker {
 public:
  explicit TWordWalker(std::u16string_view text, size_t start = 0) noexcept
      : FText(text), FPos(start < text.size() ? start : text.size()) {}

  [[nodiscard]] bool AtEnd() const noexcept { return FPos >= FText.size(); }
  // Code units already walked over.
  [[nodiscard]] size_t Position() const noexcept { return FPos; }
  // The next word with its trailing space (the rest of the text when no
  // space follows); empty at the end.
  std::u16string_view Next() noexcept {
    const size_t space = FText.find(u' ', FPos);
    const size_t end = space == std::u16string_view::npos ? FText.size() : space + 1;
    const std::u16string_view word = FText.substr(FPos, end - FPos);
    FPos = end;
    return word;
  }

 private:
  std::u16string_view FText;
  size_t FPos;
};

// Takes the first word off text and returns it; text keeps the rest.
std::u16string NextWord(std::u16string& text);

// Where the text behind the first count words begins (the end of the text
// when it has fewer words).
[[nodiscard]] size_t SkipWordsOffset(std::u16string_view text, int count) noexcept;

}  // namespace kest
