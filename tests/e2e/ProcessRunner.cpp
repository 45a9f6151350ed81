#include "ProcessRunner.h"

#include <windows.h>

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

}  // namespace e2e
