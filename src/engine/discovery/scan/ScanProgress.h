#pragma once
// The scan's progress step. The main window publishes its progress bar, the
// edit box naming the item being analysed and its taskbar button before a
// scan; the step writes into them directly, on the user-interface thread.
// All state here is used on that thread only; nothing is locked.
#include <cstdint>

#include "foundation/text/Text.h"

// The window's progress bar: setting the value clamps it into MinValue..MaxValue.
class TProgressBarSink {
 public:
  virtual ~TProgressBarSink() = default;
  virtual int32_t Value() = 0;
  virtual void SetValue(int32_t value) = 0;
  virtual int32_t MinValue() = 0;
  virtual int32_t MaxValue() = 0;
};

// The edit box that names the item being analysed.
class TProgressEditSink {
 public:
  virtual ~TProgressEditSink() = default;
  virtual Text GetText() = 0;
  virtual void SetText(TextView text) = 0;
};

enum class TTaskbarProgressState { tbpsNone, tbpsNormal };

// The progress shown on the program's taskbar button.
class TTaskbarSink {
 public:
  virtual ~TTaskbarSink() = default;
  virtual void SetProgressState(TTaskbarProgressState state) = 0;
  virtual void SetProgressValue(int64_t value, int64_t total) = 0;
};

// Published by the main window (not owned); nullptr while unset.
extern TProgressBarSink* GLOB_ProgressBar;
extern TProgressEditSink* GLOB_ProgressEdit;
extern TTaskbarSink* GLOB_Taskbar;
// The step counter of the running scan; the bar shows it as a share of kProgressScale.
extern int32_t GLOB_ProgressVal;
constexpr int32_t kProgressScale = 166;

// One progress step; `final` plays the fill animation after the scan.
void InstalledApps_IncProgress(bool final);
// InstalledApps_IncProgress with every error of the display swallowed; the
// step's name changes nothing.
void InstalledApps_IncProgressSafe(TextView stepName = {}, bool final = false);
