// The wizard automation drives a real NSIS uninstaller with its modern pages
// (confirm, progress, finish), started without its silent switch, until the
// program is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ProcessRunner.h"
#include "platform/Machine.h"
#include "removal/automation/Automator.h"

using namespace platform;

namespace {

constexpr std::u16string_view kAutomatedAppKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2EApp64";
constexpr uint32_t kAutomationInstallTimeoutMs = 120'000;

std::u16string ReadUninstallText(std::u16string_view name) {
  RegValue v;
  if (Current().registry().ReadValue(RegRoot::LocalMachine, kAutomatedAppKey, RegView::Key64, name, v) != Status::Ok) return u"";
  return v.text;
}

TEST(AutomationE2E, ClicksARealNsisUninstallerThroughItsPages) {
  ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_app_64.exe /S", kAutomationInstallTimeoutMs),
            std::optional<uint32_t>(0));
  const std::u16string uninstall = ReadUninstallText(u"UninstallString");
  const std::u16string location = ReadUninstallText(u"InstallLocation");
  ASSERT_FALSE(uninstall.empty());
  ASSERT_TRUE(Current().files().DirectoryExists(location));

  GLOB_Automator = TAutomator{};
  std::u16string log;
  EXPECT_TRUE(Automation_Begin(uninstall, true, false, 60000, 700, 800,
                               [&](TextView line) { log.append(line).append(u"\n"); }));
  std::string logText;
  for (char16_t c : log) logText.push_back(c < 0x80 ? static_cast<char>(c) : '?');

  // The uninstaller's copy removes the folder as its last step.
  for (int i = 0; i < 100 && Current().files().DirectoryExists(location); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(Current().registry().KeyExists(RegRoot::LocalMachine, kAutomatedAppKey, RegView::Key64), Status::NotFound) << logText;
  EXPECT_FALSE(Current().files().DirectoryExists(location)) << logText;
  GLOB_Automator = TAutomator{};
}

}  // namespace
