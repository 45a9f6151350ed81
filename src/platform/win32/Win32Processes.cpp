/*
 * Lists, inspects, opens and starts Windows processes. Queries by id open a handle with the rights
 * they need, ask one question and close it again, while Open and the start methods return a
 * Win32ProcessHandle that keeps the process handle for waiting, exit code and termination. Start
 * and StartUnelevated meet in StartProcess and differ in the token they pass; ShellStart goes
 * through the shell instead. Failures of system calls are turned into a Status by
 * ProcessErrorStatus, which needs the error code read before another call replaces it.
 */
#include "platform/win32/Win32Processes.h"

#include <windows.h>
#include <shellapi.h>
#include <psapi.h>
#include <tlhelp32.h>

#include "platform/win32/ScopedHandles.h"
#include "platform/win32/Win32Security.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

// OpenProcess reports an id that no process has as an invalid parameter, so that code counts as
// NotFound here and not as a general failure.
Status ProcessErrorStatus(DWORD error) {
  switch (error) {
    case ERROR_INVALID_PARAMETER:  // no such process id
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return Status::NotFound;
    case ERROR_ACCESS_DENIED: return Status::AccessDenied;
    default: return Status::Failed;
  }
}

constexpr DWORD kLongPath = 32768;

// The working folder of a started program: the one asked for, else the system
// folder, so that nothing the program loads by a bare name comes from ours.
std::wstring WorkingFolder(const std::u16string& asked) {
  if (!asked.empty()) return Wide(asked);
  wchar_t system[MAX_PATH + 1] = {};
  const UINT n = GetSystemDirectoryW(system, MAX_PATH);
  return n > 0 && n <= MAX_PATH ? std::wstring(system, n) : std::wstring();
}

// Asks for the path of a module inside the process, which takes the right to read its memory. With
// `firstListed` false the module stays null, which stands for the process's executable; with true
// the first module of its list is named explicitly.
Status ModulePath(uint32_t id, bool firstListed, std::u16string& path) {
  ScopedHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id));
  if (!process.valid()) return ProcessErrorStatus(GetLastError());
  HMODULE module = nullptr;
  if (firstListed) {
    DWORD needed = 0;
    // There is room for one handle only. The call still succeeds when the process has more
    // modules: it fills in the first and reports in `needed` the bytes the whole list would take.
    if (!EnumProcessModules(process.get(), &module, sizeof module, &needed) || needed == 0)
      return ProcessErrorStatus(GetLastError());
  }
  std::wstring buffer(kLongPath, L'\0');
  DWORD n = GetModuleFileNameExW(process.get(), module, buffer.data(), kLongPath);
  if (n == 0) return ProcessErrorStatus(GetLastError());
  path = FromWide(buffer.data(), n);
  return Status::Ok;
}

// Owns the process handle. While it is open Windows does not give the process id to another
// process, so FId keeps naming the same one even after it has exited.
class Win32ProcessHandle : public ProcessHandle {
 public:
  Win32ProcessHandle(ScopedHandle handle, uint32_t id) : FHandle(std::move(handle)), FId(id) {}
  Status CreationTime(uint64_t& time) override {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(FHandle.get(), &created, &exited, &kernel, &user)) return ProcessErrorStatus(GetLastError());
    // Joins the two halves into one count of 100-nanosecond steps since 1601. A high part of 1 and
    // a low part of 5 give 4294967296 + 5 = 4294967301.
    time = (uint64_t(created.dwHighDateTime) << 32) | created.dwLowDateTime;
    return Status::Ok;
  }
  uint32_t Id() const override { return FId; }
  WaitResult Wait(uint32_t timeoutMs) override {
    // A timeout of 0 only looks at the state and returns at once; the value of INFINITE waits
    // without limit.
    switch (WaitForSingleObject(FHandle.get(), timeoutMs)) {
      case WAIT_OBJECT_0: return WaitResult::Exited;
      case WAIT_TIMEOUT: return WaitResult::TimedOut;
      default: return WaitResult::Failed;
    }
  }
  std::optional<uint32_t> ExitCode() override {
    // STILL_ACTIVE is also a code a program may return: ask the handle.
    if (WaitForSingleObject(FHandle.get(), 0) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(FHandle.get(), &code)) return std::nullopt;
    return code;
  }
  // Windows only begins the termination here: call Wait afterwards to know that the process is
  // gone. A handle that Open got without the right to terminate answers AccessDenied.
  Status Terminate(uint32_t exitCode) override {
    return TerminateProcess(FHandle.get(), exitCode) ? Status::Ok : ProcessErrorStatus(GetLastError());
  }

 private:
  ScopedHandle FHandle;
  uint32_t FId;
};

// Whether the token is elevated; nothing when it cannot be asked.
std::optional<bool> IsElevatedToken(HANDLE token) {
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  if (!GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size)) return std::nullopt;
  return elevation.TokenIsElevated != 0;
}

// The signed-in user's token without the administrator's rights, taken from
// the shell as a primary token for a new process; none when no shell runs, its
// token cannot be taken, or the shell itself runs elevated.
ScopedHandle ShellUserToken() {
  // The process that owns the shell's desktop window runs as the signed-in user, so the search
  // goes from window to process id to process to token.
  const HWND shell = GetShellWindow();
  if (shell == nullptr) return {};
  DWORD shellId = 0;
  if (GetWindowThreadProcessId(shell, &shellId) == 0 || shellId == 0) return {};
  const ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, shellId));
  if (!process.valid()) return {};
  ScopedHandle shellToken;
  if (!OpenProcessToken(process.get(), TOKEN_DUPLICATE, shellToken.put())) return {};
  ScopedHandle token;
  constexpr DWORD kPrimaryRights =
      TOKEN_QUERY | TOKEN_ASSIGN_PRIMARY | TOKEN_DUPLICATE | TOKEN_ADJUST_DEFAULT | TOKEN_ADJUST_SESSIONID;
  // A process can only be started with a primary token, so the shell's token is duplicated into
  // one, with the rights that the start asks for.
  if (!DuplicateTokenEx(shellToken.get(), kPrimaryRights, nullptr, SecurityImpersonation, TokenPrimary, token.put()))
    return {};
  // Compares with an optional holding false, so a token whose elevation could not be asked
  // (nullopt) is refused just like an elevated one.
  if (IsElevatedToken(token.get()) != std::optional<bool>(false)) return {};
  return token;
}

// With `token`, the process runs as that token's user; without, as this process.
std::unique_ptr<ProcessHandle> StartProcess(const StartRequest& request, HANDLE token, Status& status) {
  // Without an absolute program CreateProcessW would search the current folder and PATH.
  if (!IsAbsoluteProgramPath(request.application)) {
    status = Status::Failed;
    return nullptr;
  }
  std::wstring application = Wide(request.application);
  std::wstring commandLine = Wide(request.commandLine);  // the start may write into it
  std::wstring directory = WorkingFolder(request.currentDirectory);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (request.hidden) {
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
  }
  PROCESS_INFORMATION pi{};
  // Empty text becomes null, which has its own meaning: without a command line Windows uses the
  // program path as the command line, and without a folder the new process gets this one's current
  // folder.
  LPWSTR line = commandLine.empty() ? nullptr : commandLine.data();
  LPCWSTR folder = directory.empty() ? nullptr : directory.c_str();
  // A start with another token knows no CREATE_NO_WINDOW; the hidden window comes from the start information.
  const BOOL started =
      token != nullptr
          ? CreateProcessWithTokenW(token, 0, application.c_str(), line, CREATE_UNICODE_ENVIRONMENT, nullptr, folder,
                                    &si, &pi)
          : CreateProcessW(application.c_str(), line, nullptr, nullptr, FALSE,
                           CREATE_UNICODE_ENVIRONMENT | (request.hidden ? CREATE_NO_WINDOW : 0), nullptr, folder, &si,
                           &pi);
  if (!started) {
    status = ProcessErrorStatus(GetLastError());
    return nullptr;
  }
  ScopedHandle thread(pi.hThread);  // not needed: only the process is waited for
  ScopedHandle process(pi.hProcess);
  status = Status::Ok;
  // The thread handle closes on return, while the process handle moves into the result and stays
  // open as long as the caller keeps it.
  return std::make_unique<Win32ProcessHandle>(std::move(process), pi.dwProcessId);
}

}  // namespace

uint32_t Win32Processes::CurrentProcessId() { return GetCurrentProcessId(); }

// Appends to `ids`. When more than `capacity` processes run, the list is cut off and the status is
// still Ok, so a result of exactly `capacity` ids may be incomplete. The system reports bytes: 480
// bytes are 120 ids of four bytes.
Status Win32Processes::EnumProcessIds(size_t capacity, std::vector<uint32_t>& ids) {
  std::vector<DWORD> buffer(capacity);
  DWORD bytes = 0;
  if (!EnumProcesses(buffer.data(), static_cast<DWORD>(capacity * sizeof(DWORD)), &bytes))
    return ProcessErrorStatus(GetLastError());
  ids.insert(ids.end(), buffer.begin(), buffer.begin() + bytes / sizeof(DWORD));
  return Status::Ok;
}

Status Win32Processes::MainModulePath(uint32_t id, std::u16string& path) { return ModulePath(id, false, path); }

Status Win32Processes::FirstModulePath(uint32_t id, std::u16string& path) { return ModulePath(id, true, path); }

// Needs only the limited query right, which Windows grants for more processes than the memory
// access ModulePath asks for.
Status Win32Processes::ImagePath(uint32_t id, std::u16string& path) {
  ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!process.valid()) return ProcessErrorStatus(GetLastError());
  std::wstring buffer(kLongPath, L'\0');
  // Goes in as the room in characters and comes back as the length of the path without its
  // terminating null.
  DWORD size = kLongPath;
  if (!QueryFullProcessImageNameW(process.get(), 0, buffer.data(), &size)) return ProcessErrorStatus(GetLastError());
  path = FromWide(buffer.data(), size);
  return Status::Ok;
}

Status Win32Processes::Snapshot(std::vector<ProcessSnapshotEntry>& entries) {
  ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.valid()) return ProcessErrorStatus(GetLastError());
  PROCESSENTRY32W entry;
  // Process32FirstW fails unless the structure states its size beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
    entries.push_back({entry.th32ProcessID, entry.th32ParentProcessID, FromWide(entry.szExeFile, wcslen(entry.szExeFile))});
  return Status::Ok;
}

std::unique_ptr<ProcessHandle> Win32Processes::Open(uint32_t id, Status& status) {
  // Tries for all the rights the handle's methods use; the one for termination is given up below
  // if it is what Windows denies.
  ScopedHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, id));
  // Another user's process may still be waited for without the right to end it.
  if (!process.valid() && GetLastError() == ERROR_ACCESS_DENIED)
    process.reset(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!process.valid()) {
    status = ProcessErrorStatus(GetLastError());
    return nullptr;
  }
  status = Status::Ok;
  return std::make_unique<Win32ProcessHandle>(std::move(process), id);
}

std::unique_ptr<ProcessHandle> Win32Processes::Start(const StartRequest& request, Status& status) {
  return StartProcess(request, nullptr, status);
}

std::unique_ptr<ProcessHandle> Win32Processes::StartUnelevated(const StartRequest& request, UnelevatedStart& outcome) {
  // Set first, so that the early returns below report a failure without naming it again.
  outcome = UnelevatedStart::Failed;
  ScopedHandle own;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, own.put())) return nullptr;
  const std::optional<bool> elevated = IsElevatedToken(own.get());
  if (!elevated) return nullptr;
  ScopedHandle user;
  // Wine gives every process a fully elevated token and has no shell window,
  // yet its elevation guards nothing from the account's other processes: the
  // own token is the user's there.
  if (*elevated && !RunningUnderWine()) {
    // Only an elevated process needs the shell's token. If there is none, the start is given up
    // and not made with this process's own rights.
    user = ShellUserToken();
    if (!user.valid()) {
      outcome = UnelevatedStart::NoUnelevatedToken;
      return nullptr;
    }
  }
  Status status = Status::Failed;
  // `user` is still empty when this process is not elevated or runs under Wine; the null token
  // then starts the program as this process.
  std::unique_ptr<ProcessHandle> started = StartProcess(request, user.valid() ? user.get() : nullptr, status);
  if (status == Status::Ok && started) outcome = UnelevatedStart::Started;
  return started;
}

std::unique_ptr<ProcessHandle> Win32Processes::ShellStart(const ShellStartRequest& request, Status& status) {
  if (!IsAbsoluteProgramPath(request.file)) {
    status = Status::Failed;
    return nullptr;
  }
  const std::wstring verb = Wide(request.verb), file = Wide(request.file), parameters = Wide(request.parameters);
  const std::wstring directory = WorkingFolder(request.directory);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // The flags ask for the process handle in `hProcess`, keep the shell from showing error boxes,
  // and make the call finish its work before it returns, so the calling thread needs no message
  // loop afterwards.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.lpVerb = verb.empty() ? nullptr : verb.c_str();
  info.lpFile = file.c_str();
  info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  info.lpDirectory = directory.empty() ? nullptr : directory.c_str();
  info.nShow = request.show == ShowCommand::Hidden ? SW_HIDE : SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info)) {
    status = ProcessErrorStatus(GetLastError());
    return nullptr;
  }
  status = Status::Ok;
  // The shell can carry out a request without starting a process, for instance by handing it to a
  // running program. Callers must therefore judge success by `status` and not by the pointer.
  if (info.hProcess == nullptr) return nullptr;
  ScopedHandle process(info.hProcess);
  const uint32_t id = GetProcessId(info.hProcess);
  return std::make_unique<Win32ProcessHandle>(std::move(process), id);
}

// Gives the same value as the handle's CreationTime. Together with the id it tells a process from
// a later one that was given the same id.
Status Win32Processes::CreationTime(uint32_t id, uint64_t& time) {
  ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!process.valid()) return ProcessErrorStatus(GetLastError());
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) return ProcessErrorStatus(GetLastError());
  time = (uint64_t(created.dwHighDateTime) << 32) | created.dwLowDateTime;
  return Status::Ok;
}

Status Win32Processes::SessionId(uint32_t id, uint32_t& session) {
  DWORD value = 0;
  if (!ProcessIdToSessionId(id, &value)) return ProcessErrorStatus(GetLastError());
  // Written only on success, so a failure leaves the caller's value as it was.
  session = value;
  return Status::Ok;
}

}  // namespace platform
