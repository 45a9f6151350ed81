#pragma once
// The main window on the display, as the start-up form makes it, for Windows tests.
#include <memory>

#include "ui/forms/MainForm.h"
#include "ui/forms/win32/Win32MainWindowHost.h"

namespace uitest {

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

  ui::win32::Win32MainWindowHost host;
  TSettingsForm settings{nullptr};
  TNewAppForm newApps{nullptr};
  TFixInfoForm fix{nullptr};
  TShowDataForm showData{nullptr};
  std::unique_ptr<TMainForm> form;
};

}  // namespace uitest
