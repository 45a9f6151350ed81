#include <windows.h>

#include "platform/win32/Win32Machine.h"

namespace platform {

uint64_t Win32Clock::TickCount64() { return GetTickCount64(); }

void Win32Clock::Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

}  // namespace platform
