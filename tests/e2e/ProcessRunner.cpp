#include "ProcessRunner.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

namespace e2e {

std::optional<uint32_t> RunAndWait(const std::u16string& commandLine, uint32_t timeoutMs) {
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(0);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // A loaded prefix now and then refuses a start that succeeds a moment later;
  // nothing ran, so trying again changes nothing the test looks at.
  bool started = false;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi) != 0;
    if (!started) std::fprintf(stderr, "could not start (error %lu): %ls\n", GetLastError(), line.data());
  }
  if (!started) return std::nullopt;
  DWORD waited = WaitForSingleObject(pi.hProcess, timeoutMs);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  if (waited != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  if (waited != WAIT_OBJECT_0) return std::nullopt;
  return code;
}

bool EndIfRunning(uint32_t id) {
  platform::Status status = platform::Status::Failed;
  auto process = platform::Current().processes().Open(id, status);
  if (!process || process->Wait(0) != platform::WaitResult::TimedOut) return false;
  (void)process->Terminate(1);
  (void)process->Wait(10000);
  return true;
}

int EndNsisUninstallerCopies() {
  platform::Processes& processes = platform::Current().processes();
  std::vector<platform::ProcessSnapshotEntry> entries;
  (void)processes.Snapshot(entries);
  int ended = 0;
  for (const platform::ProcessSnapshotEntry& entry : entries) {
    std::u16string path;
    if (processes.ImagePath(entry.id, path) != platform::Status::Ok) continue;
    // An uninstaller copies itself to "~nsu<n>.tmp" in the temp folder and runs from there.
    if (FastLowerCase(path).find(u"\\~nsu") == std::u16string::npos) continue;
    if (EndIfRunning(entry.id)) ++ended;
  }
  return ended;
}

namespace {

const std::u16string kMsiexec = u"C:\\windows\\system32\\msiexec.exe";

std::u16string NsisFolder(const std::u16string& bits) {
  return (bits == u"32" ? u"C:\\Program Files (x86)" : u"C:\\Program Files") +
         std::u16string(u"\\Sweepnova E2E Vendor\\E2E App ") + bits;
}

}  // namespace

bool InstallTestPrograms(uint32_t timeoutMs) {
  for (const std::u16string bits : {u"32", u"64"}) {
    if (RunAndWait(u"C:\\SweepnovaInstallers\\e2e_app_" + bits + u".exe /S", timeoutMs) != std::optional<uint32_t>(0))
      return false;
  }
  return RunAndWait(kMsiexec + u" /i C:\\SweepnovaInstallers\\e2e_msi.msi /qn", timeoutMs) == std::optional<uint32_t>(0);
}

bool UninstallTestPrograms(uint32_t timeoutMs) {
  for (const std::u16string bits : {u"32", u"64"}) {
    const std::u16string folder = NsisFolder(bits);
    if (!RunAndWait(u"\"" + folder + u"\\uninstall.exe\" /S", timeoutMs).has_value()) return false;
    const std::filesystem::path path(std::wstring(folder.begin(), folder.end()));
    for (int i = 0; i < 600 && std::filesystem::exists(path); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return RunAndWait(kMsiexec + u" /x " + std::u16string(kTestMsiProductCode) + u" /qn", timeoutMs) ==
         std::optional<uint32_t>(0);
}

}  // namespace e2e
