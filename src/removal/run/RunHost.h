#pragma once
// What the removal run asks of the windows: the dialog's boxes and list, its
// message boxes and translation, the main window's progress display and its
// re-scan. The form implements it; tests over plain fields.
#include <cstdint>
#include <span>

#include "foundation/text/Text.h"

class TRunHost {
 public:
  virtual ~TRunHost() = default;

  // The list as shown (during a search, the lines shown).
  virtual Text MemoText() = 0;
  virtual bool AutoKillChecked() = 0;
  virtual bool AutoRebootChecked() = 0;
  virtual Text AutoKillCaption() = 0;
  virtual Text AutoRebootCaption() = 0;

  // A question with Yes, No and Cancel, Cancel the default: true for Yes only.
  virtual bool Confirm(TextView question) = 0;
  virtual void ShowMessage(TextView message) = 0;
  virtual int32_t Setting_Load(TextView name, int32_t fallback) = 0;
  virtual Text Translate(TextView english, TextView key, std::span<const Text> args = {}) = 0;

  // The dialog hidden (its hide handler returns the main window to its main state).
  virtual void HideDialog() = 0;
  // The main window's removal progress display.
  virtual void UI_UninstallProgress_Start() = 0;
  virtual void UI_UninstallProgress_Report(TextView appName, TextView item, int32_t percent) = 0;
  // The taskbar button's progress taken away, when there is a taskbar object.
  virtual void Taskbar_ProgressNone() = 0;
  // A new scan in the mode of the settings, returning once it has finished.
  virtual void Rescan() = 0;
};
