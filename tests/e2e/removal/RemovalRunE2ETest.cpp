// A real NSIS program removed as the user removes it: listed by the main
// window's scan, reviewed in the removal dialog, "Start Uninstallation"
// confirmed; its own uninstaller is clicked through by the wizard automation
// and the run deletes what that uninstaller leaves behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "MachineSnapshot.h"
#include "PassesE2EFixture.h"
#include "ProcessRunner.h"
#include "QuillmarkProgram.h"
#include "WindowE2EFixture.h"
#include "engine/model/record/App.h"
#include "platform/Machine.h"
#include "platform/ScriptFolders.h"
#include "removal/automation/Automator.h"
#include "support/PendingRenames.h"
#include "support/RunOnceValues.h"
#include "ui/startup/Unsetup.h"
#include "ui_win32/ShownMainWindow.h"

namespace {

using platform::RegRoot;
using platform::RegView;
using platform::Status;

using namespace e2e::quillmark;

constexpr TextView kVendorKey = u"SOFTWARE\\Quillmark Software\\Quillmark Notes";
constexpr TextView kAppPathsKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Quillmark.exe";
constexpr TextView kRunKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr TextView kMsiexec = u"C:\\windows\\system32\\msiexec.exe";
constexpr TextView kMsiReadme = u"C:\\Program Files (x86)\\Sweepnova E2E Vendor\\E2E Msi App\\readme.txt";

// With its trailing backslash.
Text UserTempFolder() {
  wchar_t buffer[MAX_PATH] = {};
  const DWORD n = GetTempPathW(MAX_PATH, buffer);
  return Text(reinterpret_cast<const char16_t*>(buffer), n);
}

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
  Text RemoveThroughTheRun(uitest::ShownMainWindow& shown, TextView uninstaller = u"Quillmark Notes\\uninstall.exe") {
    TMainForm& form = *shown.form;
    form.Scan_Init();
    form.Scan_Start();
    std::shared_ptr<TApp> app;
    for (auto& [id, candidate] : *GLOB_AppList)
      if (candidate->UninstalString().find(uninstaller) != Text::npos) app = candidate;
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

  // The uninstaller ran to its end under the automation. Its copy writes the
  // mark as the last step of its own work, which may end after the run has
  // moved on (the run deletes the folder itself); a copy still open on its
  // last page once the run's time was up is closed as the user would.
  static void ExpectUninstallerRan(TextView mark = kUninstalledMark) {
    for (int i = 0; i < 300 && !platform::Current().files().FileExists(mark); ++i) Sleep(100);
    EXPECT_NE(GLOB_Automator.LaunchTime, 0u);
    EXPECT_TRUE(platform::Current().files().FileExists(mark));
    DeleteFileW(reinterpret_cast<const wchar_t*>(Text(mark).c_str()));
    (void)e2e::EndNsisUninstallerCopies();
  }
};

TEST_F(RemovalRunE2E, AProgramGoesWithItsOwnUninstallerClickedThroughAndItsLeftovers) {
  const Text location = Install();
  ASSERT_FALSE(HasFailure());

  uitest::ShownMainWindow shown;
  const Text memo = RemoveThroughTheRun(shown);
  ASSERT_FALSE(memo.empty());
  ExpectUninstallerRan();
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
  ExpectUninstallerRan();
  EXPECT_FALSE(platform::Current().files().DirectoryExists(location)) << TextToUtf8(memo);
  EXPECT_FALSE(KeyThere(RegRoot::CurrentUser, userKey)) << TextToUtf8(memo);
  EXPECT_EQ(Surroundings(), before) << TextToUtf8(memo);
}

// The machine as a removal may change it: the whole drive but the folders that
// change on their own (temp, logs, the run's own scripts), the machine's and
// the user's software keys in both views.
e2e::MachineSnapshot Snapshot() {
  const auto lower = [](TextView path) { return FastLowerCase(path); };
  Text userTemp = UserTempFolder();
  while (!userTemp.empty() && userTemp.back() == u'\\') userTemp.pop_back();
  e2e::MachineSnapshot snapshot;
  snapshot.AddFolderTree(u"C:", {lower(userTemp), u"c:\\windows\\temp", u"c:\\windows\\logs",
                                 u"c:\\programdata\\sweepnova scripts"});
  snapshot.AddKeyTree(RegRoot::LocalMachine, u"HKLM", u"SOFTWARE");
  snapshot.AddKeyTree(RegRoot::CurrentUser, u"HKCU", u"Software");
  return snapshot;
}

// Foomark's own: a path with an element that names it, its exe, its shortcut, its file type.
bool NamesFoomark(TextView path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(u'\\', start);
    if (end == TextView::npos) end = path.size();
    Text element = FastLowerCase(path.substr(start, end - start));
    if (!element.empty() && element[0] == u':') element.erase(0, 1);
    for (const TextView own : {u"foomark", u"foomark.exe", u"foomark.lnk", u".foomark", u"foomark.document"})
      if (element == own) return true;
    start = end + 1;
  }
  return false;
}

// What changes without the run: Wine's mirrors of shortcuts as desktop
// entries, and the Explorer key its shell makes when a window first opens.
bool IsWines(TextView path) {
  const Text lower = FastLowerCase(path);
  return lower.starts_with(u"hkcu\\software\\wine\\") || lower.ends_with(u".desktop") ||
         lower == u"hkcu\\software\\microsoft\\windows\\currentversion\\explorer\\advanced";
}
// The stand-in PowerShell and WMIC that other tests put into the prefix record
// every start the scan makes beside themselves.
bool IsAStandInsStartLog(TextView path) {
  const Text lower = FastLowerCase(path);
  return lower.ends_with(u"\\windowspowershell\\v1.0\\powershell-starts.txt") ||
         lower.ends_with(u"\\wbem\\wmic-starts.txt");
}
// The run's own start-up values, which stay for the next start.
bool IsTheRunsOwnRunOnceValue(TextView path) { return path.find(u"\\RunOnce\\:Sweepnova_") != TextView::npos; }

// The scripts of ours still lying where the run writes them and where "/unsetup" looks:
// the admin-only script folder and the temp folders.
std::vector<Text> OurScriptsLeft() {
  std::u16string scripts;
  (void)platform::PrepareScriptFolder(scripts);
  std::vector<Text> left;
  for (const Text& folder : {Text(scripts), UserTempFolder(), Text(u"C:\\windows\\temp\\")}) {
    std::vector<platform::FileEntry> entries;
    (void)platform::Current().files().ListFolder(folder, u"*", entries);
    for (const platform::FileEntry& entry : entries) {
      const Text name = FastLowerCase(entry.name);
      const bool script = name.ends_with(u".bat") || name.ends_with(u".reg");
      if (script && (name.find(u"sweepnova") != Text::npos || name.find(u"prestartupdelete") != Text::npos))
        left.push_back(folder + entry.name);
    }
  }
  return left;
}
// The start-up value that runs "/unsetup" at the next logon; empty when the run wrote none.
Text UnsetupCommand() {
  for (const platform::RegValue& value : testsupport::OurRunOnceValues(RegView::Key64))
    if (value.name.starts_with(u"Sweepnova_Unsetup_")) {
      // Windows deletes a RunOnce value as it starts its command.
      (void)platform::Current().registryWriter().DeleteValue(RegRoot::LocalMachine, testsupport::kRunOnceKey,
                                                             RegView::Key64, value.name);
      return value.text;
    }
  return Text();
}

TEST_F(RemovalRunE2E, AProgramGoesAndItsVendorsOtherProgramAndABundledExesOwnerKeepEverything) {
  // "Foomark Tools" shares Foomark's vendor keys and Common Files folder; Foomark bundles
  // a pyrite.exe, the name of the runtime's App Paths key. Both start with Windows and
  // keep temp data, which their uninstallers leave with their file types.
  constexpr TextView fooFolder = u"C:\\Program Files\\Foomark Labs\\Foomark";
  constexpr TextView fooMark = u"C:\\SweepnovaInstallers\\foomark-uninstalled.txt";
  DeleteFileW(reinterpret_cast<const wchar_t*>(Text(fooMark).c_str()));
  for (const TextView installer : {u"e2e_app_foomarktools.exe", u"e2e_app_pyrite.exe", u"e2e_app_foomark.exe"})
    EXPECT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\" + Text(installer) + u" /S", kInstallTimeoutMs),
              std::optional<uint32_t>(0));
  ASSERT_TRUE(platform::Current().files().FileExists(Text(fooFolder) + u"\\pyrite.exe"));
  // A Windows Installer package beside the family, which the removal leaves untouched.
  ASSERT_EQ(e2e::RunAndWait(Text(kMsiexec) + u" /i C:\\SweepnovaInstallers\\e2e_msi.msi /qn", kInstallTimeoutMs),
            std::optional<uint32_t>(0));
  ASSERT_TRUE(platform::Current().files().FileExists(kMsiReadme));
  // Both keep temp data named after them, which the snapshot does not see.
  const Text temp = UserTempFolder();
  const auto tempDataThere = [&temp](TextView product) {
    return std::pair(platform::Current().files().FileExists(temp + Text(product) + u"\\cache.dat"),
                     platform::Current().files().FileExists(temp + Text(product) + u".log"));
  };
  ASSERT_EQ(tempDataThere(u"Foomark"), std::pair(true, true));
  ASSERT_EQ(tempDataThere(u"Foomark Tools"), std::pair(true, true));
  const e2e::MachineSnapshot before = Snapshot();
  ASSERT_FALSE(before.PathsWhere([](TextView path) { return path.ends_with(u"\\Run\\:Foomark"); }).empty());

  uitest::ShownMainWindow shown;
  const Text memo = RemoveThroughTheRun(shown, u"\\Foomark\\uninstall.exe");
  ASSERT_FALSE(memo.empty()) << "the scan lists Foomark";
  ExpectUninstallerRan(fooMark);
  const e2e::MachineSnapshot after = Snapshot();

  EXPECT_FALSE(platform::Current().files().DirectoryExists(fooFolder)) << TextToUtf8(memo);
  EXPECT_FALSE(KeyThere(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Foomark"));
  const auto listed = [](const std::vector<Text>& paths) {
    std::string text;
    for (const Text& path : paths) text += TextToUtf8(path) + "\n";
    return text;
  };
  std::vector<Text> besideIt;
  for (const Text& path : after.DifferencesFrom(before))
    if (!NamesFoomark(path) && !IsTheRunsOwnRunOnceValue(path) && !IsWines(path) && !IsAStandInsStartLog(path))
      besideIt.push_back(path);
  EXPECT_TRUE(besideIt.empty()) << "changed beside Foomark:\n" << listed(besideIt) << "reviewed:\n" << TextToUtf8(memo);
  const std::vector<Text> left =
      after.PathsWhere([](TextView path) { return NamesFoomark(path) && !IsWines(path); });
  EXPECT_TRUE(left.empty()) << "left of Foomark:\n" << listed(left) << "reviewed:\n" << TextToUtf8(memo);
  // Named again, so that a failure says plainly what the others lost.
  EXPECT_TRUE(platform::Current().files().FileExists(u"C:\\Program Files\\Common Files\\Foomark Labs\\FoomarkShared.dll"));
  EXPECT_TRUE(platform::Current().files().FileExists(u"C:\\Program Files\\Foomark Labs\\Foomark Tools\\FoomarkTools.exe"));
  EXPECT_TRUE(KeyThere(RegRoot::CurrentUser, u"Software\\Foomark Labs\\Foomark Tools"));
  EXPECT_TRUE(KeyThere(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\pyrite.exe"));
  EXPECT_EQ(tempDataThere(u"Foomark"), std::pair(false, false)) << TextToUtf8(memo);
  EXPECT_EQ(tempDataThere(u"Foomark Tools"), std::pair(true, true)) << TextToUtf8(memo);
  EXPECT_TRUE(platform::Current().files().FileExists(kMsiReadme));
  EXPECT_EQ(platform::Current().registry().KeyExists(
                RegRoot::LocalMachine,
                u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + Text(e2e::kTestMsiProductCode),
                RegView::Key32),
            Status::Ok);

  // What the run wrote for itself went when it had served: the main script with
  // its own last row, the boot script (nothing starts it here) with the run.
  EXPECT_EQ(OurScriptsLeft(), std::vector<Text>{}) << TextToUtf8(memo);
  // The next logon's "/unsetup" still comes, for what a cut-short run leaves.
  const Text unsetup = UnsetupCommand();
  EXPECT_NE(FastLowerCase(unsetup).find(u"\" /unsetup"), Text::npos) << TextToUtf8(unsetup);
  EXPECT_TRUE(Init_CommandLine(unsetup, UserTempFolder()));
  EXPECT_EQ(OurScriptsLeft(), std::vector<Text>{});

  // The others go again, with what their uninstallers leave, for the tests after this one.
  e2e::UninstallNsisProgram(u"Foomark Tools", RegView::Key64, u"C:\\Program Files\\Foomark Labs\\Foomark Tools", kInstallTimeoutMs);
  EXPECT_EQ(e2e::RunAndWait(Text(kMsiexec) + u" /x " + Text(e2e::kTestMsiProductCode) + u" /qn", kInstallTimeoutMs),
            std::optional<uint32_t>(0));
  e2e::UninstallNsisProgram(u"Pyrite Runtime", RegView::Key64, u"C:\\Program Files\\Pyrite Project\\Pyrite", kInstallTimeoutMs);
  for (const TextView folder : {u"C:\\Program Files\\Common Files\\Foomark Labs", u"C:\\Program Files\\Foomark Labs"})
    e2e::RunAndWait(u"C:\\windows\\system32\\cmd.exe /c rd /s /q \"" + Text(folder) + u"\"", kInstallTimeoutMs);
  for (const TextView folder : {u"\\Foomark Labs", u"\\Pyrite Project"})
    e2e::RunAndWait(u"C:\\windows\\system32\\cmd.exe /c rd /s /q \"" + AppDataFolder() + Text(folder) + u"\"",
                    kInstallTimeoutMs);
  for (const TextView key : {u"Software\\Foomark Labs", u"Software\\Pyrite Project"})
    (void)platform::Current().registryWriter().DeleteKeyTree(RegRoot::CurrentUser, key, RegView::Key64);
  for (const TextView product : {u"Foomark", u"Foomark Tools"}) {
    e2e::RunAndWait(u"C:\\windows\\system32\\cmd.exe /c rd /s /q \"" + temp + Text(product) + u"\"", kInstallTimeoutMs);
    DeleteFileW(reinterpret_cast<const wchar_t*>((temp + Text(product) + u".log").c_str()));
    (void)platform::Current().registryWriter().DeleteValue(RegRoot::LocalMachine, kRunKey, RegView::Key64, product);
  }
  for (const TextView key : {u".foomark", u"Foomark.Document", u".foomarktools", u"FoomarkTools.Project"})
    (void)platform::Current().registryWriter().DeleteKeyTree(RegRoot::LocalMachine, u"SOFTWARE\\Classes\\" + Text(key),
                                                             RegView::Key64);
}

// Run alone by reboot-removal.sh in a prefix of its own, which then restarts
// the prefix and looks for the file: what a process holds open stays, registered
// for deletion at the next start, while the rest of the program goes.
TEST_F(RemovalRunE2E, DISABLED_AFileHeldOpenIsLeftToTheRestart) {
  const Text location = Install();
  ASSERT_FALSE(HasFailure());
  const Text held = location + u"\\readme.txt";
  // Held by a process outside the program's data (this one), which lets no one delete it.
  HANDLE holder = CreateFileW(reinterpret_cast<const wchar_t*>(held.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);

  uitest::ShownMainWindow shown;
  const Text memo = RemoveThroughTheRun(shown);
  CloseHandle(holder);
  ASSERT_FALSE(memo.empty());
  ExpectUninstallerRan();
  EXPECT_TRUE(platform::Current().files().FileExists(held));
  // Sources and targets in pairs; a deletion's target is empty.
  const std::vector<std::u16string> pending = testsupport::PendingRenameStrings();
  std::string registered;
  size_t heldAt = pending.size(), folderAt = pending.size();
  for (size_t i = 0; i + 1 < pending.size(); i += 2) {
    registered += TextToUtf8(pending[i]) + " -> " + TextToUtf8(pending[i + 1]) + "\n";
    const Text source = FastLowerCase(pending[i]);
    if (!pending[i + 1].empty()) continue;
    if (source == FastLowerCase(u"\\??\\" + held)) heldAt = i;
    if (source == FastLowerCase(u"\\??\\" + location)) folderAt = i;
  }
  EXPECT_LT(heldAt, pending.size()) << registered << TextToUtf8(memo);
  EXPECT_LT(folderAt, pending.size()) << registered << TextToUtf8(memo);
  EXPECT_LT(heldAt, folderAt) << "the folder after its contents\n" << registered;
  // Nothing else of it remains.
  std::vector<platform::FileEntry> inFolder;
  (void)platform::Current().files().ListFolder(location, u"*", inFolder);
  std::vector<Text> names;
  for (const platform::FileEntry& entry : inFolder) names.push_back(FastLowerCase(entry.name));
  EXPECT_EQ(names, std::vector<Text>{u"readme.txt"}) << TextToUtf8(memo);
  EXPECT_FALSE(platform::Current().files().DirectoryExists(Settings())) << TextToUtf8(memo);
  EXPECT_FALSE(KeyThere(RegRoot::LocalMachine, kUninstallKey));
  EXPECT_FALSE(KeyThere(RegRoot::LocalMachine, kVendorKey));
  EXPECT_FALSE(KeyThere(RegRoot::LocalMachine, kAppPathsKey));
  EXPECT_FALSE(KeyThere(RegRoot::CurrentUser, kVendorKey)) << TextToUtf8(memo);
  // The run's start-up values name this test program: the restart must not start it.
  testsupport::ForgetOurRunOnceValues();
}

}  // namespace
