#pragma once
// The one seam to the operating system. Portable code reaches the machine only
// through Current(); the program installs the real one, tests a fake.
#include "platform/Clock.h"
#include "platform/Debugger.h"
#include "platform/Environment.h"
#include "platform/FileRemoval.h"
#include "platform/FileSystem.h"
#include "platform/KnownFolders.h"
#include "platform/NamedMutexes.h"
#include "platform/ProcessContext.h"
#include "platform/ProtectedFolders.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/RegistryWriter.h"
#include "platform/ResourceStrings.h"
#include "platform/ShellIcons.h"
#include "platform/ShellLinks.h"
#include "platform/SystemPower.h"
#include "platform/SystemRestore.h"
#include "platform/SystemIdentity.h"
#include "platform/TimerLoop.h"
#include "platform/TopWindows.h"
#include "platform/VersionInfo.h"
#include "platform/WindowControls.h"
#include "platform/Wow64.h"

namespace platform {

// Safe across threads as its parts are.
class Machine {
 public:
  virtual ~Machine() = default;
  virtual Registry& registry() = 0;
  virtual FileSystem& files() = 0;
  virtual Environment& environment() = 0;
  virtual Clock& clock() = 0;
  virtual Wow64& wow64() = 0;
  virtual Processes& processes() = 0;
  virtual TopWindows& topWindows() = 0;
  virtual ShellLinks& shellLinks() = 0;
  virtual ShellIcons& shellIcons() = 0;
  virtual VersionResources& versionResources() = 0;
  virtual ResourceStrings& resourceStrings() = 0;
  virtual SystemIdentity& identity() = 0;
  virtual KnownFolders& knownFolders() = 0;
  virtual ProcessContext& self() = 0;
  virtual NamedMutexes& mutexes() = 0;
  virtual RegistryWriter& registryWriter() = 0;
  virtual FileRemoval& fileRemoval() = 0;
  virtual ProtectedFolders& protectedFolders() = 0;
  virtual Debugger& debugger() = 0;
  virtual SystemRestore& systemRestore() = 0;
  virtual SystemPower& power() = 0;
  virtual WindowControls& windowControls() = 0;
  // The user-interface thread's only.
  virtual TimerLoop& timerLoop() = 0;
};

// The machine installed with SetCurrent; without one, the real machine on
// Windows (elsewhere there is none: the program stops with a message).
Machine& Current();
// Installs `machine` (not owned) and answers the previous one; nullptr restores the default.
// Called at start-up or by a test, before other threads run: it is not guarded.
Machine* SetCurrent(Machine* machine);

}  // namespace platform
