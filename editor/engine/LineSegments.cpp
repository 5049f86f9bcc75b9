#include "editor/engine/LineSegments.h"

#include "editor/engine/TextBoundaries.h"

namespace kest {

namespace {

// Characters between which the line breaking algorithm breaks only after
// spaces: letters (class AL), digits (NU), comma and full stop (IS) never
// break among themselves, and a break follows a run of spaces before a
// letter or digit.
constexpr bool IsPlain(char16_t c) noexcept {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ' ||
         c == u',' || c == u'.' || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// Korean is broken between words, at its spaces, as Qt and Korean word
// processors do, rather than between any two syllables.
constexpr bool IsHangul(char16_t c) noexcept {
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
         (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}

}  // namespace

TLineSegmentWalker::TLineSegmentWalker(std::u16string_view text, size_t start) noexcept
    : FText(text), FPos(start < text.size() ? start : text.size()) {}

TLineSegmentWalker::~TLineSegmentWalker() = default;
TLineSegmentWalker::TLineSegmentWalker(TLineSegmentWalker&&) noexcept = default;
TLineSegmentWalker& TLineSegmentWalker::operator=(TLineSegmentWalker&&) noexcept = default;

std::u16string_view TLineSegmentWalker::Next() {
  const size_t start = FPos;
  const size_t size = FText.size();
  size_t i = start;
  while (i < size && FText[i] != u' ' && IsPlain(FText[i])) ++i;
  size_t end = i;
  while (end < size && FText[end] == u' ') ++end;
  // The piece is plain and a letter or digit follows its spaces: the break
  // is after the spaces. (ICU keeps a comma or full stop that follows a
  // space with the piece before.)
  const bool plain = (i == size || FText[i] == u' ') &&
                     (end == size || (IsPlain(FText[end]) && FText[end] != u',' && FText[end] != u'.'));
  if (!plain) {
    if (!FBreaks) FBreaks = std::make_unique<TTextBoundaries>(TBoundaryKind::Line, FText);
    end = FBreaks->Following(start);
    while (end < size && IsHangul(FText[end - 1]) && IsHangul(FText[end])) end = FBreaks->Following(end);
  }
  FPos = end;
  return FText.substr(start, end - start);
}

size_t SkipLineSegmentsOffset(std::u16string_view text, int count) {
  TLineSegmentWalker walker(text);
  for (int i = 0; i < count && !walker.AtEnd(); ++i) walker.Next();
  return walker.Position();
}

size_t VisibleLength(std::u16string_view piece) noexcept {
  size_t n = piece.size();
  while (n > 0 && piece[n - 1] == u' ') --n;
  return n;
}

}  // namespace kest
