#pragma once
// The scan's fixed list of context steps and finder passes, as data: one row
// per step with its name, the gate the pass makes at its head, the gate the
// driver tests in front of it, its error group and whether a progress step
// follows it. Immutable; safe to read from any thread.
#include <cstdint>
#include <span>

#include "engine/knowledge/globals/ScanMode.h"
#include "foundation/text/Text.h"

// The test a pass makes at its own head (the pass's, not the driver's).
enum class TOwnGate : uint8_t { ogNone, ogAll, ogNormal, ogNotFaster };

// The driver's tests. Consecutive rows with the same test share one: it is
// made once, when the first of them is reached, with the mode current then.
enum class TDriverGate : uint8_t {
  dgNone,
  dgCandidates,    // rows C13 and C14: not smFaster and not smInstant
  dgDeepPasses,    // rows P13 to P52: not smFaster
  dgClassContent,  // group G10: not smFaster
  dgLatePasses,    // groups G11 to G15: not smFaster
};

struct TScanRow {
  const char16_t* FName;
  TOwnGate FOwnGate;
  TDriverGate FDriverGate;
  int32_t FGroup;  // 0 for the context steps, which no handler guards; 1 to 15 for the error groups
  bool FStepAfter;
  void (*FRun)();  // the pass; every row has one
};

// The rows in the order the driver runs them.
std::span<const TScanRow> ScanPassTable();
// Whether the driver's test lets the rows behind it through in `mode`.
bool DriverGateOpen(TDriverGate gate, TScanMode mode);
// Whether a pass with this own gate does its work in `mode`.
bool OwnGateOpen(TOwnGate gate, TScanMode mode);
