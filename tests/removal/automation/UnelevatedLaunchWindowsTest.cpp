// What the launch of an uninstall command asks of the real machine's process
// seam: a per-user entry's command the signed-in user's unelevated start, a
// machine entry's program in a folder only administrators may change the
// plain start. Wine gives every process a fully elevated token and has no
// shell window; with no elevation boundary there, the unelevated start runs
// the program with the process's own token, so the command still runs.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <vector>

#include "platform/Machine.h"
#include "removal/automation/Automator.h"

namespace {

using namespace platform;

// Both launches in the test use this one program, so the per-user flag alone can account for a
// different kind of start being asked.
constexpr std::u16string_view kLaunchedChild = u"C:\\SweepnovaSeam\\ContractChild.exe";

// The real processes, with every start noted. Not safe across threads.
class StartNotingProcesses : public Processes {
 public:
  // Keeps a reference and owns nothing: the real processes object must outlive this wrapper.
  explicit StartNotingProcesses(Processes& real) : FReal(real) {}
  uint32_t CurrentProcessId() override { return FReal.CurrentProcessId(); }
  Status EnumProcessIds(size_t capacity, std::vector<uint32_t>& ids) override {
    return FReal.EnumProcessIds(capacity, ids);
  }
  Status MainModulePath(uint32_t id, std::u16string& path) override { return FReal.MainModulePath(id, path); }
  Status FirstModulePath(uint32_t id, std::u16string& path) override { return FReal.FirstModulePath(id, path); }
  Status ImagePath(uint32_t id, std::u16string& path) override { return FReal.ImagePath(id, path); }
  Status Snapshot(std::vector<ProcessSnapshotEntry>& entries) override { return FReal.Snapshot(entries); }
  std::unique_ptr<ProcessHandle> Open(uint32_t id, Status& status) override { return FReal.Open(id, status); }
  // The note is made before the call is passed on, so a start that then fails is still recorded.
  // The leading word tells this route from the unelevated one.
  std::unique_ptr<ProcessHandle> Start(const StartRequest& request, Status& status) override {
    asked.push_back(u"Start " + request.application);
    return FReal.Start(request, status);
  }
  // The outcome goes back to the caller exactly as the real object set it. If the real object
  // falls back to its own plain start inside this call, that start does not come through the
  // wrapper and is not noted, so the list shows what was asked, not how it was carried out.
  std::unique_ptr<ProcessHandle> StartUnelevated(const StartRequest& request, UnelevatedStart& outcome) override {
    asked.push_back(u"StartUnelevated " + request.application);
    return FReal.StartUnelevated(request, outcome);
  }
  // Passed on without a note: a launch that took this route would leave the list empty and fail
  // the test's comparison.
  std::unique_ptr<ProcessHandle> ShellStart(const ShellStartRequest& request, Status& status) override {
    return FReal.ShellStart(request, status);
  }
  Status CreationTime(uint32_t id, uint64_t& time) override { return FReal.CreationTime(id, time); }
  Status SessionId(uint32_t id, uint32_t& session) override { return FReal.SessionId(id, session); }

  // Grows with each noted start until the test clears it.
  std::vector<std::u16string> asked;

 private:
  Processes& FReal;
};

// The real machine with its starts noted. Not safe across threads.
class StartNotingMachine : public Machine {
 public:
  explicit StartNotingMachine(Machine& real) : FReal(real), FProcesses(real.processes()) {}
  Registry& registry() override { return FReal.registry(); }
  FileSystem& files() override { return FReal.files(); }
  Environment& environment() override { return FReal.environment(); }
  Clock& clock() override { return FReal.clock(); }
  Wow64& wow64() override { return FReal.wow64(); }
  // The one accessor that does not hand out the real machine's object. Code that takes its
  // processes from the current machine therefore reaches the noting wrapper, while everything else
  // works on the real system.
  Processes& processes() override { return FProcesses; }
  TopWindows& topWindows() override { return FReal.topWindows(); }
  ShellLinks& shellLinks() override { return FReal.shellLinks(); }
  ShellIcons& shellIcons() override { return FReal.shellIcons(); }
  VersionResources& versionResources() override { return FReal.versionResources(); }
  ResourceStrings& resourceStrings() override { return FReal.resourceStrings(); }
  SystemIdentity& identity() override { return FReal.identity(); }
  KnownFolders& knownFolders() override { return FReal.knownFolders(); }
  ProcessContext& self() override { return FReal.self(); }
  NamedMutexes& mutexes() override { return FReal.mutexes(); }
  RegistryWriter& registryWriter() override { return FReal.registryWriter(); }
  FileRemoval& fileRemoval() override { return FReal.fileRemoval(); }
  ProtectedFolders& protectedFolders() override { return FReal.protectedFolders(); }
  Debugger& debugger() override { return FReal.debugger(); }
  SystemRestore& systemRestore() override { return FReal.systemRestore(); }
  SystemPower& power() override { return FReal.power(); }
  WindowControls& windowControls() override { return FReal.windowControls(); }
  TimerLoop& timerLoop() override { return FReal.timerLoop(); }

  // Gives the concrete type, since the interface returned by processes() has no list of notes.
  StartNotingProcesses& noted() { return FProcesses; }

 private:
  Machine& FReal;
  StartNotingProcesses FProcesses;
};

// Runs the same command as a per-user and as a machine entry and checks both the start that was
// asked for and that the program really ran.
TEST(UnelevatedLaunchWindows, APerUserCommandIsAskedToStartUnelevatedAndRunsUnderWine) {
  StartNotingMachine machine(Current());
  // Puts the previous machine back even when an ASSERT leaves the test early. It is declared after
  // the noting machine and so destroyed before it, which keeps the current machine from ever
  // pointing at a dead object.
  struct Installed {
    Machine* previous;
    ~Installed() { SetCurrent(previous); }
  } installed{SetCurrent(&machine)};
  // The launch has to split this: the noted application is the bare path, without the quotes and
  // without "exit 3".
  const std::u16string command = u"\"" + std::u16string(kLaunchedChild) + u"\" exit 3";
  for (const bool perUser : {true, false}) {
    SCOPED_TRACE(perUser ? "per-user entry" : "machine entry");
    machine.noted().asked.clear();
    TUninstallerLaunch launch = TUninstallerLaunch::Failed;
    std::unique_ptr<ProcessHandle> child = LaunchProcess(command, u"", perUser, launch);
    // Compares the whole list, so a second start, such as a retry by the other route, fails as
    // well as a wrong one.
    EXPECT_EQ(machine.noted().asked,
              std::vector<std::u16string>{(perUser ? u"StartUnelevated " : u"Start ") + std::u16string(kLaunchedChild)});
    EXPECT_EQ(launch, TUninstallerLaunch::Launched);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Wait(20000), WaitResult::Exited);
    // The child got its arguments: "exit 3" comes back as exit code 3 on both routes.
    EXPECT_EQ(child->ExitCode(), std::optional<uint32_t>(3));
  }
}

}  // namespace
#endif
