#pragma once
// The main window on the display, as the start-up form makes it, for Windows tests.
#include <memory>

#include "ui/forms/MainForm.h"
#include "ui/forms/win32/Win32MainWindowHost.h"

namespace uitest {

// The main window made as the start-up form makes it, shown and on the list's
// face, as after a scan (without the settings file's keys). One thread.
struct ShownMainWindow {
  ShownMainWindow() {
    Form = std::make_unique<TMainForm>(nullptr, Host, Settings, NewApps, Fix, ShowData);
    Form->FormCreate();
    Form->Init_Translation();
    Form->UI_Translate();
    Form->OnHide = nullptr;
    Form->Show();
    // Wide enough for the logo and the long captions (the virtual screen's default is narrower).
    Form->SetBounds(20, 20, 1240, 760);
    Form->FAppState = asMain;
    Form->UI_UpdateAppState();
  }
  ui::win32::Win32MainWindowHost Host;
  TSettingsForm Settings{nullptr};
  TNewAppForm NewApps{nullptr};
  TFixInfoForm Fix{nullptr};
  TShowDataForm ShowData{nullptr};
  std::unique_ptr<TMainForm> Form;
};

}  // namespace uitest
