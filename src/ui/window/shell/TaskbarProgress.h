#pragma once
// Progress on a window's taskbar button, as the platform's taskbar component
// shows it. Made by the installed factory for a shown form; there may be none
// (natively, or a system without the taskbar's interface), and a call that the
// system refuses is dropped, so callers never see the taskbar fail.
// User-interface thread only.
#include <cstdint>
#include <memory>

namespace ui {

class Form;

enum class TTaskBarProgressState : uint8_t { None, Indeterminate, Normal, Error, Paused };

class TaskbarProgress {
 public:
  virtual ~TaskbarProgress() = default;
  // Each answers whether the system took the call.
  virtual bool SetProgressState(TTaskBarProgressState state) = 0;
  virtual bool SetProgressValue(uint64_t completed, uint64_t total) = 0;
};

class TaskbarFactory {
 public:
  virtual ~TaskbarFactory() = default;
  virtual std::unique_ptr<TaskbarProgress> Create(Form& form) = 0;
};

// Progress for `form`'s taskbar button, or nullptr when there is none to be had.
std::unique_ptr<TaskbarProgress> CreateTaskbarProgress(Form& form);
// Installs `factory` (not owned) and answers the previous one.
TaskbarFactory* SetTaskbarFactory(TaskbarFactory* factory);

}  // namespace ui
