// The discovery helpers on software installed by its own installer: the
// shortcuts it made (Start menu and desktop) resolve to its program, and its
// uninstall entry answers every property, in the view the installer wrote.
#include <gtest/gtest.h>

#include <thread>

#include "ProcessRunner.h"
#include "engine/discovery/helpers/RegistryProperties.h"
#include "engine/discovery/helpers/Shortcuts.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

using namespace platform;

namespace {

constexpr uint32_t kTimeoutMs = 120'000;

struct InstalledCase {
  const char* bits;
  std::u16string_view uninstallKey;  // in the engine's notation, the 32-bit view by its Wow6432Node text
  std::u16string_view programFiles;
};

class InstalledProgramDiscovery : public testing::TestWithParam<InstalledCase> {
 protected:
  void SetUp() override {
    InstalledApps_Init();
    InstalledApps_ClearAll();
  }
  void TearDown() override { InstalledApps_ClearAll(); }
};

TEST_P(InstalledProgramDiscovery, ShortcutsAndUninstallEntry) {
  const InstalledCase& c = GetParam();
  const std::u16string bits(c.bits, c.bits + 2);
  ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_app_" + bits + u".exe /S", kTimeoutMs),
            std::optional<uint32_t>(0));
  const Text location = Text(c.programFiles) + u"\\Sweepnova E2E Vendor\\E2E App " + bits;
  const Text exe = location + u"\\E2EApp.exe";

  auto programData = Current().environment().Get(u"ProgramData");
  auto publicFolder = Current().environment().Get(u"PUBLIC");
  ASSERT_TRUE(programData && publicFolder);
  const Text menuLink = *programData + u"\\Microsoft\\Windows\\Start Menu\\Programs\\E2E App " + bits + u"\\E2E App " +
                        bits + u".lnk";
  const Text desktopLink = *publicFolder + u"\\Desktop\\E2E App " + bits + u".lnk";
  EXPECT_EQ(ResolveShortcut(menuLink), FastLowerCase(exe));
  EXPECT_EQ(ResolveShortcut(desktopLink), FastLowerCase(exe));

  const Text key(c.uninstallKey);
  EXPECT_EQ(ReadRegDataEx(key, 0), location + u"\\");
  EXPECT_EQ(ReadRegData_Name(key), u"Sweepnova E2E App " + bits);
  EXPECT_EQ(ReadRegDataEx(key, 2), exe) << "from DisplayIcon";
  EXPECT_EQ(ReadRegDataEx(key, 3), u"Sweepnova E2E Vendor");
  EXPECT_TRUE(FastLowerCase(ReadRegDataEx(key, 4)).starts_with(FastLowerCase(location + u"\\uninstall.exe")));
  EXPECT_EQ(ReadRegDataEx(key, 5), u"");
  EXPECT_EQ(ReadRegDataEx(key, 6), u"") << "a size of two digits is too short to be taken";
  EXPECT_EQ(ReadRegDataEx(key, 7), u"1.2.3");

  RegValue quiet;
  ASSERT_EQ(Current().registry().ReadValue(RegRoot::LocalMachine,
                                           u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2EApp" + bits,
                                           bits == u"64" ? RegView::Key64 : RegView::Key32, u"QuietUninstallString", quiet),
            Status::Ok);
  ASSERT_TRUE(e2e::RunAndWait(quiet.text, kTimeoutMs).has_value());
  // The uninstaller goes on from a copy of itself; wait for its work to end.
  for (int i = 0; i < 600 && Current().files().DirectoryExists(location); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

INSTANTIATE_TEST_SUITE_P(
    BothViews, InstalledProgramDiscovery,
    testing::Values(
        InstalledCase{"32", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2EApp32",
                      u"C:\\Program Files (x86)"},
        InstalledCase{"64", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2EApp64",
                      u"C:\\Program Files"}),
    [](const auto& info) { return std::string("Bits") + info.param.bits; });

}  // namespace
