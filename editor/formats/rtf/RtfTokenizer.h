// Cuts RTF bytes into tokens: braces, control words with their parameter,
// control symbols, hex escapes and runs of text.
#pragma once

#include <cstdint>
#include <string_view>

namespace kest {

enum class TRtfTokenKind : uint8_t {
  tkEnd,         // no more input
  tkGroupOpen,   // "{"
  tkGroupClose,  // "}"
  tkWord,        // "\name" with an optional parameter
  tkSymbol,      // "\" and one other character (CR and LF read as a paragraph end)
  tkHex,         // "\'hh"
  tkText         // bytes up to the next backslash, brace, CR or LF
};

// Value type; Text refers into the tokenizer's input.
struct TRtfToken {
  TRtfTokenKind Kind = TRtfTokenKind::tkEnd;
  std::string_view Text;  // the word's name, the symbol, or the text run
  bool HasParam = false;
  int Param = 0;          // clamped to the int range
  uint8_t Byte = 0;       // the value of a hex escape
  size_t Offset = 0;      // where the token starts
  bool Skipped = false;   // read over, standing for nothing
};

// Reads a byte string it does not own. Raw CR and LF between tokens are no
// content and are passed over. Never reads past the end: a hex escape cut
// short yields nothing, a parameter too long is clamped.
class TRtfTokenizer {
 public:
  explicit TRtfTokenizer(std::string_view input) : FInput(input) {}

  TRtfToken Next();
  // The next count raw bytes (fewer at the end), for "\bin".
  std::string_view ReadBinary(size_t count);
  [[nodiscard]] size_t Position() const noexcept { return FAt; }

 private:
  TRtfToken NextOrSkip();

  std::string_view FInput;
  size_t FAt = 0;
};

}  // namespace kest
