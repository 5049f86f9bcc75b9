// The RTF tokenizer.
#include "editor/formats/rtf/RtfTokenizer.h"

#include <climits>

namespace kest {
namespace {

bool IsLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
// Returns -1 for a character that is no hex digit, which Next's escape handling tests for.
int HexValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string_view TRtfTokenizer::ReadBinary(size_t count) {
  // Compares with the bytes left rather than adding count to FAt, as that sum could wrap around
  // for a huge count.
  const size_t n = count < FInput.size() - FAt ? count : FInput.size() - FAt;
  const std::string_view bytes = FInput.substr(FAt, n);
  FAt += n;
  return bytes;
}

TRtfToken TRtfTokenizer::Next() {
  for (;;) {
    TRtfToken token = NextOrSkip();
    // The loop ends because a skipped token has always moved FAt past at least its backslash and
    // quote.
    if (!token.Skipped) return token;
  }
}

TRtfToken TRtfTokenizer::NextOrSkip() {
  while (FAt < FInput.size() && (FInput[FAt] == '\r' || FInput[FAt] == '\n')) ++FAt;
  TRtfToken token;
  token.Offset = FAt;
  // The token's default kind is tkEnd, so further calls at the end keep returning it.
  if (FAt >= FInput.size()) return token;
  const char c = FInput[FAt];
  if (c == '{' || c == '}') {
    token.Kind = c == '{' ? TRtfTokenKind::tkGroupOpen : TRtfTokenKind::tkGroupClose;
    ++FAt;
    return token;
  }
  if (c != '\\') {
    // Line breaks were passed over above, so the run holds at least one byte.
    const size_t start = FAt;
    while (FAt < FInput.size()) {
      const char d = FInput[FAt];
      if (d == '\\' || d == '{' || d == '}' || d == '\r' || d == '\n') break;
      ++FAt;
    }
    token.Kind = TRtfTokenKind::tkText;
    token.Text = FInput.substr(start, FAt - start);
    return token;
  }
  ++FAt;  // the backslash
  if (FAt >= FInput.size()) {
    token.Kind = TRtfTokenKind::tkEnd;
    return token;
  }
  const char first = FInput[FAt];
  if (!IsLetter(first)) {
    ++FAt;
    if (first == '\'') {
      const int high = FAt < FInput.size() ? HexValue(FInput[FAt]) : -1;
      const int low = FAt + 1 < FInput.size() ? HexValue(FInput[FAt + 1]) : -1;
      if (high < 0 || low < 0) {
        // A cut-off escape stands for nothing, its one digit included.
        if (high >= 0) ++FAt;
        token.Skipped = true;
        return token;
      }
      FAt += 2;
      token.Kind = TRtfTokenKind::tkHex;
      // "\'e9" gives 14 * 16 + 9 = 233.
      token.Byte = static_cast<uint8_t>(high * 16 + low);
      return token;
    }
    token.Kind = TRtfTokenKind::tkSymbol;
    token.Text = FInput.substr(FAt - 1, 1);
    // Both line break characters become "\n". Of a CR LF pair the LF is left behind, and the next
    // call passes over it.
    if (first == '\r' || first == '\n') token.Text = "\n";
    return token;
  }
  const size_t start = FAt;
  while (FAt < FInput.size() && IsLetter(FInput[FAt])) ++FAt;
  token.Kind = TRtfTokenKind::tkWord;
  token.Text = FInput.substr(start, FAt - start);
  bool negative = false;
  // A hyphen is a sign only when a digit follows; in "\par-x" it stays in the input as text.
  if (FAt + 1 < FInput.size() && FInput[FAt] == '-' && IsDigit(FInput[FAt + 1])) {
    negative = true;
    ++FAt;
  }
  if (FAt < FInput.size() && IsDigit(FInput[FAt])) {
    long long value = 0;
    while (FAt < FInput.size() && IsDigit(FInput[FAt])) {
      // Growth stops once the value exceeds INT_MAX, so it cannot overflow long long, yet the
      // remaining digits are still consumed and do not turn into text.
      if (value <= INT_MAX) value = value * 10 + (FInput[FAt] - '0');
      ++FAt;
    }
    if (value > INT_MAX) value = INT_MAX;
    token.HasParam = true;
    // Clamping comes before the sign, so the lowest parameter is -2147483647.
    token.Param = static_cast<int>(negative ? -value : value);
  }
  // One space is taken and no more; a second one is document text.
  if (FAt < FInput.size() && FInput[FAt] == ' ') ++FAt;  // the delimiting space belongs to the word
  return token;
}

}  // namespace kest
