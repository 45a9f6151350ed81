#include "ProcessRunner.h"

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace e2e {

std::optional<uint32_t> RunAndWait(const std::u16string& commandLine, uint32_t timeoutMs) {
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(0);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return std::nullopt;
  DWORD waited = WaitForSingleObject(pi.hProcess, timeoutMs);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  if (waited != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  if (waited != WAIT_OBJECT_0) return std::nullopt;
  return code;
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
