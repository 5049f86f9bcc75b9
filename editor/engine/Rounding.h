// Conversion of floating values to pixels: to the nearest integer, halves to
// even (the default rounding mode), as every layout and painting step does.
#pragma once

#include <cmath>

namespace kest {

[[nodiscard]] inline int Round(double value) noexcept { return static_cast<int>(std::nearbyint(value)); }

}  // namespace kest
