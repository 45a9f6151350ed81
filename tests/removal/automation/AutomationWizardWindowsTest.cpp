// The wizard automation on the real machine: it starts our uninstaller-like
// test program, which relaunches itself as uninstallers do, and clicks the
// copy's wizard through, while another program that the user starts during
// the run shows a look-alike dialog that must stay untouched.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "platform/Machine.h"
#include "removal/automation/Automator.h"

namespace {

constexpr std::u16string_view kWizard = u"C:\\SweepnovaSeam\\WizardChild.exe";
constexpr wchar_t kResultFolder[] = L"C:\\SweepnovaAutomation";
constexpr wchar_t kResultFile[] = L"C:\\SweepnovaAutomation\\wizard-result.txt";

std::unique_ptr<platform::ProcessHandle> gDecoy;

// Runs inside the automation's loop, as any of the program's own timers would.
void CALLBACK StartDecoy(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  platform::StartRequest request;
  request.application = std::u16string(kWizard);
  request.commandLine = u"\"" + request.application + u"\" decoy";
  platform::Status status = platform::Status::Failed;
  gDecoy = platform::Current().processes().Start(request, status);
}

TEST(AutomationWizardWindows, ClicksOurWizardThroughAndLeavesAnotherProgramsLookAlikeAlone) {
  GLOB_Automator = TAutomator{};
  CreateDirectoryW(kResultFolder, nullptr);
  DeleteFileW(kResultFile);
  std::u16string log;
  const std::u16string command = u"\"" + std::u16string(kWizard) + u"\" launcher \"" +
                                 std::u16string(reinterpret_cast<const char16_t*>(kResultFile)) + u"\"";
  ASSERT_NE(SetTimer(nullptr, 0, 1500, StartDecoy), 0u);
  const uint64_t start = GetTickCount64();
  EXPECT_TRUE(Automation_Begin(command, true, false, 60000, 700, 800,
                               [&](TextView line) { log.append(line).append(u"\n"); }));
  const uint64_t length = GetTickCount64() - start;
  std::string logText(log.begin(), log.end());
  for (char& c : logText) c = (c & 0x80) ? '?' : c;

  int outcome = -1;
  {
    std::ifstream in(kResultFile);
    in >> outcome;
  }
  DeleteFileW(kResultFile);
  RemoveDirectoryW(kResultFolder);
  // 40 for the finished wizard, +1 for the ticked box; never +100 for "Restart Now".
  EXPECT_EQ(outcome, 41) << logText;
  EXPECT_GE(length, 15000u);
  EXPECT_LT(length, 40000u);

  ASSERT_NE(gDecoy, nullptr) << "the decoy did not start";
  // The decoy ends with 77 at the first click or key it gets.
  EXPECT_EQ(gDecoy->Wait(0), platform::WaitResult::TimedOut) << "exit " << gDecoy->ExitCode().value_or(999) << "\n"
                                                             << logText;
  (void)gDecoy->Terminate(1);
  (void)gDecoy->Wait(10000);
  gDecoy.reset();
  GLOB_Automator = TAutomator{};
}

}  // namespace
#endif
