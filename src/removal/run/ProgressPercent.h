#pragma once
// The removal's progress in percent of the planned steps. Stateless.
#include <cstdint>

// cur × 100 / max, rounded half to even; 0 when nothing is planned.
int32_t ProgressPercentOf(int32_t cur, int32_t max);
