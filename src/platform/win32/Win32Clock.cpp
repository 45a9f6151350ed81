#include <windows.h>

#include "platform/win32/Win32Machine.h"

namespace platform {

uint64_t Win32Clock::TickCount64() { return GetTickCount64(); }

void Win32Clock::Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

namespace {

double DaysOf(const SYSTEMTIME& t) {
  const double msOfDay = ((t.wHour * 60.0 + t.wMinute) * 60.0 + t.wSecond) * 1000.0 + t.wMilliseconds;
  return static_cast<double>(DayNumberOfDate(t.wYear, t.wMonth, t.wDay)) + msOfDay / 86'400'000.0;
}

}  // namespace

double Win32Clock::LocalNow() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return DaysOf(t);
}

bool Win32Clock::FileTimeToLocal(uint64_t fileTime, double& local) {
  if (fileTime > kLargestFileTime) return false;
  FILETIME utc{static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)};
  FILETIME there{};
  SYSTEMTIME t{};
  if (!::FileTimeToLocalFileTime(&utc, &there) || !::FileTimeToSystemTime(&there, &t)) return false;
  local = DaysOf(t);
  return true;
}

}  // namespace platform
