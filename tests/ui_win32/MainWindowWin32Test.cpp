// The main window on a (virtual) display with the program's own pictures:
// its list face shows the large logo, the menu button and the bottom row's
// buttons in the light scheme and, when Windows asks apps to be dark, in the
// dark one.
#include <gtest/gtest.h>

#include "Win32WindowLayerFixture.h"
#include "ui/forms/MainForm.h"
#include "ui/forms/win32/Win32MainWindowHost.h"

namespace {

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

bool Near(COLORREF a, TColor b, int tolerance) {
  return std::abs(GetRValue(a) - ui::RedOf(b)) <= tolerance && std::abs(GetGValue(a) - ui::GreenOf(b)) <= tolerance &&
         std::abs(GetBValue(a) - ui::BlueOf(b)) <= tolerance;
}

// Pixels of the screen near `color` inside `r` (screen coordinates).
int CountOnScreen(const RECT& r, TColor color, int tolerance) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
  HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
  int n = 0;
  for (int y = 0; y < r.bottom - r.top; ++y) {
    for (int x = 0; x < r.right - r.left; ++x) n += Near(GetPixel(dc, x, y), color, tolerance) ? 1 : 0;
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return n;
}

RECT ScreenRectOf(ui::Control& control) {
  RECT r{0, 0, control.Width(), control.Height()};
  ui::Control* windowed = &control;
  while (!windowed->IsWindowed()) {
    OffsetRect(&r, windowed->Left(), windowed->Top());
    windowed = windowed->Parent();
  }
  MapWindowPoints(ui::win32::Win32ControlView::HandleOf(*windowed), nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The main window with its pages, as the start-up form makes it: created,
// translated and shown (without the settings file's keys), wide enough for
// the logo and the long captions (the virtual screen's default is narrower).
struct ShownMainWindow {
  ShownMainWindow() {
    form = std::make_unique<TMainForm>(nullptr, host, settings, newApps, fix, showData);
    form->FormCreate();
    form->Init_Translation();
    form->UI_Translate();
    form->OnHide = nullptr;
    form->Show();
    form->SetBounds(20, 20, 1240, 760);
  }

  ui::win32::Win32MainWindowHost host;
  TSettingsForm settings{nullptr};
  TNewAppForm newApps{nullptr};
  TFixInfoForm fix{nullptr};
  TShowDataForm showData{nullptr};
  std::unique_ptr<TMainForm> form;
};

TEST_F(Win32WindowLayer, MainWindowsListFaceShowsLogoMenuAndButtonsInBothSchemes) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    AppsTheme theme(dark);
    ShownMainWindow window;
    std::unique_ptr<TMainForm>& form = window.form;
    ASSERT_EQ(form->FUI_DarkMode, dark);
    // On the list's face, as after a scan.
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

// The pointer the window under `at` (screen coordinates) sets when the
// system asks it, as on a mouse move there.
HCURSOR PointerOver(ui::Control& windowed, POINT at) {
  SetCursorPos(at.x, at.y);
  ::SetCursor(nullptr);
  HWND window = ui::win32::Win32ControlView::HandleOf(windowed);
  SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  return GetCursor();
}

POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST_F(Win32WindowLayer, TheLogoAndTheFooterShowTheHandPointer) {
  ShownMainWindow window;
  std::unique_ptr<TMainForm>& form = window.form;
  HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  ASSERT_NE(hand, arrow);

  // The scan's wait face shows the footer.
  PumpUntil([] { return false; }, 300);
  ASSERT_TRUE(form->lblFooter->Showing());
  EXPECT_EQ(PointerOver(*form->pnlMainParent, CentreOf(ScreenRectOf(*form->lblFooter))), hand) << "footer";

  form->FAppState = asMain;
  form->UI_UpdateAppState();
  PumpUntil([] { return false; }, 300);
  ASSERT_TRUE(form->imgLogo->Showing());
  EXPECT_EQ(PointerOver(*form->pnlLogo, CentreOf(ScreenRectOf(*form->imgLogo))), hand) << "logo";
  // Beside it the window's own arrow.
  EXPECT_EQ(PointerOver(*form->pnlFormDesc, CentreOf(ScreenRectOf(*form->pnlFormDesc))), arrow) << "description";
  form.reset();
}

}  // namespace
