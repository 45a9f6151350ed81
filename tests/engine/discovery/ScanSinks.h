#pragma once
// Recording stand-ins for the window's progress bar, item box and taskbar button.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/discovery/scan/ScanProgress.h"

// Not safe across threads, like the test that owns it.
class RecordingBar : public TProgressBarSink {
 public:
  int32_t Value() override { return FValue; }
  void SetValue(int32_t value) override {
    FValue = std::clamp(value, 0, 100);
    values.push_back(FValue);
    if (onSet) onSet();
  }
  int32_t MinValue() override { return 0; }
  int32_t MaxValue() override { return 100; }
  std::vector<int32_t> values;
  std::function<void()> onSet;

 private:
  int32_t FValue = 0;
};

// Not safe across threads.
class RecordingEdit : public TProgressEditSink {
 public:
  Text GetText() override { return text; }
  void SetText(TextView value) override {
    text = Text(value);
    ++sets;
  }
  Text text;
  int32_t sets = 0;
};

// Not safe across threads.
class RecordingTaskbar : public TTaskbarSink {
 public:
  void SetProgressState(TTaskbarProgressState value) override { state = value; }
  void SetProgressValue(int64_t value, int64_t total) override { values.push_back({value, total}); }
  TTaskbarProgressState state = TTaskbarProgressState::tbpsNone;
  std::vector<std::pair<int64_t, int64_t>> values;
};

// Publishes the sinks for one test and unpublishes them after it.
class PublishedSinks {
 public:
  PublishedSinks(TProgressBarSink* bar, TProgressEditSink* edit, TTaskbarSink* taskbar) {
    GLOB_ProgressBar = bar;
    GLOB_ProgressEdit = edit;
    GLOB_Taskbar = taskbar;
  }
  ~PublishedSinks() {
    GLOB_ProgressBar = nullptr;
    GLOB_ProgressEdit = nullptr;
    GLOB_Taskbar = nullptr;
  }
  PublishedSinks(const PublishedSinks&) = delete;
  PublishedSinks& operator=(const PublishedSinks&) = delete;
};
