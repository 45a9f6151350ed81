#pragma once
// Programs that the test says are running. Not safe across threads.
#include <functional>
#include <map>

#include "platform/Processes.h"
#include "platform/fake/FakeFileSystem.h"

namespace platform {

struct FakeProcess {
  uint32_t id = 0;  // 0: the next free id
  uint32_t parentId = 0;
  std::u16string imagePath;
  // False: modules cannot be read (another bitness, another user, protected);
  // the image path still answers.
  bool modulesReadable = true;
  // False: nothing but the snapshot's name can be read (a protected process).
  bool pathReadable = true;
  uint64_t creationTime = 0;  // 0: later than every process added before
  uint32_t sessionId = 1;
};

class FakeProcesses : public Processes {
 public:
  explicit FakeProcesses(FakeFileSystem& fs);
  ~FakeProcesses() override;

  uint32_t CurrentProcessId() override { return selfId; }
  Status EnumProcessIds(size_t capacity, std::vector<uint32_t>& ids) override;
  Status MainModulePath(uint32_t id, std::u16string& path) override;
  Status FirstModulePath(uint32_t id, std::u16string& path) override;
  Status ImagePath(uint32_t id, std::u16string& path) override;
  Status Snapshot(std::vector<ProcessSnapshotEntry>& entries) override;
  std::unique_ptr<ProcessHandle> Open(uint32_t id, Status& status) override;
  std::unique_ptr<ProcessHandle> Start(const StartRequest& request, Status& status) override;
  std::unique_ptr<ProcessHandle> StartUnelevated(const StartRequest& request, UnelevatedStart& outcome) override;
  std::unique_ptr<ProcessHandle> ShellStart(const ShellStartRequest& request, Status& status) override;
  Status CreationTime(uint32_t id, uint64_t& time) override;
  Status SessionId(uint32_t id, uint32_t& session) override;

  // Building the machine.
  uint32_t Add(FakeProcess process);
  // Ends a process with an exit code, as if it had returned it.
  void Exit(uint32_t id, uint32_t exitCode);
  // Plays a started program that exists in the file system: answers its exit
  // code, or nothing to leave it running. Without it every start fails with NotFound.
  std::function<std::optional<uint32_t>(const StartRequest&, uint32_t id)> onStart;
  std::vector<StartRequest> started;
  // Starts asked for as the signed-in user without the administrator's rights, played as Start.
  std::vector<StartRequest> startedUnelevated;
  // True: no unelevated token can be had, as where no shell runs; such starts start nothing.
  bool noUnelevatedToken = false;
  // Shell starts are played as Start with the file and its parameters; they are listed here too.
  std::vector<ShellStartRequest> shellStarted;
  // True: a shell start answers Ok without a process, as for a document handed to a running program.
  bool shellGivesNoProcess = false;
  uint32_t selfId = 4;

 private:
  struct State;
  class Handle;
  State* Running(uint32_t id);
  std::unique_ptr<ProcessHandle> Play(const StartRequest& request, Status& status);
  FakeFileSystem& FFiles;
  std::map<uint32_t, std::shared_ptr<State>> FProcesses;  // by id, running ones only
  uint32_t FNextId = 1000;
  uint64_t FLastCreation = 0;
};

}  // namespace platform
