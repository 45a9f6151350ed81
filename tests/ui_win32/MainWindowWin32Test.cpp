// The main window on a (virtual) display with the program's own pictures:
// its list face shows the large logo, the menu button and the bottom row's
// buttons in the light scheme and, when Windows asks apps to be dark, in the
// dark one.
#include <gtest/gtest.h>

#include "ScreenPixels.h"
#include "Win32WindowLayerFixture.h"
#include "ui/forms/MainForm.h"
#include "ui/forms/win32/Win32MainWindowHost.h"

namespace {

using uitest::CountOnScreen;
using uitest::ScreenRectOf;
using uitest::Win32WindowLayer;

constexpr wchar_t kPersonalize[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Windows' apps theme for the test's duration. One thread.
class AppsTheme {
 public:
  explicit AppsTheme(bool dark) {
    RegCreateKeyExW(HKEY_CURRENT_USER, kPersonalize, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &FKey, nullptr);
    const DWORD light = dark ? 0 : 1;
    RegSetValueExW(FKey, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&light), sizeof(light));
  }
  ~AppsTheme() {
    RegDeleteValueW(FKey, L"AppsUseLightTheme");
    RegCloseKey(FKey);
  }

 private:
  HKEY FKey = nullptr;
};

TEST_F(Win32WindowLayer, MainWindowsListFaceShowsLogoMenuAndButtonsInBothSchemes) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    AppsTheme theme(dark);
    ui::win32::Win32MainWindowHost host;
    TSettingsForm settings(nullptr);
    TNewAppForm newApps(nullptr);
    TFixInfoForm fix(nullptr);
    TShowDataForm showData(nullptr);
    auto form = std::make_unique<TMainForm>(nullptr, host, settings, newApps, fix, showData);
    form->FormCreate();
    ASSERT_EQ(form->FUI_DarkMode, dark);
    form->Init_Translation();
    form->UI_Translate();
    // Shown and on the list's face, as after a scan (without the settings file's keys).
    form->OnHide = nullptr;
    form->Show();
    // Wide enough for the logo and the long captions (the virtual screen's default is narrower).
    form->SetBounds(20, 20, 1240, 760);
    form->FAppState = asMain;
    form->UI_UpdateAppState();
    PumpUntil([] { return false; }, 800);  // lets it paint

    const TUIPalette& p = UI_Palette(dark);
    // The large logo: the badge's blue and the name's, at the header's left.
    EXPECT_GT(CountOnScreen(ScreenRectOf(*form->imgLogo), ui::Rgb(0x3D, 0x8B, 0xF7), 40), 300) << "logo";
    EXPECT_GT(form->imgLogo->Width(), 300);
    // The menu button's three bars in the title bar.
    EXPECT_GT(CountOnScreen(ScreenRectOf(*form->btnMainMenu), form->btnMainMenu->SymbolColor(), 24), 10) << "menu";
    // The bottom row: the default "Uninstall ..." button with its border, and "Close".
    EXPECT_TRUE(form->btnUninstall->Showing());
    EXPECT_TRUE(form->btnClose->Showing());
    const RECT uninstall = ScreenRectOf(*form->btnUninstall);
    EXPECT_GT(CountOnScreen(uninstall, p.ButtonBorder, 8), 100) << "default button border";
    EXPECT_GT(CountOnScreen(uninstall, p.Button, 8), 500) << "button face";
    EXPECT_GT(CountOnScreen(ScreenRectOf(*form->btnClose), p.Button, 8), 500) << "close button";
    // The list's place, empty in its own colour.
    EXPECT_GT(CountOnScreen(ScreenRectOf(*form->AppsList), UI_AppListColors(dark).MainBackground, 4), 1000) << "list";
    form.reset();
  }
}

}  // namespace
