#pragma once
// The main window on the display, as the start-up form makes it, and the
// programs it lists, for Windows tests.
#include <memory>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/win32/Win32MainWindowHost.h"
#include "ui/window/win32/Win32ControlView.h"

namespace uitest {

// `count` programs "Program 1".. with numbers of `digits` digits in place of
// the scan's; every tenth is Microsoft's, which the default filter hides.
inline void ListNumberedPrograms(int count, size_t digits) {
  GLOB_AppList->clear();
  for (int i = 1; i <= count; ++i) {
    Text number = IntToStr(i);
    number.insert(0, digits - number.size(), u'0');
    const std::shared_ptr<TApp> app = TApp::Create(u"Program " + number);
    app->SetPublisher(i % 10 == 0 ? u"Microsoft Corporation" : u"Maker", u"test");
    app->SetAppType(TAppType::appNormal, u"test");
    GLOB_AppList->emplace(app->AppID(), app);
  }
}

// The Windows host with the browser left closed: the site's openings are counted.
class SiteCountingHost : public ui::win32::Win32MainWindowHost {
 public:
  void OpenWebsite() override { ++WebsiteOpenings; }
  int WebsiteOpenings = 0;
};

// The main window with its pages, as the start-up form makes it: created,
// translated and shown (without the settings file's keys), wide enough for
// the logo and the long captions (the virtual screen's default is narrower).
// One thread.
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

  // The list's face, filled as after a scan.
  void ShowList() {
    form->FAppState = asMain;
    form->UI_UpdateAppState();
    form->UI_Init_AfterSettingsChange(false);
  }
  // In front, and above the suite's other windows whatever their order.
  void BringToTop() {
    HWND window = ui::win32::Win32ControlView::HandleOf(*form);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window);
  }

  SiteCountingHost host;
  TSettingsForm settings{nullptr};
  TNewAppForm newApps{nullptr};
  TFixInfoForm fix{nullptr};
  TShowDataForm showData{nullptr};
  std::unique_ptr<TMainForm> form;
};

}  // namespace uitest
