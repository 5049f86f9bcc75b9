// Records the layout operations hand around: a measured piece of text and
// one broken line.
#pragma once

#include "editor/engine/Elements.h"

namespace kest {

// Result of MeasureText, in pixels. Callers start from zero: a measurer
// without a device leaves the record untouched.
struct TTextMeasure {
  int Width = 0;
  int Height = 0;
  int SupOffset = 0;
  int SubOffset = 0;
  bool operator==(const TTextMeasure&) const = default;
};

// One line as CalcLine broke it. Extent is the x where the line ends as if it
// were left aligned (left margin included); EndIndex and EndWord say where
// the next line starts (element index, words of that element already laid).
struct TLineInfo {
  TAlignment Alignment = taLeftJustify;
  int Extent = 0;
  int Height = 0;
  int MaxDescent = 0;
  int MaxSubOffset = 0;
  int EndIndex = 0;
  int EndWord = 0;
  int EndOffset = 0;
  bool operator==(const TLineInfo&) const = default;
};

// Where a line starts: element index, words of that element on earlier
// lines and the code units they take.
struct TLineStart {
  int Index = 0;
  int Word = 0;
  int Offset = 0;
  bool operator==(const TLineStart&) const = default;
  // Document order (the offset follows the word count).
  [[nodiscard]] bool operator<(const TLineStart& o) const noexcept {
    return Index < o.Index || (Index == o.Index && Word < o.Word);
  }
};

// Where the line after info starts. CalcLine always moves on; should a line
// ever come back empty, its element is passed over rather than laid out
// forever.
[[nodiscard]] inline TLineStart NextLineStart(const TLineStart& at, const TLineInfo& info) noexcept {
  if (info.EndIndex == at.Index && info.EndWord == at.Word) return {at.Index + 1, 0, 0};
  return {info.EndIndex, info.EndWord, info.EndOffset};
}

// Paper sizes SetPageSize knows.
enum class TPageSize : uint8_t { psA4, psA5, psA6, psLetter, psLegal };

}  // namespace kest
