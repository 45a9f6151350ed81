#pragma once
// The hidden start-up form: it guards the single instance, creates the main
// window and its pages, loads the language and shows the main window, which
// appears only once it is fully built. It stays invisible for the whole run.
// User-interface thread only.
#include <memory>

#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/MainWindowHost.h"
#include "ui/mainwindow/PageForms.h"
#include "ui/window/core/Form.h"

// The name of the mutex that keeps a second instance from starting.
inline constexpr TextView SingleInstanceName = u"sweepnova_2.1";

class TInitForm : public ui::Form {
 public:
  TInitForm(ui::Component* owner, TMainWindowHost& host);

  // Answers false when another instance runs: nothing else was created, and
  // the program is to end at once.
  bool FormCreate();

  TMainForm* Main() const { return FMainForm; }

 private:
  TMainWindowHost& FHost;
  TMainForm* FMainForm = nullptr;
  TSettingsForm* FSettingsForm = nullptr;
  TShowDataForm* FShowDataForm = nullptr;
  TNewAppForm* FNewAppForm = nullptr;
  TFixInfoForm* FFixInfoForm = nullptr;
};
