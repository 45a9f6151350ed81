#pragma once
// Soft assertions: a false condition is counted, throttled and turned into a
// report text, but nothing is shown or written and the program goes on.
// Safe across threads: the unit's state is kept under one lock.
#include <cstdint>

#include "foundation/text/Text.h"

class TCriticalSectionEx;
class TThreadHelper;

void AssertEx(bool condition, TextView desc);

// Start-up of the unit: forgets every failure and creates the global thread
// registry. The rest is set up by the first report (InitAssertUnit).
void InitAssertUnitGlobals();
// The one-time set-up of the first report: the unit's lock, and the failure
// count and report time cleared. Later calls do nothing.
void InitAssertUnit();

// What the unit has noted, for diagnostics and tests (a copy).
struct TAssertUnitState {
  int32_t failureCount = 0;
  Text lastDesc;           // the last reported description
  Text lastReport;         // the last report text composed
  int32_t reports = 0;     // reports composed
  uint64_t lastReportTick = 0;
  bool setUp = false;
};
TAssertUnitState AssertUnitState();

// Created by InitAssertUnitGlobals (at start-up, before other threads run) and
// InitAssertUnit; they live until the process ends.
extern TThreadHelper* GLOB_ThreadHelper;
extern TCriticalSectionEx* GLOB_AssertLock;
