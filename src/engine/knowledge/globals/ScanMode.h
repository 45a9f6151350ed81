#pragma once
// How deep the running scan looks. The scan driver sets it; the main window
// lowers it to smInstant while a scan runs ("Skip analysis", closing), and
// every gate reads the value current at its test. It keeps its value after
// the scan. User-interface thread only.
#include <cstdint>

enum class TScanMode : uint8_t { smNormal, smFast, smFaster, smInstant };

extern TScanMode GLOB_ScanMode;
