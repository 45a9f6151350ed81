#pragma once
// The rounding the controls' size and colour arithmetic uses: to the nearest
// whole number, halves to the even one (the default mode of nearbyint).
#include <cmath>
#include <cstdint>

inline int32_t RoundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }
