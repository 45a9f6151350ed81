// A real NSIS program removed as the user removes it: listed by the main
// window's scan, reviewed in the removal dialog, "Start Uninstallation"
// confirmed; its own uninstaller is clicked through by the wizard automation
// and the run deletes what that uninstaller leaves behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "ProcessRunner.h"
#include "QuillmarkProgram.h"
#include "WindowE2EFixture.h"
#include "engine/model/record/App.h"
#include "platform/Machine.h"
#include "removal/automation/Automator.h"
#include "ui_win32/ShownMainWindow.h"

namespace {

using platform::RegRoot;
using platform::RegView;
using platform::Status;

using namespace e2e::quillmark;

constexpr TextView kVendorKey = u"SOFTWARE\\Quillmark Software\\Quillmark Notes";
constexpr TextView kAppPathsKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Quillmark.exe";

Text AppDataFolder() {
  wchar_t buffer[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(L"APPDATA", buffer, MAX_PATH);
  return Text(reinterpret_cast<const char16_t*>(buffer), n);
}

// The names in a folder or below a key, but those of the program under test.
std::vector<Text> OtherEntries(TextView folder) {
  std::vector<platform::FileEntry> entries;
  (void)platform::Current().files().ListFolder(folder, u"*", entries);
  std::vector<Text> names;
  for (const platform::FileEntry& e : entries)
    if (e.name.find(u"Quillmark") == Text::npos) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}
std::vector<Text> OtherSubKeys(RegRoot root, TextView key) {
  std::vector<std::u16string> subKeys;
  (void)platform::Current().registry().EnumSubKeys(root, key, RegView::Key64, subKeys);
  std::vector<Text> names;
  for (const std::u16string& name : subKeys)
    if (name.find(u"Quillmark") == Text::npos) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}
// What lies in the places a hostile name points at, and around the program.
std::vector<std::vector<Text>> Surroundings() {
  return {OtherEntries(u"C:\\windows\\system32"),
          OtherEntries(u"C:\\windows"),
          OtherEntries(u"C:\\Program Files"),
          OtherEntries(u"C:\\SweepnovaInstallers"),
          OtherSubKeys(RegRoot::LocalMachine, u"SOFTWARE"),
          OtherSubKeys(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft"),
          OtherSubKeys(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion"),
          OtherSubKeys(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"),
          OtherSubKeys(RegRoot::CurrentUser, u"Software"),
          OtherSubKeys(RegRoot::CurrentUser, u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall")};
}

class RemovalRunE2E : public e2e::WindowE2ETest {
 protected:
  void TearDown() override {
    WindowE2ETest::TearDown();
    GLOB_Automator = TAutomator{};
  }

  // Installs the program; its folder.
  Text Install() {
    DeleteFileW(reinterpret_cast<const wchar_t*>(kUninstalledMark.data()));
    EXPECT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_app_quillmark.exe /S", kInstallTimeoutMs),
              std::optional<uint32_t>(0));
    platform::RegValue location;
    EXPECT_EQ(platform::Current().registry().ReadValue(RegRoot::LocalMachine, kUninstallKey, RegView::Key64,
                                                       u"InstallLocation", location),
              Status::Ok);
    EXPECT_TRUE(platform::Current().files().DirectoryExists(location.text));
    EXPECT_TRUE(platform::Current().files().DirectoryExists(Settings()));
    EXPECT_TRUE(KeyThere(RegRoot::CurrentUser, kVendorKey));
    return location.text;
  }
  static Text Settings() { return AppDataFolder() + u"\\Quillmark Software\\Quillmark Notes"; }

  // As the user removes it: the main window's scan, the removal dialog with
  // the reboot box off, "Start Uninstallation" confirmed. The list as reviewed;
  // empty when the scan did not list the program.
  Text RemoveThroughTheRun(uitest::ShownMainWindow& shown) {
    TMainForm& form = *shown.form;
    form.Scan_Init();
    form.Scan_Start();
    std::shared_ptr<TApp> app;
    for (auto& [id, candidate] : *GLOB_AppList)
      if (candidate->UninstalString().find(u"Quillmark Notes\\uninstall.exe") != Text::npos) app = candidate;
    if (!app) return Text();

    TShowDataForm& dialog = form.ShowDataForm();
    form.FAppState = asMain;
    form.UI_UpdateAppState();
    dialog.InitAsUninstall();
    dialog.AddAppData(*app, form.FLeftoverMode);
    dialog.PrepareShow();
    form.FAppState = asPreUninstall;
    form.UI_UpdateAppState();
    Pump(600);
    if (!dialog.Showing()) return Text();
    // Never a restart of the prefix's session.
    dialog.chkAutoReboot->SetChecked(false);
    const Text memo = dialog.memData->GetText();

    GLOB_Automator = TAutomator{};
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, AnswerRemovalBoxes);
    dialog.btnUninstallClick();
    KillTimer(nullptr, timer);
    return memo;
  }

  // The uninstaller ran to its end under the automation; its copy removes the folder as its last step.
  static void ExpectUninstallerRan(TextView folder) {
    for (int i = 0; i < 100 && platform::Current().files().DirectoryExists(folder); ++i) Sleep(100);
    EXPECT_NE(GLOB_Automator.LaunchTime, 0u);
    EXPECT_TRUE(platform::Current().files().FileExists(kUninstalledMark));
    DeleteFileW(reinterpret_cast<const wchar_t*>(kUninstalledMark.data()));
  }
};

TEST_F(RemovalRunE2E, AProgramGoesWithItsOwnUninstallerClickedThroughAndItsLeftovers) {
  const Text location = Install();
  ASSERT_FALSE(HasFailure());

  uitest::ShownMainWindow shown;
  const Text memo = RemoveThroughTheRun(shown);
  ASSERT_FALSE(memo.empty());
  ExpectUninstallerRan(location);
  EXPECT_FALSE(platform::Current().files().DirectoryExists(location)) << TextToUtf8(memo);
  EXPECT_FALSE(KeyThere(RegRoot::LocalMachine, kUninstallKey));
  EXPECT_FALSE(KeyThere(RegRoot::LocalMachine, kVendorKey));
  EXPECT_FALSE(KeyThere(RegRoot::LocalMachine, kAppPathsKey));
  // What the uninstaller leaves behind, the run takes.
  EXPECT_FALSE(platform::Current().files().DirectoryExists(Settings())) << TextToUtf8(memo);
  EXPECT_FALSE(KeyThere(RegRoot::CurrentUser, kVendorKey)) << TextToUtf8(memo);
  // Nothing beside it.
  EXPECT_TRUE(platform::Current().files().DirectoryExists(u"C:\\SweepnovaInstallers"));
  EXPECT_TRUE(KeyThere(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
  EXPECT_TRUE(shown.form->AppsList->Model().FindListItem(u"Quillmark Notes").AppID.empty())
      << "the re-scan no longer lists it";
}

TEST_F(RemovalRunE2E, AProgramWithPathsAndShellCharactersInItsOwnEntryTouchesNothingElse) {
  const Text location = Install();
  ASSERT_FALSE(HasFailure());
  // Its entry moves to the user's own uninstall list, under a name and a
  // publisher that any user can give it.
  constexpr TextView userKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillmark Notes";
  HKEY entry = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(Text(userKey).c_str()), 0, nullptr, 0,
                            KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &entry, nullptr),
            ERROR_SUCCESS);
  const auto set = [entry](TextView name, TextView text) {
    const Text n(name), t(text);
    return RegSetValueExW(entry, reinterpret_cast<const wchar_t*>(n.c_str()), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(t.c_str()), static_cast<DWORD>((t.size() + 1) * 2));
  };
  for (const TextView name : {u"DisplayVersion", u"InstallLocation", u"DisplayIcon", u"UninstallString"}) {
    platform::RegValue value;
    EXPECT_EQ(platform::Current().registry().ReadValue(RegRoot::LocalMachine, kUninstallKey, RegView::Key64, name, value),
              Status::Ok);
    EXPECT_EQ(set(name, value.text), ERROR_SUCCESS);
  }
  // A name that names a system folder is no program's name to the scan, so that one comes as the publisher.
  EXPECT_EQ(set(u"DisplayName", u"Quillmark \"&calc&\" 100% ^ Notes"), ERROR_SUCCESS);
  EXPECT_EQ(set(u"Publisher", u"C:\\Windows\\System32\\ hkey_local_machine\\software\\microsoft\\"), ERROR_SUCCESS);
  RegCloseKey(entry);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(platform::Current().registryWriter().DeleteKeyTree(RegRoot::LocalMachine, kUninstallKey, RegView::Key64), Status::Ok);
  const std::vector<std::vector<Text>> before = Surroundings();

  uitest::ShownMainWindow shown;
  const Text memo = RemoveThroughTheRun(shown);
  ASSERT_FALSE(memo.empty()) << "the scan lists the program";
  EXPECT_NE(memo.find(u"Software: Quillmark \"&calc&\" 100% ^ Notes"), Text::npos) << TextToUtf8(memo);
  ExpectUninstallerRan(location);
  EXPECT_FALSE(platform::Current().files().DirectoryExists(location)) << TextToUtf8(memo);
  EXPECT_FALSE(KeyThere(RegRoot::CurrentUser, userKey)) << TextToUtf8(memo);
  EXPECT_EQ(Surroundings(), before) << TextToUtf8(memo);
}

}  // namespace
