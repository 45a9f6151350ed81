// The wizard automation drives real NSIS uninstallers with their modern pages
// (confirm, progress, finish, check boxes, a survey, a restart offer, a box
// that never closes), started without their silent switch.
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
    if (e2e::EndIfRunning(id)) ++ended;
  }
  return ended;
}

constexpr std::u16string_view kUninstallKeys = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// One of the wizard programs, installed silently; its uninstall command.
std::u16string InstallWizardProgram(std::u16string_view installer, std::u16string_view appKey) {
  if (e2e::RunAndWait(u"C:\\SweepnovaInstallers\\" + std::u16string(installer) + u" /S", kAutomationInstallTimeoutMs) !=
      std::optional<uint32_t>(0))
    return u"";
  RegValue uninstall;
  if (Current().registry().ReadValue(RegRoot::LocalMachine, std::u16string(kUninstallKeys) + std::u16string(appKey),
                                     RegView::Key64, u"UninstallString", uninstall) != Status::Ok)
    return u"";
  return uninstall.text;
}

bool WizardProgramInstalled(std::u16string_view appKey) {
  return Current().registry().KeyExists(RegRoot::LocalMachine, std::u16string(kUninstallKeys) + std::u16string(appKey),
                                        RegView::Key64) == Status::Ok;
}

struct AutomationRun {
  bool begun = false;
  uint64_t lengthMs = 0;
  std::string log;
};

AutomationRun Automate(std::u16string_view command, int32_t maxIdleTime = 60000) {
  AutomationRun run;
  std::u16string log;
  const uint64_t start = Current().clock().TickCount64();
  run.begun = Automation_Begin(command, true, false, maxIdleTime, 700, 800,
                               [&](TextView line) { log.append(line).append(u"\n"); });
  run.lengthMs = Current().clock().TickCount64() - start;
  for (char16_t c : log) run.log.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return run;
}

std::u16string ProgramDataPath(std::u16string_view name) {
  std::u16string folder;
  if (Current().knownFolders().Path(KnownFolder::ProgramData, folder) != Status::Ok) return u"";
  return folder + u"\\" + std::u16string(name);
}

// An uninstaller's copy in TEMP ends a moment after the run has seen it go.
bool WaitUntilGone(std::u16string_view appKey) {
  for (int i = 0; i < 100 && WizardProgramInstalled(appKey); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return !WizardProgramInstalled(appKey);
}

// A test that failed half-way leaves the prefix as the later tests expect it.
void RemoveWizardProgram(std::u16string_view appKey, const std::u16string& uninstall) {
  if (WizardProgramInstalled(appKey) && !uninstall.empty()) {
    (void)e2e::RunAndWait(uninstall + u" /S", kAutomationInstallTimeoutMs);
    (void)WaitUntilGone(appKey);
  }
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

TEST(AutomationE2E, TicksTheUntickedUninstallBoxAndLeavesTheTickedOneTicked) {
  constexpr std::u16string_view app = u"SweepnovaE2EComponentsApp";
  const std::u16string uninstall = InstallWizardProgram(u"e2e_components.exe", app);
  ASSERT_FALSE(uninstall.empty());
  const std::u16string data = ProgramDataPath(u"Sweepnova E2E Components");
  ASSERT_TRUE(Current().files().FileExists(data + u"\\settings.ini"));

  GLOB_Automator = TAutomator{};
  const AutomationRun run = Automate(uninstall);
  EXPECT_TRUE(run.begun);
  EXPECT_TRUE(WaitUntilGone(app)) << run.log;
  // Each box's file went only with its box ticked when the page was left.
  EXPECT_FALSE(Current().files().FileExists(data + u"\\settings.ini")) << run.log;
  EXPECT_FALSE(Current().files().FileExists(data + u"\\shortcut.lnk")) << run.log;
  EXPECT_NE(run.log.find("Selecting CHECKBOX [Uninstall the saved settings]"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Selecting CHECKBOX [Uninstall the desktop shortcut]"), std::string::npos) << run.log;
  (void)EndCapturedProcesses(run.log);
  RemoveWizardProgram(app, uninstall);
  (void)Current().fileRemoval().ShellDelete(data);
  GLOB_Automator = TAutomator{};
}

TEST(AutomationE2E, DeclinesTheSurveyAndNeverPressesRestartNow) {
  constexpr std::u16string_view app = u"SweepnovaE2ESurveyApp";
  const std::u16string uninstall = InstallWizardProgram(u"e2e_survey.exe", app);
  ASSERT_FALSE(uninstall.empty());
  const std::u16string markers = ProgramDataPath(u"Sweepnova E2E Survey");

  GLOB_Automator = TAutomator{};
  const AutomationRun run = Automate(uninstall);
  EXPECT_TRUE(run.begun);
  EXPECT_TRUE(WaitUntilGone(app)) << run.log;
  // Neither page was answered: no reason was sent, no restart was asked for,
  // and the uninstaller went away before the time limit.
  EXPECT_FALSE(Current().files().FileExists(markers + u"\\answer.txt")) << run.log;
  EXPECT_FALSE(Current().files().FileExists(markers + u"\\restart-now.txt")) << run.log;
  EXPECT_EQ(EndCapturedProcesses(run.log), 0) << run.log;
  EXPECT_LT(run.lengthMs, 30000u) << run.log;
  RemoveWizardProgram(app, uninstall);
  (void)Current().fileRemoval().ShellDelete(markers);
  GLOB_Automator = TAutomator{};
}

TEST(AutomationE2E, GivesUpOnABoxThatNeverClosesAndTheNextRunGoesOn) {
  constexpr std::u16string_view app = u"SweepnovaE2EStubbornApp";
  const std::u16string uninstall = InstallWizardProgram(u"e2e_stubborn.exe", app);
  ASSERT_FALSE(uninstall.empty());

  GLOB_Automator = TAutomator{};
  const AutomationRun stuck = Automate(uninstall);
  EXPECT_TRUE(stuck.begun);
  EXPECT_GE(stuck.lengthMs, 30000u);
  EXPECT_LT(stuck.lengthMs, 40000u);
  EXPECT_TRUE(WizardProgramInstalled(app));
  // The box is still there, as the user would find it.
  EXPECT_GE(EndCapturedProcesses(stuck.log), 1) << stuck.log;

  // The next uninstaller runs as soon as the automation is ready again, in
  // the state the first run left.
  for (int i = 0; i < 100 && !IsAutomationReady(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const AutomationRun next = Automate(uninstall + u" /S", 3000);
  EXPECT_TRUE(next.begun);
  EXPECT_TRUE(WaitUntilGone(app)) << next.log;
  RemoveWizardProgram(app, uninstall);
  GLOB_Automator = TAutomator{};
}

}  // namespace
