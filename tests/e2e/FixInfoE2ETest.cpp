// The discrepancy fixer on a real prefix: NSIS test programs whose uninstall
// keys were given a wrong size and version on purpose, in the 64-bit view and
// under Wow6432Node, get the scan's values back, except a withdrawn one.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "ProcessRunner.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "engine/model/record/App.h"
#include "platform/Machine.h"
#include "support/EngineStart.h"
#include "tools/fixer/FixInfo.h"
#include "ui_win32/OwnMessageBox.h"
#include "ui_win32/ShownMainWindow.h"
#include "ui/window/win32/Win32Application.h"

namespace {

using platform::RegValue;
using platform::RegView;

constexpr uint32_t kFixTimeoutMs = 120'000;

// Fix says what it wrote in a message box whose own loop runs inside the
// click; a thread timer reads and closes it, so the test goes on.
std::wstring g_boxText;

void CALLBACK CloseOwnMessageBox(HWND, UINT, UINT_PTR, DWORD) {
  const HWND box = uitest::OwnMessageBox();
  if (box == nullptr) return;
  g_boxText += uitest::ChildTexts(box);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

class FixInfoE2E : public testing::Test {
 protected:
  static void SetUpTestSuite() { StartEngineAsTheProgramDoes(); }
  void TearDown() override { GLOB_AppList->clear(); }

  TApp* Find(TextView name) {
    for (const auto& [id, app] : *GLOB_AppList)
      if (app->Name() == name) return app.get();
    return nullptr;
  }
  static RegValue Read(TextView key, TextView name) {
    RegValue value;
    (void)platform::Current().registry().ReadValue(*GetRootKeyFromStr(key), GetSubKeyFromKey(key), RegView::Key64,
                                                   name, value);
    return value;
  }
  static void Spoil(TextView key) {
    platform::RegistryWriter& writer = platform::Current().registryWriter();
    const auto root = *GetRootKeyFromStr(key);
    const Text sub = GetSubKeyFromKey(key);
    ASSERT_EQ(writer.SetNumber(root, sub, RegView::Key64, u"EstimatedSize", 1), platform::Status::Ok);
    ASSERT_EQ(writer.SetText(root, sub, RegView::Key64, u"DisplayVersion", u"0.9"), platform::Status::Ok);
  }

  ui::win32::Application FApplication;
  uitest::ShownMainWindow FShown;
  std::unique_ptr<TMainForm>& FForm = FShown.form;
};

TEST_F(FixInfoE2E, WrongSizesAndVersionsAreWrittenBackInBothViews) {
  ASSERT_TRUE(e2e::InstallTestPrograms(kFixTimeoutMs));
  FForm->Scan_Init();
  FForm->Scan_Start();
  ASSERT_EQ(FForm->FAppState, asMain);
  TApp* app64 = Find(u"Sweepnova E2E App 64");
  TApp* app32 = Find(u"Sweepnova E2E App 32");
  ASSERT_TRUE(app64 != nullptr && app32 != nullptr);
  const Text key64 = app64->UninstallKey(), key32 = app32->UninstallKey();
  EXPECT_NE(key32.find(u"Wow6432Node"), Text::npos) << TextToUtf8(key32);
  // The scan settled its findings before the keys went wrong.
  app64->Finalize_PrepareForShowing();
  app32->Finalize_PrepareForShowing();
  ASSERT_EQ(app64->Version(), u"1.2.3");
  Spoil(key64);
  Spoil(key32);

  FForm->btnFixInfoClick();
  ASSERT_EQ(FForm->FAppState, asFix);
  TFixInfoForm& page = FShown.fix;
  ASSERT_TRUE(page.Showing());
  // The 32-bit program's version recommendation is withdrawn.
  std::vector<Text> lines = page.memData->Lines();
  const auto section = std::find(lines.begin(), lines.end(), u"Software: Sweepnova E2E App 32");
  ASSERT_NE(section, lines.end());
  const auto versionLine = std::find(section, lines.end(), u"Recommended fix: Change the version to: 1.2.3");
  ASSERT_NE(versionLine, lines.end()) << TextToUtf8(page.memData->GetText());
  lines.erase(versionLine);
  page.memData->SetLines(lines);
  g_boxText.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, CloseOwnMessageBox);
  page.btnFixClick();
  KillTimer(nullptr, timer);
  EXPECT_EQ(FForm->FAppState, asMain);
  EXPECT_NE(g_boxText.find(L"Sweepnova E2E App 64"), std::wstring::npos) << "Fix says what it wrote";

  for (TApp* app : {app64, app32}) {
    SCOPED_TRACE(TextToUtf8(app->Name()));
    const RegValue size = Read(app->UninstallKey(), u"EstimatedSize");
    EXPECT_EQ(size.type, platform::RegType::Dword);
    EXPECT_EQ(size.number, FixInfo_SizeKB(app->GetInstallSizeB()));
  }
  EXPECT_EQ(Read(key64, u"DisplayVersion").text, u"1.2.3");
  EXPECT_EQ(Read(key64, u"VersionMajor").number, 1u);
  EXPECT_EQ(Read(key64, u"VersionMinor").number, 2u);
  EXPECT_EQ(Read(key32, u"DisplayVersion").text, u"0.9") << "a withdrawn line's value stays";
  ASSERT_TRUE(e2e::UninstallTestPrograms(kFixTimeoutMs));
}

}  // namespace
