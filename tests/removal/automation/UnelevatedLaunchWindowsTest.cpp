// A per-user entry's command on the real machine: the automation asks for the
// signed-in user's unelevated token. Wine gives every process a fully
// elevated token and has no shell window to take one from, so there the
// command is never started (and never started elevated instead): the run
// says so in its log and ends at once.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/Machine.h"
#include "removal/automation/Automator.h"

namespace {

constexpr std::u16string_view kUnelevatedWizard = u"C:\\SweepnovaSeam\\WizardChild.exe";

bool RunsUnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

bool AnyWizardChildRuns() {
  std::vector<platform::ProcessSnapshotEntry> entries;
  if (platform::Current().processes().Snapshot(entries) != platform::Status::Ok) return false;
  for (const platform::ProcessSnapshotEntry& entry : entries)
    if (CompareStringOrdinal(reinterpret_cast<const wchar_t*>(entry.exeName.c_str()), -1, L"WizardChild.exe", -1,
                             TRUE) == CSTR_EQUAL)
      return true;
  return false;
}

TEST(UnelevatedLaunchWindows, APerUserCommandWithoutAnUnelevatedTokenIsNotStarted) {
  if (!RunsUnderWine()) GTEST_SKIP() << "the outcome depends on the signed-in user's shell";
  GLOB_Automator = TAutomator{};
  ASSERT_FALSE(AnyWizardChildRuns());
  std::u16string log;
  const std::u16string command = u"\"" + std::u16string(kUnelevatedWizard) + u"\" decoy";
  const uint64_t start = GetTickCount64();
  EXPECT_TRUE(Automation_Begin(command, true, false, 60000, 700, 800,
                               [&](TextView line) { log.append(line).append(u"\n"); }, {}, true));
  EXPECT_LT(GetTickCount64() - start, 15000u);
  std::string logText(log.begin(), log.end());
  for (char& c : logText) c = (c & 0x80) ? '?' : c;
  EXPECT_EQ(GLOB_Automator.LastLaunch, TUninstallerLaunch::NoUnelevatedToken) << logText;
  EXPECT_NE(log.find(u"No unelevated token: the command is not started."), std::u16string::npos);
  EXPECT_FALSE(AnyWizardChildRuns());
  GLOB_Automator = TAutomator{};
}

}  // namespace
#endif
