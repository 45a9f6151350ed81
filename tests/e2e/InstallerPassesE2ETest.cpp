// The Windows Installer passes on packages that msiexec installed for real:
// a component two products share goes to neither, each product's own
// component goes to its program, and a product without an uninstall entry
// becomes a program from the installer's own record of it.
#include <windows.h>

#include <gtest/gtest.h>

#include "ProcessRunner.h"
#include "engine/discovery/installer/InstallerPasses.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/record/App.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"
#include "support/AppModelStart.h"
#include "support/InstallerCodes.h"

namespace {

constexpr uint32_t kSharedMsiTimeoutMs = 120'000;
const std::u16string kSharedMsiexec = u"C:\\windows\\system32\\msiexec.exe";
constexpr const char16_t* kAlphaCode = u"{6B2D4F3A-8C5E-4F9B-AD72-3E4F5A6B7C81}";
constexpr const char16_t* kBetaCode = u"{7C3E5A4B-9D6F-4A0C-BE83-4F5A6B7C8D92}";
constexpr const char16_t* kLedgerCode = u"{2F4A6C8E-1B3D-4F5A-8C7E-9D0B1A2C3E41}";
constexpr const char16_t* kUserData =
    u"hkey_local_machine\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\";
const Text kComponents = Text(kUserData) + u"Components\\";
const Text kUninstall = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";


class InstallerPassesE2E : public testing::Test {
 protected:
  void SetUp() override {
    StartAppModelAsTheProgramDoes();
    engine::EmptyForScanStart();
    GLOB_ScanMode = TScanMode::smNormal;
  }
  void TearDown() override { engine::EmptyForScanStart(); }
};

TEST_F(InstallerPassesE2E, ASharedComponentGoesToNeitherProduct) {
  for (const char16_t* part : {u"a", u"b"})
    ASSERT_EQ(e2e::RunAndWait(kSharedMsiexec + u" /i C:\\SweepnovaInstallers\\e2e_msi_shared_" + part + u".msi /qn", kSharedMsiTimeoutMs),
              std::optional<uint32_t>(0));
  TApp* alpha = FindApp_AddOrGetApp(u"Sweepnova Shared Alpha", u"", 1, TStringList(), u"e2e", TAppType::appNotSet);
  TApp* beta = FindApp_AddOrGetApp(u"Sweepnova Shared Beta", u"", 1, TStringList(), u"e2e", TAppType::appNotSet);
  ASSERT_TRUE(alpha && beta);
  FindApps_Registry_Installer_Products();
  FindApps_Registry_Installer_Components();

  EXPECT_TRUE(FastSameText(alpha->InstallerProductID(), PackedInstallerCode(kAlphaCode))) << TextToUtf8(alpha->InstallerProductID());
  EXPECT_TRUE(FastSameText(beta->InstallerProductID(), PackedInstallerCode(kBetaCode))) << TextToUtf8(beta->InstallerProductID());
  const Text shared = kComponents + PackedInstallerCode(u"{3E2D1C0B-9A8F-4E7D-A6C5-B4A392817061}") + u"\\";
  EXPECT_FALSE(alpha->HasData(shared, 0));
  EXPECT_FALSE(beta->HasData(shared, 0));
  EXPECT_TRUE(alpha->HasData(kComponents + PackedInstallerCode(u"{9F8E7D6C-5B4A-4392-8170-6F5E4D3C2B11}") + u"\\", 0));
  EXPECT_TRUE(beta->HasData(kComponents + PackedInstallerCode(u"{0A9F8E7D-6C5B-44A3-9281-7A6F5E4D3C22}") + u"\\", 0));

  for (const char16_t* code : {kAlphaCode, kBetaCode})
    EXPECT_EQ(e2e::RunAndWait(kSharedMsiexec + u" /x " + code + u" /qn", kSharedMsiTimeoutMs), std::optional<uint32_t>(0));
}

TEST_F(InstallerPassesE2E, AProductWithoutAnUninstallEntryBecomesAProgram) {
  ASSERT_EQ(e2e::RunAndWait(kSharedMsiexec + u" /i C:\\SweepnovaInstallers\\e2e_msi_orphan.msi /qn", kSharedMsiTimeoutMs),
            std::optional<uint32_t>(0));
  const Text entry = kUninstall + kLedgerCode;
  for (const REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY})
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, reinterpret_cast<const wchar_t*>(entry.c_str()), view, 0);
  for (const platform::RegView view : {platform::RegView::Key64, platform::RegView::Key32})
    ASSERT_NE(platform::Current().registry().KeyExists(platform::RegRoot::LocalMachine, entry, view), platform::Status::Ok);

  FindApps_Registry_Installer_Components_Products();
  TApp* ledger = nullptr;
  for (auto& [id, app] : *GLOB_AppList)
    if (app && FastSameText(app->Name(), u"Quillmark Ledger")) ledger = app.get();
  ASSERT_NE(ledger, nullptr);
  EXPECT_EQ(ledger->Publisher(), u"Quillmark Tools");
  EXPECT_EQ(ledger->Version(), u"3.1.0");
  EXPECT_TRUE(ledger->HasData(Text(kUserData) + u"Products\\" + PackedInstallerCode(kLedgerCode) + u"\\", 0));
  const Text folder = u"C:\\Program Files (x86)\\Quillmark Tools\\Quillmark Ledger\\";
  const Text nativeFolder = u"C:\\Program Files\\Quillmark Tools\\Quillmark Ledger\\";
  EXPECT_TRUE(ledger->HasData(folder, 0) || ledger->HasData(nativeFolder, 0)) << TextToUtf8(ledger->MainAppDir());

  EXPECT_EQ(e2e::RunAndWait(kSharedMsiexec + u" /x " + kLedgerCode + u" /qn", kSharedMsiTimeoutMs), std::optional<uint32_t>(0));
}

}  // namespace
