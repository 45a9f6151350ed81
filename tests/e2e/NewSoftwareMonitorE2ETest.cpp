// The new-software monitor on a real prefix: an NSIS test program known only
// by its GUID uninstall key, installed while the monitor watches, is named by
// its display name, and the scan that follows shows it in the data review.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ProcessRunner.h"
#include "WindowE2EFixture.h"
#include "ui/pages/monitor/NewAppForm.h"
#include "ui_win32/ShownMainWindow.h"

namespace {

constexpr uint32_t kMonitoredInstallTimeoutMs = 60'000;
constexpr char16_t kMonitoredInstaller[] = u"C:\\SweepnovaInstallers\\e2e_app_tessellate.exe /S";
constexpr wchar_t kMonitoredFolder[] = L"C:\\Program Files\\Tessellate Works\\Tessellate Draw";

// Takes the program away again however the test ends, waiting until the
// uninstaller's copy has removed its folder, so that later scans never see it.
struct InstalledWhileWatched {
  ~InstalledWhileWatched() {
    const std::filesystem::path folder(kMonitoredFolder);
    if (!std::filesystem::exists(folder)) return;
    (void)e2e::RunAndWait(u"\"" + TextFromWide(kMonitoredFolder) + u"\\uninstall.exe\" /S", kMonitoredInstallTimeoutMs);
    for (int i = 0; i < 600 && std::filesystem::exists(folder); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  static Text TextFromWide(const wchar_t* text) { return Text(text, text + wcslen(text)); }
};

class NewSoftwareMonitorE2E : public e2e::WindowE2ETest {
 protected:
  uitest::ShownMainWindow FShown;
  std::unique_ptr<TMainForm>& FForm = FShown.form;
};

TEST_F(NewSoftwareMonitorE2E, ProgramInstalledWhileWatchingIsNamedAndReviewedAfterTheScan) {
  // Monitoring starts from the list of a scan, whose shortcut folders it watches.
  FForm->Scan_Init();
  FForm->Scan_Start();
  ASSERT_EQ(FForm->FAppState, asMain);
  FForm->btnInstallnewClick();
  ASSERT_EQ(FForm->FAppState, asInstall);
  TNewAppForm& monitor = FShown.newApps;

  InstalledWhileWatched installed;
  ASSERT_EQ(e2e::RunAndWait(kMonitoredInstaller, kMonitoredInstallTimeoutMs), std::optional<uint32_t>(0));
  // The timer's next tick, whenever its last analysis was.
  monitor.FLastAnalysis = 0;
  monitor.tmrNewSoftwareTimer();
  EXPECT_EQ(monitor.edtNewSoftware->GetText(), u"Tessellate Draw");
  ASSERT_TRUE(monitor.btnShowData->Visible());

  monitor.btnShowDataClick();
  ASSERT_EQ(FForm->FAppState, asInit);
  FForm->Scan_Start();
  ASSERT_EQ(FForm->FAppState, asInfo);
  const TStringList& reviewed = FShown.showData.Model().FAppNames;
  ASSERT_EQ(reviewed.Count(), 1);
  EXPECT_EQ(reviewed[0], u"Tessellate Draw");
}

}  // namespace
