// The size and seed of the seeded random runs, raised from the environment
// for a long run by hand: KEST_STRESS_STEPS and KEST_STRESS_SEED.
#pragma once

#include <cstdlib>

namespace kest::testing {

inline long StressFromEnvironment(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}
inline long StressSteps(long fallback) { return StressFromEnvironment("KEST_STRESS_STEPS", fallback); }
inline unsigned StressSeed(unsigned fallback) {
  return static_cast<unsigned>(StressFromEnvironment("KEST_STRESS_SEED", fallback));
}

}  // namespace kest::testing
