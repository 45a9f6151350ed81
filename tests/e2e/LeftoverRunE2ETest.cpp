// The removal run on a program left behind without its uninstall entry: the
// run, driven as the dialog drives it (every question answered yes, no
// restart afterwards), takes its folders, files, keys in both views and its
// values, writes what resists into its scripts and counts it all.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "ProcessRunner.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"
#include "removal/run/RunFixture.h"
#include "removal/run/RunSteps.h"
#include "support/PendingRenames.h"
#include "support/RunOnceValues.h"
#include "support/AppModelStart.h"

using namespace platform;

namespace leftover_run {

constexpr uint32_t kInstallTimeoutMs = 120'000;
constexpr TextView kFolder = u"C:\\Program Files\\Sweepnova E2E Vendor\\E2E Leftover App";
constexpr TextView kData = u"C:\\ProgramData\\Sweepnova E2E Leftover";
constexpr TextView kSoftKey = u"Software\\Sweepnova E2E Vendor\\E2E Leftover App";
constexpr TextView kUninstallKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2ELeftoverApp";
constexpr TextView kRunKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

const wchar_t* Wide(const Text& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

bool KeyIn(RegView view) {
  return Current().registry().KeyExists(RegRoot::LocalMachine, kSoftKey, view) == Status::Ok;
}

std::vector<Text> PendingDeletions() { return testsupport::PendingRenameStrings(); }

// What the run registered for deletion at the next start: the pairs (path,
// empty target) that name this program's folder go; the others stay.
void ForgetPendingDeletionsOfTheProgram() {
  const std::vector<Text> pending = PendingDeletions();
  std::vector<Text> kept;
  for (size_t i = 0; i + 1 < pending.size(); i += 2) {
    if (FastContainsText(u"e2e leftover app", pending[i])) continue;
    kept.insert(kept.end(), {pending[i], pending[i + 1]});
  }
  testsupport::SetPendingRenameStrings(kept);
}

bool RunValue(TextView name) {
  RegValue value;
  return Current().registry().ReadValue(RegRoot::CurrentUser, kRunKey, RegView::Key64, name, value) == Status::Ok;
}

class LeftoverRun : public testing::Test {
 protected:
  void SetUp() override {
    StartAppModelAsTheProgramDoes();
    ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_leftover.exe /S", kInstallTimeoutMs),
              std::optional<uint32_t>(0));
    // Left behind: its uninstall entry is gone, the rest stays.
    ASSERT_EQ(Current().registryWriter().DeleteKeyTree(RegRoot::LocalMachine, kUninstallKey, RegView::Key64), Status::Ok);
    ASSERT_TRUE(KeyIn(RegView::Key64));
    ASSERT_TRUE(KeyIn(RegView::Key32));
  }
  void TearDown() override {
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    ForgetPendingDeletionsOfTheProgram();
    testsupport::ForgetOurRunOnceValues();
    GLOB_AppList->clear();
    (void)Current().fileRemoval().ShellDelete(kFolder);
    (void)Current().fileRemoval().ShellDelete(kData);
    for (RegView view : {RegView::Key64, RegView::Key32}) {
      (void)Current().registryWriter().DeleteKeyTree(RegRoot::LocalMachine, u"Software\\Sweepnova E2E Vendor", view);
    }
    HKEY run = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(Text(kRunKey)), 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
      RegDeleteValueW(run, L"SweepnovaE2ELeftover");
      RegDeleteValueW(run, L"SweepnovaE2EKept");
      RegCloseKey(run);
    }
  }

  // The program as the review shows it, with the list as first shown.
  std::shared_ptr<TApp> Review() {
    model.InitAsUninstall();
    std::shared_ptr<TApp> app = TApp::Create(u"Sweepnova E2E Leftover App");
    const Text folder(kFolder);
    const Text data(kData);
    const std::pair<Text, TPathType> items[] = {
        {folder + u"\\", TPathType::ptDir},
        {folder + u"\\bin\\", TPathType::ptDir},
        {folder + u"\\readme.txt", TPathType::ptFile},
        {folder + u"\\held.log", TPathType::ptFile},
        {data + u"\\", TPathType::ptDir},
        {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Sweepnova E2E Vendor\\E2E Leftover App\\", TPathType::ptRegKey},
        {u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\ : SweepnovaE2ELeftover",
         TPathType::ptRegEntry},
    };
    host.memo = app->Name() + u"\r\n";
    for (const auto& [item, type] : items) {
      EXPECT_TRUE(app->AddData(item, type, u"test", true)) << TextToUtf8(item);
      host.memo += item + u"\r\n";
    }
    (*GLOB_AppList)[app->AppID()] = app;
    model.FAppList.Add(app->AppID());
    model.FAppNames.Add(app->NameNoVersion());
    model.FMemDataInitState = model.MemDataStateHash();
    model.InitMemDataStateHash();
    return app;
  }

  FakeShowDataHost host;
  TShowDataModel model{host};
  FakeRunHost runHost{host};
  HANDLE held = INVALID_HANDLE_VALUE;
};

TEST_F(LeftoverRun, TakesItsDataInBothViewsAndReportsTheFileHeldOpen) {
  const std::shared_ptr<TApp> app = Review();
  const Text heldFile = Text(kFolder) + u"\\held.log";
  held = CreateFileW(Wide(heldFile), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  host.answerYes = true;
  host.settings[u"RestorePoint"] = 0;
  TRemovalRun run{model, runHost, DefaultRunSteps(model, runHost)};
  run.btnUninstallClick();

  EXPECT_FALSE(Current().files().FileExists(Text(kFolder) + u"\\readme.txt"));
  EXPECT_FALSE(Current().files().DirectoryExists(Text(kFolder) + u"\\bin"));
  EXPECT_FALSE(Current().files().DirectoryExists(kData));
  EXPECT_TRUE(Current().files().FileExists(heldFile));
  EXPECT_FALSE(KeyIn(RegView::Key64));
  EXPECT_FALSE(KeyIn(RegView::Key32));
  EXPECT_FALSE(RunValue(u"SweepnovaE2ELeftover"));
  EXPECT_TRUE(RunValue(u"SweepnovaE2EKept"));

  // The file held open and its folder are the failures, and the main script
  // still names the file.
  const std::vector<Text> report = run.StatisticsLines(0);
  ASSERT_EQ(report.size(), 9u);
  EXPECT_EQ(report[1], u"> Internal errors: 0");
  EXPECT_EQ(report[5], u"> Delete failed: 2 FS and 0 REG");
  EXPECT_EQ(report[6], u"FStats_FS_Fail: ");
  EXPECT_EQ(FastLowerCase(report[7]), FastLowerCase(Text(kFolder) + u"\\"));
  EXPECT_EQ(FastLowerCase(report[8]), FastLowerCase(heldFile));
  EXPECT_GE(model.FStats_FS_Del, 3);
  EXPECT_GE(model.FStats_REG_Del, 2);
  EXPECT_GE(model.FStats_BatsRun, 1);
  bool scripted = false;
  for (const Text& row : model.FBatFile.Strings()) scripted = scripted || FastContainsText(u"held.log", row);
  EXPECT_TRUE(scripted);

  // No restart was asked for: the main window scans again and says it is done.
  EXPECT_EQ(std::count(runHost.events.begin(), runHost.events.end(), u"rescan"), 1);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back(), u"All done! However, you should restart your computer now to complete the process.");
}

}  // namespace leftover_run
