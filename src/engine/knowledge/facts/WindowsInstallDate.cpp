/*
 * Converts the install time from Unix seconds to the engine's day count and remembers it.
 */
#include "engine/knowledge/facts/WindowsInstallDate.h"

#include <cstdint>

#include "engine/knowledge/globals/EngineGlobals.h"

namespace {

constexpr TDateTime kUnixEpoch = 25569.0;  // 1970-01-01 as a date-time
constexpr TDateTime kSecondsPerDay = 86400.0;

TDateTime ReadInstallDate() {
  platform::RegValue value;
  if (GLOB_Registry->ReadValue(platform::RegRoot::LocalMachine, u"Software\\Microsoft\\Windows NT\\CurrentVersion\\",
                               u"InstallDate", value) != platform::Status::Ok ||
      value.type != platform::RegType::Dword)
    return 0;
  const auto seconds = static_cast<int32_t>(static_cast<uint32_t>(value.number));
  // For example, 86400 seconds gives 25569 + 1 = 25570, which is 2 January 1970.
  return kUnixEpoch + seconds / kSecondsPerDay;
}

}  // namespace

TDateTime GetWindowsInstallDate() {
  // Even the lowest 32-bit value, some 24855 days before 1970, gives a date above 10, so smaller
  // numbers mean unknown or unread.
  if (GLOB_WindowsInstallDate > 10) return GLOB_WindowsInstallDate;
  GLOB_WindowsInstallDate = ReadInstallDate();
  return GLOB_WindowsInstallDate;
}
