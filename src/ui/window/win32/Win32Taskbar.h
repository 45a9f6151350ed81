#pragma once
// Taskbar progress through the shell's taskbar list (ITaskbarList3). A system
// without it gives no object; refused calls answer false and change nothing.
// User-interface thread only.
#include "ui/window/shell/TaskbarProgress.h"

namespace ui::win32 {

class Win32TaskbarFactory : public TaskbarFactory {
 public:
  std::unique_ptr<TaskbarProgress> Create(Form& form) override;
};

}  // namespace ui::win32
