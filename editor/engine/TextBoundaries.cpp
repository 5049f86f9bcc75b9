// ICU's break iterators behind the boundary walker. Making an ICU iterator
// loads and compiles its rules (tens of microseconds), so each thread keeps
// one per kind and hands it to one walker at a time; pointing it at a new
// text through a UText costs nothing more than the walk itself.
#include "editor/engine/TextBoundaries.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utext.h>

#include <algorithm>
#include <array>

namespace kest {

namespace {

// Answers boundary questions about UTF-16 text with ICU iterators built for the root locale, so
// results do not follow the user's language. A walker borrows its thread's cached iterator, or
// clones it when another walker holds it, points it at the text and gives it back on destruction.
// The free functions make a short-lived walker for each call and combine its queries. Where no
// iterator can be had, the walker still answers: every code unit counts as a boundary and nothing
// counts as a word.
std::unique_ptr<icu::BreakIterator> MakeIterator(TBoundaryKind kind) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale& root = icu::Locale::getRoot();
  std::unique_ptr<icu::BreakIterator> it;
  switch (kind) {
    case TBoundaryKind::Grapheme: it.reset(icu::BreakIterator::createCharacterInstance(root, status)); break;
    case TBoundaryKind::Word: it.reset(icu::BreakIterator::createWordInstance(root, status)); break;
    case TBoundaryKind::Line: it.reset(icu::BreakIterator::createLineInstance(root, status)); break;
  }
  if (U_FAILURE(status)) it.reset();
  return it;
}

// The thread's prepared iterators, one per kind, and whether a walker holds it.
struct TCachedIterator {
  std::unique_ptr<icu::BreakIterator> Iterator;
  bool Lent = false;
};

TCachedIterator& Cached(TBoundaryKind kind) {
  // The size must cover every TBoundaryKind, whose value is the index. Since the slots belong to
  // the thread, a walker that borrows one has to be destroyed on the thread that made it.
  thread_local std::array<TCachedIterator, 3> cache;
  TCachedIterator& slot = cache[static_cast<size_t>(kind)];
  // A failed creation leaves the slot empty, so the next walker tries again.
  if (!slot.Iterator) slot.Iterator = MakeIterator(kind);
  return slot;
}

}  // namespace

struct TTextBoundaries::TState {
  TBoundaryKind Kind;
  icu::BreakIterator* Iterator = nullptr;
  std::unique_ptr<icu::BreakIterator> Owned;  // when the thread's one was lent out
  TCachedIterator* Borrowed = nullptr;
  UText Text = UTEXT_INITIALIZER;
};

TTextBoundaries::TTextBoundaries(TBoundaryKind kind, std::u16string_view text)
    : FState(std::make_unique<TState>()), FLength(text.size()) {
  FState->Kind = kind;
  TCachedIterator& slot = Cached(kind);
  if (slot.Iterator && !slot.Lent) {
    slot.Lent = true;
    FState->Borrowed = &slot;
    FState->Iterator = slot.Iterator.get();
  } else if (slot.Iterator) {
    // Two live walkers cannot share an iterator, because each would move the other's text and
    // position.
    FState->Owned.reset(slot.Iterator->clone());
    FState->Iterator = FState->Owned.get();
  }
  if (FState->Iterator == nullptr) return;
  UErrorCode status = U_ZERO_ERROR;
  // The UText reads the caller's buffer in place, which is why the text must outlive the walker.
  utext_openUChars(&FState->Text, text.data(), static_cast<int64_t>(text.size()), &status);
  if (U_SUCCESS(status)) FState->Iterator->setText(&FState->Text, status);
  if (U_FAILURE(status)) {
    if (FState->Borrowed) FState->Borrowed->Lent = false;
    // Cleared so that the destructor does not mark the slot free again while a later walker holds
    // it.
    FState->Borrowed = nullptr;
    FState->Iterator = nullptr;
  }
}

TTextBoundaries::~TTextBoundaries() {
  if (FState->Borrowed) FState->Borrowed->Lent = false;
  utext_close(&FState->Text);
}

size_t TTextBoundaries::Following(size_t pos) const {
  if (pos >= FLength) return FLength;
  if (FState->Iterator == nullptr) return pos + 1;  // no ICU data: every code unit
  // Each query passes an absolute position, so calls may come in any order although they move the
  // iterator.
  const int32_t next = FState->Iterator->following(static_cast<int32_t>(pos));
  return next == icu::BreakIterator::DONE ? FLength : static_cast<size_t>(next);
}

size_t TTextBoundaries::Preceding(size_t pos) const {
  if (pos == 0) return 0;
  pos = std::min(pos, FLength);
  if (FState->Iterator == nullptr) return pos - 1;
  const int32_t before = FState->Iterator->preceding(static_cast<int32_t>(pos));
  return before == icu::BreakIterator::DONE ? 0 : static_cast<size_t>(before);
}

bool TTextBoundaries::IsBoundary(size_t pos) const {
  if (pos == 0 || pos >= FLength) return true;
  if (FState->Iterator == nullptr) return true;
  return FState->Iterator->isBoundary(static_cast<int32_t>(pos)) != 0;
}

bool TTextBoundaries::IsWordAt(size_t pos) const {
  if (pos >= FLength || FState->Iterator == nullptr) return false;
  // The rule status of a boundary describes the segment that ends there.
  FState->Iterator->following(static_cast<int32_t>(pos));
  return FState->Iterator->getRuleStatus() != UBRK_WORD_NONE;
}

size_t NextGraphemeBoundary(std::u16string_view text, size_t pos) {
  return TTextBoundaries(TBoundaryKind::Grapheme, text).Following(pos);
}

size_t PreviousGraphemeBoundary(std::u16string_view text, size_t pos) {
  return TTextBoundaries(TBoundaryKind::Grapheme, text).Preceding(pos);
}

size_t GraphemeStartAtOrBefore(std::u16string_view text, size_t pos) {
  // The end of the text counts as a boundary, and a pos beyond it is brought back to it.
  if (pos >= text.size()) return text.size();
  const TTextBoundaries clusters(TBoundaryKind::Grapheme, text);
  return clusters.IsBoundary(pos) ? pos : clusters.Preceding(pos);
}

size_t BackspaceStart(std::u16string_view text, size_t pos) {
  pos = std::min(pos, text.size());
  if (pos == 0) return 0;
  const size_t cluster = PreviousGraphemeBoundary(text, pos);
  int32_t last = static_cast<int32_t>(pos);
  UChar32 c = 0;
  // Steps back over a whole code point, so a surrogate pair is never split.
  U16_PREV(text.data(), 0, last, c);
  if (static_cast<size_t>(last) <= cluster) return cluster;
  const int8_t type = u_charType(c);
  const bool mark = type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK;
  const bool variationSelector = (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
  // For "e" followed by U+0301 and pos 2, the cluster starts at 0 and the mark at 1, so 1 is
  // returned and the "e" stays. Variation selectors are marks too, but they only choose a
  // character's look, so the cluster goes whole.
  return mark && !variationSelector ? static_cast<size_t>(last) : cluster;
}

size_t NextWordStart(std::u16string_view text, size_t pos) {
  const TTextBoundaries words(TBoundaryKind::Word, text);
  // In "ab, cd" from 0 the boundaries 2 and 3 start a comma and a space, and 4 starts a word, so
  // the result is 4.
  for (size_t at = words.Following(pos); at < text.size(); at = words.Following(at))
    if (words.IsWordAt(at)) return at;
  return text.size();
}

size_t PreviousWordStart(std::u16string_view text, size_t pos) {
  const TTextBoundaries words(TBoundaryKind::Word, text);
  // The loop stops at 0 without testing it, so leading spaces or punctuation also give 0.
  for (size_t at = words.Preceding(pos); at > 0; at = words.Preceding(at))
    if (words.IsWordAt(at)) return at;
  return 0;
}

bool StartsWithWord(std::u16string_view text) {
  return !text.empty() && TTextBoundaries(TBoundaryKind::Word, text).IsWordAt(0);
}

bool EndsWithWord(std::u16string_view text) {
  if (text.empty()) return false;
  const TTextBoundaries words(TBoundaryKind::Word, text);
  // The last boundary before the end starts the final segment; in "ab " that is the space, so the
  // answer is false.
  return words.IsWordAt(words.Preceding(text.size()));
}

}  // namespace kest
