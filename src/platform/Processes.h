#pragma once
// Running programs: their ids, image paths and snapshot names, and starting,
// waiting for and ending one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Status.h"

namespace platform {

// One entry of a process snapshot: the executable's file name, not its path.
struct ProcessSnapshotEntry {
  uint32_t id = 0;
  uint32_t parentId = 0;
  std::u16string exeName;
};

enum class [[nodiscard]] WaitResult { Exited, TimedOut, Failed };

// An opened process; the handle lives as long as the object, so the exit code
// stays readable after the process has ended. Not safe across threads.
class ProcessHandle {
 public:
  virtual ~ProcessHandle() = default;
  virtual uint32_t Id() const = 0;
  virtual WaitResult Wait(uint32_t timeoutMs) = 0;
  // Empty while the process runs or when it cannot be asked.
  [[nodiscard]] virtual std::optional<uint32_t> ExitCode() = 0;
  virtual Status Terminate(uint32_t exitCode) = 0;
  // When the process started (as Processes::CreationTime), also after it has ended.
  virtual Status CreationTime(uint64_t& time) = 0;
};

// A program is never searched for: a start whose program is no absolute path
// is refused (Failed) before anything runs, so the current folder or PATH can
// never put another program in its place.
struct StartRequest {
  std::u16string application;  // absolute path of the program
  std::u16string commandLine;  // the whole command line, program included
  std::u16string currentDirectory;  // empty: the system folder
  bool hidden = false;
};

// How a start as the signed-in user without the administrator's rights went.
enum class [[nodiscard]] UnelevatedStart {
  Started,
  NoUnelevatedToken,  // none could be had: nothing was started
  Failed,             // the program did not start (no absolute path, missing, refused)
};

enum class ShowCommand { Hidden, Normal };

// A start through the shell's execute function, which knows verbs: "runas"
// asks for elevation when the process is not elevated.
struct ShellStartRequest {
  std::u16string verb;
  std::u16string file;  // absolute path of the program
  std::u16string parameters;
  ShowCommand show = ShowCommand::Normal;
  std::u16string directory;  // the working folder; empty: the system folder
};

// "X:\..." or "\\server\share\...": a path that names one file wherever the process stands.
bool IsAbsoluteProgramPath(std::u16string_view path);

class Processes {
 public:
  virtual ~Processes() = default;
  virtual uint32_t CurrentProcessId() = 0;
  // At most `capacity` ids; more processes are not seen.
  virtual Status EnumProcessIds(size_t capacity, std::vector<uint32_t>& ids) = 0;
  // Through a handle opened for query and memory read: the main module's file
  // name, and the file name of the first module the process lists.
  virtual Status MainModulePath(uint32_t id, std::u16string& path) = 0;
  virtual Status FirstModulePath(uint32_t id, std::u16string& path) = 0;
  // Through a handle opened for limited query, which also reaches processes of
  // the other bitness and of other users: the executable's full path.
  virtual Status ImagePath(uint32_t id, std::u16string& path) = 0;
  virtual Status Snapshot(std::vector<ProcessSnapshotEntry>& entries) = 0;
  // Opened to wait for, read the exit code of and terminate.
  [[nodiscard]] virtual std::unique_ptr<ProcessHandle> Open(uint32_t id, Status& status) = 0;
  [[nodiscard]] virtual std::unique_ptr<ProcessHandle> Start(const StartRequest& request, Status& status) = 0;
  // As Start, but with the signed-in user's token without the administrator's
  // rights: this process's own when it is not elevated, else the shell's. Where
  // no such token can be had (no shell runs, its token cannot be taken or is
  // elevated itself) nothing starts: NoUnelevatedToken, never an elevated start.
  [[nodiscard]] virtual std::unique_ptr<ProcessHandle> StartUnelevated(const StartRequest& request,
                                                                       UnelevatedStart& outcome) = 0;
  // nullptr with Ok when the shell started something but handed back no process.
  [[nodiscard]] virtual std::unique_ptr<ProcessHandle> ShellStart(const ShellStartRequest& request, Status& status) = 0;
  // When the process started, in the system's 100-ns file-time units: only
  // compared with other starts, to tell a reused id from the process it had.
  virtual Status CreationTime(uint32_t id, uint64_t& time) = 0;
  // The process's log-on session; 0 is the services' session.
  virtual Status SessionId(uint32_t id, uint32_t& session) = 0;
};

}  // namespace platform
