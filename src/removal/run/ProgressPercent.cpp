#include "removal/run/ProgressPercent.h"

#include <cmath>

int32_t ProgressPercentOf(int32_t cur, int32_t max) {
  if (max == 0) return 0;
  // nearbyint rounds in the default mode: halves to even.
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(cur) * 100.0 / static_cast<double>(max)));
}
