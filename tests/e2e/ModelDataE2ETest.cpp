// A program installed by its own installer, as the app model holds it: its
// folder, files and keys added as data, its size counted from the real files,
// and items that are not there left out of its lists.
#include <gtest/gtest.h>

#include <thread>

#include "ProcessRunner.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/model/index/AppModel.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"
#include "support/AppModelStart.h"

using namespace platform;

namespace {

constexpr uint32_t kModelTimeoutMs = 120'000;

struct ModelCase {
  const char* bits;
  std::u16string_view uninstallKey;  // in the engine's notation
  RegView view;
  std::u16string_view programFiles;
};

class InstalledProgramData : public testing::TestWithParam<ModelCase> {
 protected:
  void SetUp() override {
    StartAppModelAsTheProgramDoes();
    GLOB_AppList->clear();
    InstalledApps_ClearAll();
  }
  void TearDown() override {
    GLOB_AppList->clear();
    InstalledApps_ClearAll();
  }
};

uint64_t FolderBytes(const Text& folder) {
  std::vector<FileEntry> entries;
  EXPECT_EQ(Current().files().ListFolder(folder, u"*", entries), platform::Status::Ok);
  uint64_t total = 0;
  for (const FileEntry& e : entries)
    if (!e.IsDirectory()) total += e.size;
  return total;
}

TEST_P(InstalledProgramData, AddedAndQueried) {
  const ModelCase& c = GetParam();
  const Text bits(c.bits, c.bits + 2);
  ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_app_" + bits + u".exe /S", kModelTimeoutMs),
            std::optional<uint32_t>(0));
  const Text location = Text(c.programFiles) + u"\\Sweepnova E2E Vendor\\E2E App " + bits + u"\\";
  const auto appData = Current().environment().Get(u"APPDATA");
  ASSERT_TRUE(appData.has_value());
  const Text settings = *appData + u"\\Sweepnova E2E Vendor\\E2E App " + bits + u"\\settings.ini";
  const Text userKey = u"HKEY_CURRENT_USER\\Software\\Sweepnova E2E Vendor\\E2E App " + bits + u"\\";

  const auto app = TApp::Create(u"Sweepnova E2E App " + bits);
  app->SetPublisher(u"Sweepnova E2E Vendor", u"e2e");
  EXPECT_TRUE(app->AddData(location, TPathType::ptDir, u"e2e", false));
  EXPECT_TRUE(app->AddData(Text(c.uninstallKey) + u"\\", TPathType::ptRegKey, u"e2e", false));
  EXPECT_TRUE(app->AddData(settings, TPathType::ptNotSet, u"e2e", false));
  EXPECT_TRUE(app->AddData(userKey, TPathType::ptRegKey, u"e2e", false));
  app->AddData(u"HKEY_CURRENT_USER\\Software\\Sweepnova E2E Vendor\\E2E App " + bits + u" Missing\\",
               TPathType::ptRegKey, u"e2e", false);

  EXPECT_GE(app->Dirs().IndexOf(FastLowerCase(location)), 0);
  EXPECT_GE(app->Files().IndexOf(FastLowerCase(settings)), 0);
  EXPECT_GE(app->RegKeys().IndexOf(FastLowerCase(Text(c.uninstallKey) + u"\\")), 0);
  EXPECT_GE(app->RegKeys().IndexOf(FastLowerCase(userKey)), 0);
  EXPECT_EQ(app->RegKeys().Count(), 2) << "the missing key is not listed";
  EXPECT_TRUE(FastSameText(app->UninstallKey(), Text(c.uninstallKey) + u"\\")) << TextToUtf8(app->UninstallKey());
  EXPECT_TRUE(app->HasData(location + u"E2EApp.exe", 0));
  EXPECT_FALSE(app->HasData(Text(c.programFiles) + u"\\Sweepnova E2E Vendor\\Other\\x.exe", 0));

  const uint64_t expected = FolderBytes(location) + FolderBytes(*appData + u"\\Sweepnova E2E Vendor\\E2E App " + bits);
  EXPECT_GT(expected, 0u);
  EXPECT_EQ(app->GetInstallSizeB(), expected);

  RegValue quiet;
  ASSERT_EQ(Current().registry().ReadValue(RegRoot::LocalMachine,
                                           u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2EApp" + bits,
                                           c.view, u"QuietUninstallString", quiet),
            Status::Ok);
  ASSERT_TRUE(e2e::RunAndWait(quiet.text, kModelTimeoutMs).has_value());
  for (int i = 0; i < 600 && Current().files().DirectoryExists(location); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

INSTANTIATE_TEST_SUITE_P(
    BothViews, InstalledProgramData,
    testing::Values(
        ModelCase{"32", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2EApp32",
                  RegView::Key32, u"C:\\Program Files (x86)"},
        ModelCase{"64", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2EApp64",
                  RegView::Key64, u"C:\\Program Files"}),
    [](const auto& info) { return std::string("Bits") + info.param.bits; });

}  // namespace
