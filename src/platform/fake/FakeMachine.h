/*
 * Joins the separate fakes into one Machine and lets a scope make a machine the current one. Code
 * under test reaches the parts through the virtual accessors, while a test sets up the same
 * objects through the public members. Several parts hold references to others, so a change made in
 * one shows in those built on it. The machine must outlive each ScopedMachine that installs it.
 */
#pragma once
#include "platform/Machine.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDebugger.h"
#include "platform/fake/FakeEnvironment.h"
#include "platform/fake/FakeFileRemoval.h"
#include "platform/fake/FakeFileSystem.h"
#include "platform/fake/FakeKnownFolders.h"
#include "platform/fake/FakeNamedMutexes.h"
#include "platform/fake/FakeProcessContext.h"
#include "platform/fake/FakeProcesses.h"
#include "platform/fake/FakeProtectedFolders.h"
#include "platform/fake/FakeRegistry.h"
#include "platform/fake/FakeRegistryWriter.h"
#include "platform/fake/FakeResourceStrings.h"
#include "platform/fake/FakeShellIcons.h"
#include "platform/fake/FakeShellLinks.h"
#include "platform/fake/FakeSystemIdentity.h"
#include "platform/fake/FakeSystemPower.h"
#include "platform/fake/FakeSystemRestore.h"
#include "platform/fake/FakeTimerLoop.h"
#include "platform/fake/FakeTopWindows.h"
#include "platform/fake/FakeVersionResources.h"
#include "platform/fake/FakeWindowControls.h"
#include "platform/fake/FakeWow64.h"

namespace platform {

// The in-memory machine of the tests; its parts are public so tests can build it.
// Not safe across threads, like its parts.
class FakeMachine : public Machine {
 public:
  // The accessors return the members themselves, so a reference obtained here is good as long as
  // the machine lives.
  Registry& registry() override { return reg; }
  FileSystem& files() override { return fs; }
  Environment& environment() override { return env; }
  Clock& clock() override { return time; }
  Wow64& wow64() override { return wow; }
  Processes& processes() override { return procs; }
  TopWindows& topWindows() override { return windows; }
  ShellLinks& shellLinks() override { return links; }
  ShellIcons& shellIcons() override { return icons; }
  VersionResources& versionResources() override { return versions; }
  ResourceStrings& resourceStrings() override { return strings; }
  SystemIdentity& identity() override { return ident; }
  KnownFolders& knownFolders() override { return folders; }
  ProcessContext& self() override { return process; }
  NamedMutexes& mutexes() override { return mutexNames; }
  RegistryWriter& registryWriter() override { return regWriter; }
  FileRemoval& fileRemoval() override { return removal; }
  ProtectedFolders& protectedFolders() override { return protectedDirs; }
  Debugger& debugger() override { return debugging; }
  SystemRestore& systemRestore() override { return restore; }
  SystemPower& power() override { return powerSwitch; }
  WindowControls& windowControls() override { return controls; }
  TimerLoop& timerLoop() override { return loop; }

  // Members are built in the order of declaration and destroyed in reverse, so a part passed to
  // another in braces must stand above it: `fs` and `env` before `links`, `reg` before
  // `regWriter`, `windows` before `controls`, `time` before `loop`.
  FakeRegistry reg;
  FakeFileSystem fs;
  FakeEnvironment env;
  FakeClock time;
  FakeWow64 wow;
  FakeProcesses procs{fs};
  FakeTopWindows windows;
  FakeShellLinks links{fs, env};
  FakeShellIcons icons{fs};
  FakeVersionResources versions{fs};
  FakeResourceStrings strings;
  FakeSystemIdentity ident;
  FakeKnownFolders folders;
  FakeProcessContext process;
  FakeNamedMutexes mutexNames;
  FakeRegistryWriter regWriter{reg};
  // Works on the same tree as files(), so a file removed here is gone there at once.
  FakeFileRemoval removal{fs};
  FakeProtectedFolders protectedDirs{fs};
  FakeDebugger debugging;
  FakeSystemRestore restore;
  FakeSystemPower powerSwitch;
  FakeWindowControls controls{windows};
  FakeTimerLoop loop{time};
};

// Installs a machine for the lifetime of a scope (tests), restoring the previous one.
class ScopedMachine {
 public:
  // SetCurrent hands back the machine it replaces, so scopes nest and must end in reverse order.
  explicit ScopedMachine(Machine& machine) : FPrevious(SetCurrent(&machine)) {}
  ~ScopedMachine() { SetCurrent(FPrevious); }
  // A copy would put the previous machine back a second time, perhaps while another is installed.
  ScopedMachine(const ScopedMachine&) = delete;
  ScopedMachine& operator=(const ScopedMachine&) = delete;

 private:
  Machine* FPrevious;
};

}  // namespace platform
