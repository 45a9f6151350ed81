// The data review dialog in the main window for a program a real NSIS
// installer put into the prefix: hosted in both modes, painted in the light
// and the dark scheme, its memo read-only or editable by mode, and the saved
// list read back unchanged.
#include <gtest/gtest.h>
#include <windows.h>

#include "ProcessRunner.h"
#include "WindowE2EFixture.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "foundation/containers/StringList.h"
#include "platform/Machine.h"
#include "support/EngineStart.h"
#include "support/FreshRun.h"
#include "ui/formkit/ColorScheme.h"
#include "ui/window/dialogs/SaveDialog.h"
#include "ui/window/win32/Win32Application.h"
#include "ui/window/win32/Win32ControlView.h"
#include "ui_win32/AppsTheme.h"
#include "ui_win32/ScreenPixels.h"
#include "ui_win32/ShownMainWindow.h"

namespace {

constexpr uint32_t kReviewTimeoutMs = 120'000;
constexpr TextView kReviewSavedList = u"C:\\users\\public\\datalist";

// The save dialog answers with a fixed name.
struct FixedSaveName : ui::FileDialogs {
  bool ExecuteSave(ui::SaveDialog& dialog) override {
    dialog.SetFileName(kReviewSavedList);
    return true;
  }
};

// Presses Enter on the dialog's "Data saved to file!" box once it is up.
void CALLBACK CloseInformationBox(HWND, UINT, UINT_PTR, DWORD) {
  if (HWND box = FindWindowW(L"SweepnovaWindow", L"Information"); box != nullptr && IsWindowVisible(box))
    PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
}

// The scans' kept answers (paths that existed before the uninstall) must not reach the next test.
class DataReviewE2E : public e2e::WindowE2ETest {};

TEST_F(DataReviewE2E, TheDialogShowsAnInstalledProgramInBothModesAndSchemes) {
  ASSERT_TRUE(e2e::InstallTestPrograms(kReviewTimeoutMs));
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    uitest::AppsTheme theme(dark);
    uitest::ShownMainWindow shown;
    TMainForm& form = *shown.form;
    ASSERT_EQ(form.FUI_DarkMode, dark);
    form.Scan_Init();
    form.Scan_Start();
    const TAppListItem row = form.AppsList->Model().FindListItem(u"Sweepnova E2E App 32");
    ASSERT_FALSE(row.AppID.empty());
    auto found = GLOB_AppList->find(row.AppID);
    ASSERT_NE(found, GLOB_AppList->end());
    TApp& app = *found->second;
    TShowDataForm& dialog = form.ShowDataForm();
    const TUIPalette& palette = UI_Palette(dark);

    for (bool info : {true, false}) {
      SCOPED_TRACE(info ? "info" : "removal");
      // As the commands do: from the list, through the loading state.
      for (TAppState state : {asMain, asInfoLoading}) {
        form.FAppState = state;
        form.UI_UpdateAppState();
      }
      if (info) {
        dialog.InitAsInfo();
      } else {
        dialog.InitAsUninstall();
      }
      dialog.AddAppData(app, form.FLeftoverMode);
      dialog.PrepareShow();
      form.FAppState = info ? asInfo : asPreUninstall;
      form.UI_UpdateAppState();
      Pump(600);

      ASSERT_TRUE(dialog.Showing());
      EXPECT_EQ(dialog.memData->Line(0), u"Software: Sweepnova E2E App 32");
      EXPECT_NE(dialog.memData->GetText().find(u"E2E App 32"), Text::npos);
      HWND memo = ui::win32::Win32ControlView::HandleOf(*dialog.memData);
      ASSERT_NE(memo, nullptr);
      EXPECT_EQ((GetWindowLongW(memo, GWL_STYLE) & ES_READONLY) != 0, info);
      // The header names the program without its version.
      EXPECT_NE(form.lblFormDesc->Caption().find(u"Sweepnova E2E App is currently occupying"), Text::npos)
          << TextToUtf8(form.lblFormDesc->Caption());

      // The bottom row in the main window's looks: Close, and the mode's own button.
      EXPECT_GT(uitest::CountOnScreen(uitest::ScreenRectOf(*dialog.btnClose), palette.Button, 8), 500) << "close";
      TKRVGlyphButton& own = info ? *dialog.btnSave : *dialog.btnUninstall;
      ASSERT_TRUE(own.Showing());
      EXPECT_GT(uitest::CountOnScreen(uitest::ScreenRectOf(own), palette.Button, 8), 500) << "mode's button";
      if (!info) {
        EXPECT_GT(uitest::CountOnScreen(uitest::ScreenRectOf(own), palette.ButtonBorder, 8), 100) << "default border";
        EXPECT_TRUE(dialog.chkAutoKill->Showing() && dialog.chkAutoReboot->Showing());

        // A search typed into the box narrows the memo on the timer's tick and
        // keeps it read-only until the search ends.
        const Text full = dialog.memData->GetText();
        HWND box = ui::win32::Win32ControlView::HandleOf(*dialog.edtFilterInclude);
        ASSERT_NE(box, nullptr);
        SetWindowTextW(box, L"software:");
        Pump(1200);
        EXPECT_EQ(dialog.memData->Lines(), (std::vector<Text>{u"Software: Sweepnova E2E App 32"}));
        EXPECT_NE(GetWindowLongW(memo, GWL_STYLE) & ES_READONLY, 0);
        SetWindowTextW(box, L"");
        Pump(1200);
        EXPECT_EQ(dialog.memData->GetText(), full);
        EXPECT_EQ(GetWindowLongW(memo, GWL_STYLE) & ES_READONLY, 0);
      }
      EXPECT_GT(uitest::CountOnScreen(uitest::ScreenRectOf(*dialog.hlistTopFilters), UI_Color_Background, 6), 2000)
          << "search bar in the scheme's background";
    }

    // Saving the info mode's list: UTF-8 with a byte-order mark, read back unchanged.
    form.FAppState = asMain;
    form.UI_UpdateAppState();
    dialog.InitAsInfo();
    dialog.AddAppData(app, form.FLeftoverMode);
    dialog.PrepareShow();
    form.FAppState = asInfo;
    form.UI_UpdateAppState();
    FixedSaveName names;
    ui::FileDialogs* previous = ui::SetFileDialogs(&names);
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, CloseInformationBox);
    dialog.btnSaveClick();
    KillTimer(nullptr, timer);
    ui::SetFileDialogs(previous);
    std::string bytes;
    ASSERT_EQ(platform::Current().files().ReadFileBytes(Text(kReviewSavedList) + u".txt", bytes), platform::Status::Ok);
    EXPECT_EQ(bytes, "\xEF\xBB\xBF" + TextToUtf8(dialog.memData->GetText()));
    TStringList read;
    ASSERT_TRUE(read.LoadFromFile(Text(kReviewSavedList) + u".txt"));
    EXPECT_EQ(read.Strings(), dialog.memData->Lines());
    DeleteFileW(L"C:\\users\\public\\datalist.txt");
    dialog.Hide();
    GLOB_AppList->clear();
  }
  ASSERT_TRUE(e2e::UninstallTestPrograms(kReviewTimeoutMs));
}

}  // namespace
