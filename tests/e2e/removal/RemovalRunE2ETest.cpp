// A real NSIS program removed as the user removes it: listed by the main
// window's scan, reviewed in the removal dialog, "Start Uninstallation"
// confirmed; its own uninstaller is clicked through by the wizard automation
// and the run deletes what that uninstaller leaves behind.
#include <gtest/gtest.h>
#include <windows.h>

#include "ProcessRunner.h"
#include "WindowE2EFixture.h"
#include "engine/model/record/App.h"
#include "platform/Machine.h"
#include "removal/automation/Automator.h"
#include "ui_win32/ShownMainWindow.h"

namespace {

using platform::RegRoot;
using platform::RegView;
using platform::Status;

constexpr uint32_t kInstallTimeoutMs = 120'000;
constexpr TextView kUninstallKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillmark Notes";
constexpr TextView kVendorKey = u"SOFTWARE\\Quillmark Software\\Quillmark Notes";
constexpr TextView kAppPathsKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Quillmark.exe";
// Written by the uninstaller once its own work is done.
constexpr TextView kUninstalledMark = u"C:\\SweepnovaInstallers\\quillmark-uninstalled.txt";

// Answers the run's boxes as the user would: Yes to the confirmation, OK to the last message.
void CALLBACK AnswerRemovalBoxes(HWND, UINT, UINT_PTR, DWORD) {
  if (HWND box = FindWindowW(L"SweepnovaWindow", L"Confirm"); box != nullptr && IsWindowVisible(box))
    PostMessageW(box, WM_KEYDOWN, 'Y', 0);
  if (HWND box = FindWindowW(L"SweepnovaWindow", L"Information"); box != nullptr && IsWindowVisible(box))
    PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
}

bool KeyThere(RegRoot root, TextView key) {
  return platform::Current().registry().KeyExists(root, key, RegView::Key64) == Status::Ok;
}

Text AppDataFolder() {
  wchar_t buffer[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(L"APPDATA", buffer, MAX_PATH);
  return Text(reinterpret_cast<const char16_t*>(buffer), n);
}

class RemovalRunE2E : public e2e::WindowE2ETest {
 protected:
  void TearDown() override {
    WindowE2ETest::TearDown();
    GLOB_Automator = TAutomator{};
  }
};

TEST_F(RemovalRunE2E, AProgramGoesWithItsOwnUninstallerClickedThroughAndItsLeftovers) {
  DeleteFileW(reinterpret_cast<const wchar_t*>(kUninstalledMark.data()));
  ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_app_quillmark.exe /S", kInstallTimeoutMs),
            std::optional<uint32_t>(0));
  platform::RegValue location;
  ASSERT_EQ(platform::Current().registry().ReadValue(RegRoot::LocalMachine, kUninstallKey, RegView::Key64,
                                                     u"InstallLocation", location),
            Status::Ok);
  const Text settings = AppDataFolder() + u"\\Quillmark Software\\Quillmark Notes";
  ASSERT_TRUE(platform::Current().files().DirectoryExists(location.text));
  ASSERT_TRUE(platform::Current().files().DirectoryExists(settings));
  ASSERT_TRUE(KeyThere(RegRoot::CurrentUser, kVendorKey));

  uitest::ShownMainWindow shown;
  TMainForm& form = *shown.form;
  form.Scan_Init();
  form.Scan_Start();
  const TAppListItem row = form.AppsList->Model().FindListItem(u"Quillmark Notes");
  ASSERT_FALSE(row.AppID.empty());
  auto found = GLOB_AppList->find(row.AppID);
  ASSERT_NE(found, GLOB_AppList->end());
  std::shared_ptr<TApp> app = found->second;
  ASSERT_FALSE(app->UninstalString().empty());

  TShowDataForm& dialog = form.ShowDataForm();
  form.FAppState = asMain;
  form.UI_UpdateAppState();
  dialog.InitAsUninstall();
  dialog.AddAppData(*app, form.FLeftoverMode);
  dialog.PrepareShow();
  form.FAppState = asPreUninstall;
  form.UI_UpdateAppState();
  Pump(600);
  ASSERT_TRUE(dialog.Showing());
  // Never a restart of the prefix's session.
  dialog.chkAutoReboot->SetChecked(false);
  const Text memo = dialog.memData->GetText();

  GLOB_Automator = TAutomator{};
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, AnswerRemovalBoxes);
  dialog.btnUninstallClick();
  KillTimer(nullptr, timer);

  // Its copy removes the folder as its last step.
  for (int i = 0; i < 100 && platform::Current().files().DirectoryExists(location.text); ++i) Sleep(100);
  // The uninstaller was started under the automation and clicked through to its end.
  EXPECT_NE(GLOB_Automator.LaunchTime, 0u);
  EXPECT_TRUE(platform::Current().files().FileExists(kUninstalledMark));
  DeleteFileW(reinterpret_cast<const wchar_t*>(kUninstalledMark.data()));
  EXPECT_FALSE(platform::Current().files().DirectoryExists(location.text)) << TextToUtf8(memo);
  EXPECT_FALSE(KeyThere(RegRoot::LocalMachine, kUninstallKey));
  EXPECT_FALSE(KeyThere(RegRoot::LocalMachine, kVendorKey));
  EXPECT_FALSE(KeyThere(RegRoot::LocalMachine, kAppPathsKey));
  // What the uninstaller leaves behind, the run takes.
  EXPECT_FALSE(platform::Current().files().DirectoryExists(settings)) << TextToUtf8(memo);
  EXPECT_FALSE(KeyThere(RegRoot::CurrentUser, kVendorKey)) << TextToUtf8(memo);
  // Nothing beside it.
  EXPECT_TRUE(platform::Current().files().DirectoryExists(u"C:\\SweepnovaInstallers"));
  EXPECT_TRUE(KeyThere(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
  EXPECT_TRUE(form.AppsList->Model().FindListItem(u"Quillmark Notes").AppID.empty()) << "the re-scan no longer lists it";
}

}  // namespace
