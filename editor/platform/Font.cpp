// Size and height conversion of fonts.
#include "editor/platform/Font.h"

#include <cstdlib>

namespace kest {

int MulDiv(int a, int b, int c) noexcept {
  if (c == 0) return -1;  // as the platform call does
  const long long product = static_cast<long long>(a) * b;
  long long quotient = product / c;
  const long long remainder = product % c;
  if (2 * std::llabs(remainder) >= std::llabs(static_cast<long long>(c)))
    quotient += ((product < 0) == (c < 0)) ? 1 : -1;
  return static_cast<int>(quotient);
}

}  // namespace kest
