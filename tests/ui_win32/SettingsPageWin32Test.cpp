// The settings page on the display: laid out inside the main window, the
// wheel scrolls it, a picked language re-texts it before any save, and
// "Save Settings" writes the settings file and returns to the list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MainWindowOnDisplay.h"
#include "ListInput.h"
#include "RealInput.h"
#include "ShownMainWindow.h"
#include "Win32WindowLayerFixture.h"
#include "support/EngineStart.h"

namespace {

using uitest::ScreenRectOf;
using uitest::ShownMainWindow;
using uitest::Win32WindowLayer;

class SettingsPageOnDisplay : public uitest::MainWindowOnDisplay {
 protected:
  void TearDown() override {
    shown.reset();
    DeleteFileW((FFolder + L"Sweepnova.dat").c_str());
    RemoveDirectoryW(FFolder.c_str());
    MainWindowOnDisplay::TearDown();
  }
  // The window on its settings page, in front, keeping its settings in a folder of the test's own.
  TMainForm& ShowSettings() {
    shown = std::make_unique<ShownMainWindow>();
    TMainForm& window = *shown->form;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    FFolder = std::wstring(temp) + L"SweepnovaSettingsPageTest\\";
    CreateDirectoryW(FFolder.c_str(), nullptr);
    const Text folder(FFolder.begin(), FFolder.end());
    window.FSettings = std::make_unique<TSettingsStore>(amSetup, folder, folder, u"");
    window.SetBounds(20, 20, 900, 520);
    window.FAppState = asMain;
    window.UI_UpdateAppState();
    window.FAppState = asSettings;
    window.UI_UpdateAppState();
    SetForegroundWindow(uitest::WindowOf(window));
    PumpUntil([] { return false; }, 500);
    return window;
  }

  // A real click on row `row` of the language list, scrolled into view first;
  // after the double-click time, so that clicks on one spot stay single clicks.
  void ClickLanguageRow(int32_t row) {
    const HWND list = uitest::WindowOf(*shown->settings.lbTranslations);
    PumpUntil([] { return false; }, GetDoubleClickTime() + 50);
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(list, &at);
    uitest::ClickAt(at);
  }

  std::wstring FFolder;
};

std::vector<RECT> RectsOf(std::initializer_list<TKRVRadioButton*> radios) {
  std::vector<RECT> rects;
  for (TKRVRadioButton* radio : radios) rects.push_back(ScreenRectOf(*radio));
  return rects;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST_F(SettingsPageOnDisplay, ThePageIsLaidOutScrollsPreviewsAndSaves) {
  TMainForm& window = ShowSettings();
  TSettingsForm& page = shown->settings;
  ASSERT_TRUE(page.SettingsLoaded());
  ASSERT_TRUE(page.Showing());
  const RECT windowRect = ScreenRectOf(window);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&page, page.btnSave, page.btnClose, page.lbTranslations}) {
    EXPECT_TRUE(Inside(ScreenRectOf(*c), windowRect)) << TextToUtf8(c->Caption());
  }
  EXPECT_EQ(ScreenRectOf(*page.vlistDarkMode).top, ScreenRectOf(*page.vlistSettings2).top);
  EXPECT_LT(ScreenRectOf(*page.vlistDarkMode).right, ScreenRectOf(*page.vlistSettings2).right);
  EXPECT_EQ(page.btnSave->Caption(), u"Save Settings");
  EXPECT_TRUE(page.rdDarkModeSystem->Checked());

  // The wheel over the page scrolls it.
  ASSERT_TRUE(page.scrollMain->VertScrollBarShowing());
  uitest::PostWheel(*page.scrollMain, -1, POINT{20, 20});
  EXPECT_TRUE(PumpUntil([&] { return page.scrollMain->VertPosition() > 0; }));
  uitest::PostWheel(*page.scrollMain, 1, POINT{20, 20});
  EXPECT_TRUE(PumpUntil([&] { return page.scrollMain->VertPosition() == 0; }));

  // Keys in the language list preview the language at once.
  page.lbTranslations->SetItemIndex(8);
  page.lbTranslations->SetFocus();
  uitest::PostKey(*page.lbTranslations, VK_DOWN);
  EXPECT_TRUE(PumpUntil([&] { return page.btnSave->Caption() == u"Einstellungen speichern"; }))
      << TextToUtf8(page.btnSave->Caption());
  EXPECT_EQ(page.lbTranslations->ItemIndex(), 9);
  EXPECT_EQ(window.btnClose->Caption(), u"Schließen");

  // A click on "Save Settings" writes the settings, which the window reads
  // again, and goes back to the list.
  page.chkShowAppTypes->SetChecked(false);
  const RECT save = ScreenRectOf(*page.btnSave);
  SetCursorPos((save.left + save.right) / 2, (save.top + save.bottom) / 2);
  uitest::PostClick(*page.btnSave, POINT{page.btnSave->Width() / 2, page.btnSave->Height() / 2});
  EXPECT_TRUE(PumpUntil([&] { return window.FAppState == asMain; }));
  EXPECT_FALSE(page.Visible());
  EXPECT_EQ(window.FSettings->Setting_Load(u"SaveSettings", 0), 1);
  EXPECT_EQ(window.FSettings->Setting_Load(u"Translation", u""), u"German");
  EXPECT_EQ(window.FSettings->Setting_Load(u"ScanMode", 0), 1);
  EXPECT_EQ(window.FSettings->Setting_Load(u"DarkMode", u"none"), u"");
  EXPECT_EQ(window.FSettings->Setting_Load(u"ShowAppTypes", 1), 0);
  EXPECT_FALSE(window.FMainSettings.ShowAppTypes);
  EXPECT_FALSE(window.AppsList->Model().ShowAppTypes);
  EXPECT_FALSE(shown->host.Terminated());
}

// A click in the language list re-texts the page; the colour-mode radios
// keep their places, also when it comes back to the language it began with.
TEST_F(SettingsPageOnDisplay, TheColourModesStayInPlaceThroughClicksInTheLanguageList) {
  ShowSettings();
  shown->BringToTop();
  TSettingsForm& page = shown->settings;
  ASSERT_TRUE(page.Showing());
  const int32_t english = page.lbTranslations->ItemIndex();
  ASSERT_GE(english, 0);
  int32_t german = -1;
  for (int32_t i = 0; i < page.lbTranslations->Count(); ++i)
    if (page.lbTranslations->Item(i).starts_with(u"German")) german = i;
  ASSERT_GE(german, 0);
  const auto radios = [&] { return RectsOf({page.rdDarkModeSystem, page.rdDarkModeAlways, page.rdDarkModeNever}); };
  const std::vector<RECT> before = radios();
  const auto same = [](const std::vector<RECT>& a, const std::vector<RECT>& b) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!EqualRect(&a[i], &b[i])) return false;
    return true;
  };
  const auto describe = [](const std::vector<RECT>& rects) {
    std::string text;
    for (const RECT& r : rects)
      text += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
              std::to_string(r.bottom) + ") ";
    return text;
  };

  ClickLanguageRow(english);
  PumpUntil([] { return false; }, 400);
  EXPECT_TRUE(same(radios(), before)) << describe(before) << "became " << describe(radios());

  ClickLanguageRow(german);
  ASSERT_TRUE(PumpUntil([&] { return page.btnSave->Caption() == u"Einstellungen speichern"; }));
  ClickLanguageRow(english);
  ASSERT_TRUE(PumpUntil([&] { return page.btnSave->Caption() == u"Save Settings"; }));
  PumpUntil([] { return false; }, 400);
  EXPECT_TRUE(same(radios(), before)) << describe(before) << "became " << describe(radios());
}

}  // namespace
