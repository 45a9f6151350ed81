#pragma once
// The engine's registered state as a fresh start of the program has it, for
// tests whose machine or sets differ from the previous test's: whatever a run
// keeps (memos, shortcut tables, folder answers) would otherwise carry one
// test's answers into the next. Header only: the including test links the
// engine's knowledge.
#include "engine/knowledge/facts/AttributeMemo.h"
#include "engine/knowledge/globals/EngineContainers.h"

inline void ForgetWhatTheRunKept() {
  using engine::ContainerLifetime;
  for (ContainerLifetime lifetime : {ContainerLifetime::EmptiedByClearAll, ContainerLifetime::EmptiedByScanStart,
                                     ContainerLifetime::EmptiedByOwnBuilder, ContainerLifetime::Kept})
    engine::EmptyContainers(lifetime);
  // No scan runs at a fresh start: every file test reads the machine.
  CloseAttributeMemo();
}
