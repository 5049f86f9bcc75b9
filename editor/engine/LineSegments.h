// Cutting text into the pieces layout lays along a line: each piece runs
// from one line-break opportunity of the Unicode line breaking algorithm to
// the next, trailing spaces included ("word " in Latin text, one ideograph
// in Chinese, one dictionary word in Thai).
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace kest {

class TTextBoundaries;

// Walks the pieces of a text by position, so cutting a long text costs time
// in its length. Latin letters, digits, spaces, commas and full stops break
// only after spaces, which the walker finds by itself; a piece that holds
// or borders any other character asks ICU. The text must outlive the walker.
class TLineSegmentWalker {
 public:
  explicit TLineSegmentWalker(std::u16string_view text, size_t start = 0) noexcept;
  ~TLineSegmentWalker();
  TLineSegmentWalker(TLineSegmentWalker&&) noexcept;
  TLineSegmentWalker& operator=(TLineSegmentWalker&&) noexcept;

  [[nodiscard]] bool AtEnd() const noexcept { return FPos >= FText.size(); }
  // Code units already walked over.
  [[nodiscard]] size_t Position() const noexcept { return FPos; }
  // The next piece; empty at the end.
  std::u16string_view Next();

 private:
  std::u16string_view FText;
  size_t FPos;
  std::unique_ptr<TTextBoundaries> FBreaks;  // made on the first piece that needs ICU
};

// Where the text behind the first count pieces begins (the end of the text
// when it has fewer pieces).
[[nodiscard]] size_t SkipLineSegmentsOffset(std::u16string_view text, int count);

// The length of piece without its trailing spaces, which hang past the end
// of a line rather than push the piece to the next one.
[[nodiscard]] size_t VisibleLength(std::u16string_view piece) noexcept;

}  // namespace kest
