// The real road: a program installed by its own installer is found through the
// platform seam (uninstall entry, install folder, data), its uninstaller runs
// silently, and the entry is gone afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "ProcessRunner.h"
#include "platform/Machine.h"

using namespace platform;

namespace {

constexpr std::u16string_view kUninstallRoot = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr uint32_t kInstallTimeoutMs = 120'000;

std::u16string ReadText(RegView view, std::u16string_view key, std::u16string_view name) {
  RegValue v;
  if (Current().registry().ReadValue(RegRoot::LocalMachine, key, view, name, v) != Status::Ok) return u"";
  return v.text;
}

std::vector<std::u16string> ListNames(std::u16string_view folder) {
  std::vector<FileEntry> entries;
  (void)Current().files().ListFolder(folder, u"*", entries);  // a folder that is gone lists as empty
  std::vector<std::u16string> names;
  for (auto& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

// NSIS uninstallers copy themselves to the temp folder and start again, so the
// first process ends at once: wait for the entry to go, not for the process.
bool WaitUntilKeyGone(RegView view, std::u16string_view key) {
  for (int i = 0; i < 600; ++i) {
    if (Current().registry().KeyExists(RegRoot::LocalMachine, key, view) == Status::NotFound) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

struct NsisCase {
  const char* bits;
  RegView view;
  RegView otherView;
  std::u16string_view programFiles;
};

class NsisInstallUninstall : public testing::TestWithParam<NsisCase> {};

TEST_P(NsisInstallUninstall, InstallFindUninstall) {
  const NsisCase& c = GetParam();
  std::u16string bits(c.bits, c.bits + 2);
  std::u16string key = std::u16string(kUninstallRoot) + u"SweepnovaE2EApp" + bits;

  auto installed = e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_app_" + bits + u".exe /S", kInstallTimeoutMs);
  ASSERT_EQ(installed, std::optional<uint32_t>(0));

  // The uninstall entry, in its own view only.
  EXPECT_EQ(ReadText(c.view, key, u"DisplayName"), u"Sweepnova E2E App " + bits);
  EXPECT_EQ(Current().registry().KeyExists(RegRoot::LocalMachine, key, c.otherView), Status::NotFound);
  std::u16string location = ReadText(c.view, key, u"InstallLocation");
  EXPECT_EQ(location, std::u16string(c.programFiles) + u"\\Sweepnova E2E Vendor\\E2E App " + bits);
  RegValue size;
  ASSERT_EQ(Current().registry().ReadValue(RegRoot::LocalMachine, key, c.view, u"EstimatedSize", size), Status::Ok);
  EXPECT_EQ(size.number, 12u);

  // Its files, its data under AppData and its keys under Software.
  EXPECT_EQ(ListNames(location), (std::vector<std::u16string>{u"E2EApp.exe", u"readme.txt", u"uninstall.exe"}));
  auto appData = Current().environment().Get(u"APPDATA");
  ASSERT_TRUE(appData.has_value());
  std::u16string settings = *appData + u"\\Sweepnova E2E Vendor\\E2E App " + bits + u"\\settings.ini";
  EXPECT_TRUE(Current().files().FileExists(settings));
  EXPECT_EQ(Current().registry().KeyExists(RegRoot::CurrentUser, u"Software\\Sweepnova E2E Vendor\\E2E App " + bits,
                                           RegView::Key64),
            Status::Ok);
  EXPECT_EQ(ReadText(c.view, u"SOFTWARE\\Sweepnova E2E Vendor\\E2E App " + bits, u"InstallPath"), location);
  auto programData = Current().environment().Get(u"ProgramData");
  ASSERT_TRUE(programData.has_value());
  std::u16string shortcut = *programData + u"\\Microsoft\\Windows\\Start Menu\\Programs\\E2E App " + bits +
                            u"\\E2E App " + bits + u".lnk";
  EXPECT_TRUE(Current().files().FileExists(shortcut));

  // The vendor's uninstaller, silently.
  std::u16string quiet = ReadText(c.view, key, u"QuietUninstallString");
  ASSERT_FALSE(quiet.empty());
  ASSERT_TRUE(e2e::RunAndWait(quiet, kInstallTimeoutMs).has_value());
  EXPECT_TRUE(WaitUntilKeyGone(c.view, key));
  for (int i = 0; i < 100 && Current().files().DirectoryExists(location); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(Current().files().DirectoryExists(location));
  EXPECT_FALSE(Current().files().FileExists(shortcut));
  // What it leaves behind is what the clean-up will have to find.
  EXPECT_TRUE(Current().files().FileExists(settings));
}

INSTANTIATE_TEST_SUITE_P(BothViews, NsisInstallUninstall,
                         testing::Values(NsisCase{"32", RegView::Key32, RegView::Key64, u"C:\\Program Files (x86)"},
                                         NsisCase{"64", RegView::Key64, RegView::Key32, u"C:\\Program Files"}),
                         [](const auto& info) { return std::string("Bits") + info.param.bits; });

TEST(MsiInstallUninstall, InstallFindUninstall) {
  const std::u16string productCode = u"{5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7C}";
  const std::u16string key = std::u16string(kUninstallRoot) + productCode;
  const std::u16string msiexec = u"C:\\windows\\system32\\msiexec.exe";

  ASSERT_EQ(e2e::RunAndWait(msiexec + u" /i C:\\SweepnovaInstallers\\e2e_msi.msi /qn", kInstallTimeoutMs),
            std::optional<uint32_t>(0));
  EXPECT_EQ(ReadText(RegView::Key32, key, u"DisplayName"), u"Sweepnova E2E Msi App");
  EXPECT_EQ(ReadText(RegView::Key32, key, u"Publisher"), u"Sweepnova E2E Vendor");
  EXPECT_TRUE(Current().files().FileExists(u"C:\\Program Files (x86)\\Sweepnova E2E Vendor\\E2E Msi App\\readme.txt"));

  ASSERT_EQ(e2e::RunAndWait(msiexec + u" /x " + productCode + u" /qn", kInstallTimeoutMs),
            std::optional<uint32_t>(0));
  EXPECT_TRUE(WaitUntilKeyGone(RegView::Key32, key));
  EXPECT_FALSE(Current().files().FileExists(u"C:\\Program Files (x86)\\Sweepnova E2E Vendor\\E2E Msi App\\readme.txt"));
}

}  // namespace
