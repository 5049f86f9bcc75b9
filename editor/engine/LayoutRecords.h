// Records the layout operations hand around: a measured piece of text and
// one broken line.
#pragma once

#include "Elements.h"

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
  bool operator==(const TLineInfo&) const = default;
};

// Paper sizes SetPageSize knows.
enum class TPageSize : uint8_t { psA4, psA5, psA6, psLetter, psLegal };

}  // namespace kest
