#pragma once
// The engine's registered state as a fresh start of the program has it, for
// tests whose machine or sets differ from the previous test's: whatever a run
// keeps (memos, shortcut tables, folder answers) would otherwise carry one
// test's answers into the next. Header only: the including test links the
// engine's knowledge.
#include "engine/knowledge/facts/AttributeMemo.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "foundation/runtime/Win64bitDetector.h"

inline void ForgetWhatTheRunKept() {
  using engine::ContainerLifetime;
  for (ContainerLifetime lifetime : {ContainerLifetime::EmptiedByClearAll, ContainerLifetime::EmptiedByScanStart,
                                     ContainerLifetime::EmptiedByOwnBuilder, ContainerLifetime::Kept})
    engine::EmptyContainers(lifetime);
  // No scan runs at a fresh start: every file test reads the machine.
  CloseAttributeMemo();
  // Whether Windows is 64-bit is asked of this test's machine, not kept from
  // the machine that answered first (a 32-bit test program under WOW64 would
  // lend its answer to every later test).
  InitFsRedirectionApi();
}
