// Sizing the control to a sheet of paper, and timing a full content pass.
#include <chrono>
#include <iostream>

#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/Rounding.h"

namespace kest {

// Inches become pixels at 96 to the inch, scaled by DPIratio: Letter is 816 by 1056 at ratio 1 and
// 1224 by 1584 at 1.5. Other values leave the size alone.
void TKestRichEditorBase::SetPageSize(TPageSize pageSize) {
  double width = 0;
  double height = 0;  // inches
  switch (pageSize) {
    case TPageSize::psA4: width = 8.27, height = 11.69; break;
    case TPageSize::psA5: width = 5.82, height = 8.27; break;
    case TPageSize::psA6: width = 4.13, height = 5.82; break;
    case TPageSize::psLetter: width = 8.5, height = 11; break;
    case TPageSize::psLegal: width = 8.5, height = 14; break;
    default: return;
  }
  SetOuterSize({Round(DPIratio * 96 * width), Round(DPIratio * 96 * height)});
}

void TKestRichEditorBase::MeasureGetSize() {
  const auto start = std::chrono::steady_clock::now();
  (void)CalcContentSize(false, 0);
  // Whole milliseconds, cut off rather than rounded, so a pass of 1.9 ms logs 1. The steady clock
  // keeps system time changes out of the result.
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::clog << elapsed.count() << '\n';
}

}  // namespace kest
