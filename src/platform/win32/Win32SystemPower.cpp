#include <windows.h>

#include "platform/win32/ScopedHandles.h"
#include "platform/win32/Win32Machine.h"

namespace platform {

bool Win32SystemPower::EndSession(uint32_t flags) {
  ScopedHandle token;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.put())) {
    TOKEN_PRIVILEGES privileges{};
    if (LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)) {
      privileges.PrivilegeCount = 1;
      privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
      AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
    }
  }
  return ExitWindowsEx(flags, 0) != FALSE;
}

}  // namespace platform
