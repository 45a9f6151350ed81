#include <windows.h>

#include "platform/win32/Win32Machine.h"

namespace platform {

// From the performance counter: the system's tick count moves in steps of up
// to 16 ms on Windows, and under Wine it lags behind by as much between the
// server's updates, so a wait that counts its slices by it often took a whole
// slice more than asked.
uint64_t Win32Clock::TickCount64() {
  static const uint64_t frequency = [] {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return static_cast<uint64_t>(f.QuadPart);
  }();
  // Never zero from Windows XP on; the counter then never fails either.
  if (frequency == 0) return GetTickCount64();
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  const uint64_t ticks = static_cast<uint64_t>(counter.QuadPart);
  return ticks / frequency * 1000 + ticks % frequency * 1000 / frequency;
}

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
