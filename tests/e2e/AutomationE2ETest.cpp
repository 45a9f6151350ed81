// The wizard automation drives a real NSIS uninstaller with its modern pages
// (confirm, progress, finish), started without its silent switch, until the
// program is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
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

// Ends the processes whose windows the run captured (named in its log), as
// the user would close an uninstaller left on its last page; how many were running.
int EndCapturedProcesses(const std::string& log) {
  int ended = 0;
  const std::string mark = "Capturing PID #";
  for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
    const uint32_t id = static_cast<uint32_t>(std::stoul(log.substr(at + mark.size())));
    Status status = Status::Failed;
    if (auto process = Current().processes().Open(id, status)) {
      if (process->Wait(0) != WaitResult::TimedOut) continue;
      (void)process->Terminate(1);
      (void)process->Wait(10000);
      ++ended;
    }
  }
  return ended;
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
  (void)EndCapturedProcesses(logText);  // none should be left; one that is would hold the prefix
  GLOB_Automator = TAutomator{};
}

TEST(AutomationE2E, NeverPressesFinishOnARestartPageAndEndsAtTheTimeLimit) {
  constexpr std::u16string_view key = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2EFinaleApp";
  ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_reboot.exe /S", kAutomationInstallTimeoutMs),
            std::optional<uint32_t>(0));
  RegValue uninstall;
  ASSERT_EQ(Current().registry().ReadValue(RegRoot::LocalMachine, key, RegView::Key64, u"UninstallString", uninstall),
            Status::Ok);

  GLOB_Automator = TAutomator{};
  std::u16string log;
  const uint64_t start = Current().clock().TickCount64();
  EXPECT_TRUE(Automation_Begin(uninstall.text, true, false, 60000, 700, 800,
                               [&](TextView line) { log.append(line).append(u"\n"); }));
  const uint64_t length = Current().clock().TickCount64() - start;
  std::string logText;
  for (char16_t c : log) logText.push_back(c < 0x80 ? static_cast<char>(c) : '?');

  // The removal itself ran; the finish page that asks to reboot now stays
  // open, unanswered, until the 31-second cap ends the run.
  EXPECT_EQ(Current().registry().KeyExists(RegRoot::LocalMachine, key, RegView::Key64), Status::NotFound) << logText;
  EXPECT_GE(length, 30000u);
  EXPECT_LT(length, 40000u);
  EXPECT_EQ(logText.find("Clicking EXIT BUTTON [&Finish]"), std::string::npos) << logText;
  EXPECT_GE(EndCapturedProcesses(logText), 1) << "the uninstaller is still on its finish page\n" << logText;
  GLOB_Automator = TAutomator{};
  // The later tests of the prefix see no trace of it, whatever happened here.
  if (Current().registry().KeyExists(RegRoot::LocalMachine, key, RegView::Key64) == Status::Ok) {
    (void)e2e::RunAndWait(uninstall.text + u" /S", kAutomationInstallTimeoutMs);
    for (int i = 0; i < 100 && Current().registry().KeyExists(RegRoot::LocalMachine, key, RegView::Key64) == Status::Ok; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace
