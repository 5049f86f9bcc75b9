// Unicode text segmentation: the characters users see (grapheme clusters),
// words (both by UAX #29) and the places a line may break (UAX #14, with
// dictionary breaking for scripts written without spaces). Backed by ICU;
// the interface speaks UTF-16 offsets and holds no ICU type, so callers stay
// free of it.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace kest {

enum class TBoundaryKind { Grapheme, Word, Line };

// Walks the boundaries of one kind in a text. 0 and the text's length are
// always boundaries. The text must outlive the walker. Walkers are cheap to
// make: each thread keeps one prepared ICU iterator per kind and a walker
// borrows it (a second live walker of the same kind clones its own).
class TTextBoundaries {
 public:
  TTextBoundaries(TBoundaryKind kind, std::u16string_view text);
  ~TTextBoundaries();
  TTextBoundaries(const TTextBoundaries&) = delete;
  TTextBoundaries& operator=(const TTextBoundaries&) = delete;

  // The first boundary after pos (the text's length when none is).
  [[nodiscard]] size_t Following(size_t pos) const;
  // The last boundary before pos (0 when none is).
  [[nodiscard]] size_t Preceding(size_t pos) const;
  [[nodiscard]] bool IsBoundary(size_t pos) const;
  // For word boundaries: whether the segment that starts at pos (a boundary)
  // is a word (letters, numbers, kana, ideographs) rather than spaces or
  // punctuation.
  [[nodiscard]] bool IsWordAt(size_t pos) const;

 private:
  struct TState;
  std::unique_ptr<TState> FState;
  size_t FLength;
};

// One-off conveniences over a walker.
[[nodiscard]] size_t NextGraphemeBoundary(std::u16string_view text, size_t pos);
[[nodiscard]] size_t PreviousGraphemeBoundary(std::u16string_view text, size_t pos);
// pos itself when it is a boundary, else the cluster start before it.
[[nodiscard]] size_t GraphemeStartAtOrBefore(std::u16string_view text, size_t pos);

// Where Backspace at pos starts deleting: after a letter with combining
// marks it takes the last mark first (as Qt, browsers and word processors
// do, so a wrong accent can be retyped without the letter); anything else
// users see as one character (an emoji sequence, a flag, a Hangul syllable
// of jamo) goes whole.
[[nodiscard]] size_t BackspaceStart(std::u16string_view text, size_t pos);

// Where the caret goes for Ctrl+Right from pos: the start of the next word,
// past the spaces and punctuation before it (the text's length when no word
// follows). Ctrl+Left goes to the start of the word before pos.
[[nodiscard]] size_t NextWordStart(std::u16string_view text, size_t pos);
[[nodiscard]] size_t PreviousWordStart(std::u16string_view text, size_t pos);
// Whether text begins or ends inside a word (a word that may go on in the
// run beside it).
[[nodiscard]] bool StartsWithWord(std::u16string_view text);
[[nodiscard]] bool EndsWithWord(std::u16string_view text);

}  // namespace kest
