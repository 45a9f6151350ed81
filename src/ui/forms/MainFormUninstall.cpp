// The main window's removal progress display.
#include "ui/forms/MainForm.h"

// Call before the first report: it sets the 0 to 100 scale that the reported percent is measured
// on, and creates the taskbar progress once, keeping it for later removals.
void TMainForm::UI_UninstallProgress_Start() {
  FAppState = asUninstalling;
  UI_UpdateAppState();
  ProgressBar->MinValue = 0;
  ProgressBar->MaxValue = 100;
  ProgressBar->SetValue(0);
  if (!GLOB_Taskbar) GLOB_Taskbar = ui::CreateTaskbarProgress(*this);
  UI_Responsive();
}

void TMainForm::UI_UninstallProgress_Report(TextView appName, TextView item, int32_t percent) {
  edtSoftware->SetCaption(appName);
  edtFile->SetCaption(item);
  ProgressBar->SetValue(percent);
  if (GLOB_Taskbar) {
    GLOB_Taskbar->SetProgressState(ui::TTaskBarProgressState::Normal);
    GLOB_Taskbar->SetProgressValue(static_cast<uint64_t>(percent), 100);
  }
  // Handles waiting messages so that the window can repaint during a long removal; other handlers
  // may therefore run before this call returns.
  FHost.ProcessMessages();
}

void TMainForm::UI_UninstallProgress_TaskbarNone() {
  if (GLOB_Taskbar) GLOB_Taskbar->SetProgressState(ui::TTaskBarProgressState::None);
}
