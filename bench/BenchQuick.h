#pragma once
// CI runs every benchmark once to show that it works; there the large
// fixtures shrink so that the run stays short. Figures come from a plain run.
#include <cstdlib>

inline bool BenchQuick() {
  const char* value = std::getenv("SWEEPNOVA_BENCH_QUICK");
  return value != nullptr && *value != '\0' && *value != '0';
}
