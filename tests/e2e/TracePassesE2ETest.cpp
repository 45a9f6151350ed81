// The shortcut, leftover-folder, portable and installer-cache passes on a
// prefix where real installers put their programs: each program keeps its
// shortcuts and their working folder, the settings an uninstaller leaves
// become a leftover program, a portable copy on the desktop is found, and the
// installer's cache folder of a package stays with that package's program.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "EngineScanE2EFixture.h"
#include "ProcessRunner.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "support/EngineStart.h"

namespace {

constexpr uint32_t kTraceTimeoutMs = 120'000;
const std::u16string kMsiexec = u"C:\\windows\\system32\\msiexec.exe";
const std::optional<uint32_t> kExitedWell(0);
constexpr std::u16string_view kIconMsiCode = u"{6B2D4E3F-8C5E-4F9B-8D72-3E4F5A6B7C8D}";

Text ShellFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return Text();
  return Text(path, path + wcslen(path)) + u"\\";
}

std::filesystem::path FsPath(TextView path) { return std::filesystem::path(std::wstring(path.begin(), path.end())); }

class TracePassesE2E : public e2e::EngineScanE2E {
 protected:
  // The names of the programs that hold the item as data.
  static std::vector<Text> Holders(TextView item) {
    std::vector<Text> names;
    for (auto& [id, app] : *GLOB_AppList)
      if (app && app->GetAllAddedData(false).IndexOf(FastLowerCase(item)) >= 0) names.push_back(app->Name());
    return names;
  }
  static void ExpectHeldBy(TextView item, TextView name) {
    const std::vector<Text> holders = Holders(item);
    ASSERT_EQ(holders.size(), 1u) << TextToUtf8(item);
    EXPECT_EQ(holders.front(), name) << TextToUtf8(item);
  }
};

TEST_F(TracePassesE2E, InstalledProgramsKeepTheirShortcutsAndWorkingFolders) {
  ASSERT_TRUE(e2e::InstallTestPrograms(kTraceTimeoutMs));
  Scan();
  const Text menu = ShellFolder(CSIDL_COMMON_PROGRAMS), desktop = ShellFolder(CSIDL_COMMON_DESKTOPDIRECTORY);
  ASSERT_FALSE(menu.empty() || desktop.empty());
  for (const char16_t* bits : {u"32", u"64"}) {
    const Text name = u"Sweepnova E2E App " + Text(bits), product = u"E2E App " + Text(bits);
    SCOPED_TRACE(TextToUtf8(name));
    ASSERT_EQ(Named(name).size(), 1u);
    ExpectHeldBy(menu + product + u"\\" + product + u".lnk", name);
    ExpectHeldBy(desktop + product + u".lnk", name);
    // The installer made its folder the shortcuts' working folder.
    const Text folder = (Text(bits) == u"32" ? u"C:\\Program Files (x86)" : u"C:\\Program Files") +
                        Text(u"\\Sweepnova E2E Vendor\\") + product + u"\\";
    ExpectHeldBy(folder, name);
  }
  ASSERT_TRUE(e2e::UninstallTestPrograms(kTraceTimeoutMs));
}

TEST_F(TracePassesE2E, TheSettingsAnUninstallerLeavesBecomeALeftoverProgram) {
  ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_app_greenshot.exe /S", kTraceTimeoutMs), kExitedWell);
  const Text installed = u"C:\\Program Files\\Greenshot\\Greenshot";
  ASSERT_TRUE(e2e::RunAndWait(u"\"" + installed + u"\\uninstall.exe\" /S", kTraceTimeoutMs).has_value());
  for (int i = 0; i < 600 && std::filesystem::exists(FsPath(installed)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const Text settings = ShellFolder(CSIDL_APPDATA) + u"Greenshot\\";
  ASSERT_TRUE(std::filesystem::exists(FsPath(settings + u"Greenshot\\settings.ini")));

  Scan();
  const std::vector<TApp*> leftovers = Named(u"Greenshot");
  ASSERT_EQ(leftovers.size(), 1u);
  EXPECT_EQ(leftovers.front()->AppType(), TAppType::appLeftover);
  ExpectHeldBy(settings, u"Greenshot");

  // The next tests share the prefix: the leftover goes.
  std::error_code ignored;
  std::filesystem::remove_all(FsPath(settings), ignored);
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Greenshot");
}

TEST_F(TracePassesE2E, APortableCopyInADesktopFolderIsFound) {
  const Text copy = ShellFolder(CSIDL_DESKTOPDIRECTORY) + u"Portable\\Portable Audacity\\";
  std::filesystem::create_directories(FsPath(copy));
  // Any program stands in for the copied one.
  std::filesystem::copy_file(FsPath(ShellFolder(CSIDL_SYSTEM) + u"notepad.exe"), FsPath(copy + u"audacity.exe"),
                             std::filesystem::copy_options::overwrite_existing);

  Scan();
  const std::vector<TApp*> apps = Named(u"Audacity");
  ASSERT_EQ(apps.size(), 1u);
  EXPECT_EQ(apps.front()->AppType(), TAppType::appPortable);
  EXPECT_TRUE(FastSameText(apps.front()->MainAppDir(), copy)) << TextToUtf8(apps.front()->MainAppDir());

  std::error_code ignored;
  std::filesystem::remove_all(FsPath(ShellFolder(CSIDL_DESKTOPDIRECTORY) + u"Portable"), ignored);
}

TEST_F(TracePassesE2E, AnInstallerCacheFolderStaysWithItsPackagesProgram) {
  ASSERT_TRUE(e2e::InstallTestPrograms(kTraceTimeoutMs));
  ASSERT_EQ(e2e::RunAndWait(kMsiexec + u" /i C:\\SweepnovaInstallers\\e2e_msi_icon.msi /qn", kTraceTimeoutMs),
            kExitedWell);
  const Text cache = ShellFolder(CSIDL_WINDOWS) + u"Installer\\" + Text(kIconMsiCode) + u"\\";
  ASSERT_TRUE(std::filesystem::exists(FsPath(cache + u"IconApp.exe"))) << "where the installer keeps the icon";

  Scan();
  ASSERT_EQ(Named(u"Sweepnova E2E Icon App").size(), 1u);
  // Its maker's other programs never take it, though they share the maker.
  ExpectHeldBy(cache, u"Sweepnova E2E Icon App");

  ASSERT_EQ(e2e::RunAndWait(kMsiexec + u" /x " + Text(kIconMsiCode) + u" /qn", kTraceTimeoutMs), kExitedWell);
  ASSERT_TRUE(e2e::UninstallTestPrograms(kTraceTimeoutMs));
}

}  // namespace
