// The main window scans a real prefix: programs that real NSIS and MSI
// installers put there become rows with their name, publisher, version and
// size, painted on the list, and an uninstalled program's row is gone after
// the next scan.
#include <algorithm>

#include <gtest/gtest.h>
#include <windows.h>

#include "ProcessRunner.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "platform/Machine.h"
#include "support/EngineStart.h"
#include "ui_win32/ScreenPixels.h"
#include "ui_win32/ShownMainWindow.h"
#include "ui/formkit/ColorScheme.h"
#include "ui/window/win32/Win32Application.h"

namespace {

constexpr uint32_t kWindowScanTimeoutMs = 120'000;

int CountOnScreen(ui::Control& control, TColor color, int tolerance) {
  return uitest::CountOnScreen(uitest::ScreenRectOf(control), color, tolerance);
}

class MainWindowScan : public testing::Test {
 protected:
  static void SetUpTestSuite() { StartEngineAsTheProgramDoes(); }
  void TearDown() override { GLOB_AppList->clear(); }
  // The scan as "Regenerate list" runs it, then a second for painting.
  void Scan() {
    FForm->Scan_Init();
    FForm->Scan_Start();
    ASSERT_EQ(FForm->FAppState, asMain);
    // Rows of programs with an icon take their version and size from the
    // background finalisation, about one program a second.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 1000 ||
           (FForm->tmrLazyFinalize->Enabled() && GetTickCount() - start < kWindowScanTimeoutMs)) {
      FApplication.ProcessMessages();
      Sleep(10);
    }
  }
  TAppListItem Row(TextView name) const { return FForm->AppsList->Model().FindListItem(name); }

  ui::win32::Application FApplication;
  uitest::ShownMainWindow FShown;
  std::unique_ptr<TMainForm>& FForm = FShown.form;
};

TEST_F(MainWindowScan, InstalledProgramsBecomeRowsAndLeaveWithTheirUninstall) {
  ASSERT_TRUE(e2e::InstallTestPrograms(kWindowScanTimeoutMs));
  Scan();

  for (const char16_t* bits : {u"32", u"64"}) {
    const Text name = u"Sweepnova E2E App " + Text(bits);
    SCOPED_TRACE(TextToUtf8(name));
    const TAppListItem row = Row(name);
    ASSERT_EQ(row.AppName, name);
    EXPECT_EQ(row.AppPublisher, u"Sweepnova E2E Vendor");
    EXPECT_EQ(row.AppDesc.substr(0, 28), u"1.2.3 | Sweepnova E2E Vendor") << TextToUtf8(row.AppDesc);
    EXPECT_GT(row.SizeInt, 0u) << "the installed files' size";
    EXPECT_FALSE(row.SizeStr.empty());
    EXPECT_GT(row.IconIndex, 0) << "the executable's icon";
    // Its own folder, not its maker's folder that holds the maker's other programs.
    EXPECT_TRUE(FastEndsText(u"\\Sweepnova E2E Vendor\\E2E App " + Text(bits) + u"\\", row.MainPath))
        << TextToUtf8(row.MainPath);
  }
  // The same files in either folder: the same size, whatever else the maker's folder holds.
  const uint64_t size32 = Row(u"Sweepnova E2E App 32").SizeInt, size64 = Row(u"Sweepnova E2E App 64").SizeInt;
  EXPECT_LT(std::max(size32, size64) - std::min(size32, size64), std::max(size32, size64) / 10) << size32 << " " << size64;
  // Neither program of the maker holds the other's files or shortcuts.
  for (const auto& [id, app] : *GLOB_AppList) {
    if (!FastStartsText(u"Sweepnova E2E App ", app->AppName())) continue;
    const Text other = FastEndsText(u"32", app->AppName()) ? u"e2e app 64" : u"e2e app 32";
    for (const Text& file : app->Files())
      EXPECT_FALSE(FastContainsText(other, file)) << TextToUtf8(file) << " from " << TextToUtf8(app->GetDataSource(file));
  }
  const TAppListItem msi = Row(u"Sweepnova E2E Msi App");
  ASSERT_EQ(msi.AppName, u"Sweepnova E2E Msi App");
  EXPECT_EQ(msi.AppPublisher, u"Sweepnova E2E Vendor");
  EXPECT_EQ(msi.AppDesc.substr(0, 8), u"2.0.0 | ") << TextToUtf8(msi.AppDesc);
  // Only what it installed: no user folder of the host seen through the prefix.
  EXPECT_LT(msi.SizeInt, 1024u * 1024u) << TextToUtf8(msi.SizeStr);

  // The rows are painted: the list shows text, not only its background.
  const TAppListModel& model = FForm->AppsList->Model();
  EXPECT_GE(model.CountVisible(), 3);
  EXPECT_TRUE(FForm->AppsList->Showing());
  EXPECT_GT(CountOnScreen(*FForm->AppsList, UI_AppListColors(FForm->FUI_DarkMode).RowBackground, 4), 2000)
      << "row cards";
  EXPECT_GT(CountOnScreen(*FForm->AppsList, ui::ColorToRGB(FForm->AppsList->FontCaption.Color), 60), 200) << "row texts";
  EXPECT_NE(FForm->lblFormDesc->Caption().find(u"found " + IntToStr(FForm->FAppCount) + u" installed software"),
            Text::npos)
      << TextToUtf8(FForm->lblFormDesc->Caption());

  // Uninstalled, their rows are gone after the next scan.
  ASSERT_TRUE(e2e::UninstallTestPrograms(kWindowScanTimeoutMs));
  Scan();
  for (const char16_t* name : {u"Sweepnova E2E App 32", u"Sweepnova E2E App 64", u"Sweepnova E2E Msi App"})
    EXPECT_EQ(Row(name).AppName, u"") << TextToUtf8(name);
}

}  // namespace
