#pragma once
#include "platform/Machine.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeEnvironment.h"
#include "platform/fake/FakeFileSystem.h"
#include "platform/fake/FakeRegistry.h"
#include "platform/fake/FakeWow64.h"

namespace platform {

// The in-memory machine of the tests; its parts are public so tests can build it.
// Not safe across threads, like its parts.
class FakeMachine : public Machine {
 public:
  Registry& registry() override { return reg; }
  FileSystem& files() override { return fs; }
  Environment& environment() override { return env; }
  Clock& clock() override { return time; }
  Wow64& wow64() override { return wow; }

  FakeRegistry reg;
  FakeFileSystem fs;
  FakeEnvironment env;
  FakeClock time;
  FakeWow64 wow;
};

// Installs a machine for the lifetime of a scope (tests), restoring the previous one.
class ScopedMachine {
 public:
  explicit ScopedMachine(Machine& machine) : FPrevious(SetCurrent(&machine)) {}
  ~ScopedMachine() { SetCurrent(FPrevious); }
  ScopedMachine(const ScopedMachine&) = delete;
  ScopedMachine& operator=(const ScopedMachine&) = delete;

 private:
  Machine* FPrevious;
};

}  // namespace platform
