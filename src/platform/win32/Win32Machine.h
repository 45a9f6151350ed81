/*
 * Declares Win32 implementations of the platform interfaces and gathers them, with those from the
 * included headers, into one machine object. Callers ask the machine for a part and receive it as
 * a reference to its interface, so code written against the interfaces does not depend on these
 * classes. The machine holds its parts by value, and they are built and destroyed with it. The
 * known-folder part is the one wired to a sibling here: it reads through the machine's own
 * registry part.
 */
#pragma once
// The real machine, over the Win32 API. Only files in this folder include <windows.h>.
// Every part is safe across threads (it keeps no state but what the system
// keeps, and the registry's class root under its lock), except the timer
// loop, which belongs to the user-interface thread.
#include "platform/Machine.h"
#include "platform/win32/Win32ClassRoot.h"
#include "platform/win32/Win32FileRemoval.h"
#include "platform/win32/Win32KnownFolders.h"
#include "platform/win32/Win32NamedMutexes.h"
#include "platform/win32/Win32ProcessContext.h"
#include "platform/win32/Win32Processes.h"
#include "platform/win32/Win32ProtectedFolders.h"
#include "platform/win32/Win32RegistryWriter.h"
#include "platform/win32/Win32ResourceStrings.h"
#include "platform/win32/Win32ShellIcons.h"
#include "platform/win32/Win32ShellLinks.h"
#include "platform/win32/Win32SystemIdentity.h"
#include "platform/win32/Win32SystemPower.h"
#include "platform/win32/Win32SystemRestore.h"
#include "platform/win32/Win32TimerLoop.h"
#include "platform/win32/Win32TopWindows.h"
#include "platform/win32/Win32VersionResources.h"
#include "platform/win32/Win32WindowControls.h"

namespace platform {

// Keys are named by root, path and view together, so the same path can give different answers in
// the 32-bit and 64-bit views. Results come back through the reference parameters, and the Status
// tells whether the query succeeded.
class Win32Registry : public Registry {
 public:
  Status KeyExists(RegRoot root, std::u16string_view path, RegView view) override;
  Status EnumSubKeys(RegRoot root, std::u16string_view path, RegView view,
                     std::vector<std::u16string>& names) override;
  Status EnumSubKeyNames(RegRoot root, std::u16string_view path, RegView view, RegNameList& names) override;
  Status EnumValues(RegRoot root, std::u16string_view path, RegView view, std::vector<RegValue>& values) override;
  Status EnumValueNames(RegRoot root, std::u16string_view path, RegView view, RegNameList& names) override;
  Status ReadValue(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                   RegValue& value) override;

 private:
  // Held by value, so it lasts exactly as long as this registry object and is shared by every
  // caller that uses it.
  Win32ClassRoot FClassRoot;
};

// Paths arrive as string views, which need not end in a null, while Win32 calls read up to one. An
// implementation must therefore make a terminated copy before it passes a path on.
class Win32FileSystem : public FileSystem {
 public:
  Status QueryAttributes(std::u16string_view path, FileEntry& info) override;
  Status ListFolder(std::u16string_view folder, std::u16string_view pattern, std::vector<FileEntry>& entries) override;
  // The string serves as a byte container: its size gives the length, so content with zero bytes
  // in it must not be handled as a C string.
  Status ReadFileBytes(std::u16string_view path, std::string& bytes) override;
  Status WriteFileBytes(std::u16string_view path, const std::string& bytes) override;
  Status LogicalDriveRoots(std::vector<std::u16string>& roots) override;
  Status LongPathName(std::u16string_view path, std::u16string& longPath) override;
};

class Win32Environment : public Environment {
 public:
  // The optional result can keep a variable that is not set apart from one that is set but empty.
  std::optional<std::u16string> Get(std::u16string_view name) override;
  std::u16string AnsiToText(const std::string& bytes) override;
  std::string TextToAnsi(std::u16string_view text) override;
  // Its bool can report text that the ANSI form cannot hold, where TextToAnsi has no way to tell
  // its caller.
  bool TextToAnsiExact(std::u16string_view text, std::string& bytes) override;
};

class Win32Clock : public Clock {
 public:
  // A 64-bit count avoids the wrap of a 32-bit millisecond counter, which starts again at 2^32 ms,
  // after about 49.7 days.
  uint64_t TickCount64() override;
  void Sleep(uint32_t milliseconds) override;
  double LocalNow() override;
  bool FileTimeToLocal(uint64_t fileTime, double& local) override;
};

class Win32Debugger : public Debugger {
 public:
  bool IsAttached() override;
  void Output(std::u16string_view line) override;
};

class Win32Wow64 : public Wow64 {
 public:
  Win32Wow64();  // looks the functions up in kernel32
  Wow64Answer IsWow64Process() override;
  bool HasRedirectionSwitches() override;
  // Windows keeps this switch per thread. The value stored in `oldValue` has to go back to
  // RevertFsRedirection on the same thread, and file work that must see the redirected folders has
  // to wait until then.
  bool DisableFsRedirection(void*& oldValue) override;
  bool RevertFsRedirection(void* oldValue) override;

 private:
  // These addresses carry no type, so each must be cast to its function's exact signature and
  // calling convention before a call. They have no initial value here either: the constructor must
  // set all three before another method reads them.
  void* FIsWow64;
  void* FDisable;
  void* FRevert;
};

// Each accessor returns the same member on every call and passes no ownership. The references it
// gives out become invalid when the machine is destroyed, so the machine must outlive everything
// that keeps one.
class Win32Machine : public Machine {
 public:
  Registry& registry() override { return FRegistry; }
  FileSystem& files() override { return FFiles; }
  Environment& environment() override { return FEnvironment; }
  Clock& clock() override { return FClock; }
  Wow64& wow64() override { return FWow64; }
  Processes& processes() override { return FProcesses; }
  TopWindows& topWindows() override { return FTopWindows; }
  ShellLinks& shellLinks() override { return FShellLinks; }
  ShellIcons& shellIcons() override { return FShellIcons; }
  VersionResources& versionResources() override { return FVersionResources; }
  ResourceStrings& resourceStrings() override { return FResourceStrings; }
  SystemIdentity& identity() override { return FIdentity; }
  KnownFolders& knownFolders() override { return FKnownFolders; }
  ProcessContext& self() override { return FSelf; }
  NamedMutexes& mutexes() override { return FMutexes; }
  RegistryWriter& registryWriter() override { return FRegistryWriter; }
  FileRemoval& fileRemoval() override { return FFileRemoval; }
  ProtectedFolders& protectedFolders() override { return FProtectedFolders; }
  Debugger& debugger() override { return FDebugger; }
  SystemRestore& systemRestore() override { return FSystemRestore; }
  SystemPower& power() override { return FPower; }
  WindowControls& windowControls() override { return FWindowControls; }
  TimerLoop& timerLoop() override { return FTimerLoop; }

 private:
  // Members are built in the order declared here and destroyed in reverse, so a part that uses
  // another in its constructor or destructor has to stand below it.
  Win32Registry FRegistry;
  Win32FileSystem FFiles;
  Win32Environment FEnvironment;
  Win32Clock FClock;
  Win32Wow64 FWow64;
  Win32Processes FProcesses;
  Win32TopWindows FTopWindows;
  Win32ShellLinks FShellLinks;
  Win32ShellIcons FShellIcons;
  Win32VersionResources FVersionResources;
  Win32ResourceStrings FResourceStrings;
  Win32SystemIdentity FIdentity;
  // Bound to this object's own registry, which is declared above and so is already built. The
  // binding is a plain reference: a copy of this part would go on reading through the first
  // machine's registry, and would dangle once that machine is gone.
  Win32KnownFolders FKnownFolders{FRegistry};
  Win32ProcessContext FSelf;
  Win32NamedMutexes FMutexes;
  Win32RegistryWriter FRegistryWriter;
  Win32FileRemoval FFileRemoval;
  Win32ProtectedFolders FProtectedFolders;
  Win32Debugger FDebugger;
  Win32SystemRestore FSystemRestore;
  Win32SystemPower FPower;
  Win32WindowControls FWindowControls;
  // Declared last, so it is the first part destroyed, while the others still exist.
  Win32TimerLoop FTimerLoop;
};

}  // namespace platform
