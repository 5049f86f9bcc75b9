#include "editor/engine/TextSearch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kest {

TSearchNeedle::TSearchNeedle(std::u16string_view text, bool matchCase)
    : FText(text), FMatchCase(matchCase), FFirst(0), FFirstOther(0) {
  if (!matchCase)
    for (char16_t& c : FText) c = UpperCaseOf(c);
  if (FText.empty()) return;
  FFirst = FText[0];
  // Without case, the lower-case form of the first character starts a
  // match too (when it upper-cases back to it).
  const char16_t lower = LowerCaseOf(FFirst);
  FFirstOther = !matchCase && UpperCaseOf(lower) == FFirst ? lower : FFirst;
}

size_t TSearchNeedle::FindStart(std::u16string_view text, size_t from) const noexcept {
  const size_t n = text.size();
  const char16_t* data = text.data();
  size_t i = from;
#if defined(__SSE2__)
  // Eight code units a step: both forms compared at once.
  const __m128i first = _mm_set1_epi16(static_cast<short>(FFirst));
  const __m128i other = _mm_set1_epi16(static_cast<short>(FFirstOther));
  for (; i + 8 <= n; i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi16(units, first), _mm_cmpeq_epi16(units, other));
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
  }
#endif
  for (; i < n; ++i)
    if (data[i] == FFirst || data[i] == FFirstOther) return i;
  return std::u16string_view::npos;
}

}  // namespace kest
