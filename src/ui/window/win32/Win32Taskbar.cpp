/*
 * Ties a form's taskbar button to a progress object. The factory makes the form's window exist,
 * creates the shell's list object and hands both over; the object then passes states and values on
 * for that window. A missing window or list ends in nullptr.
 */
#include "ui/window/win32/Win32Taskbar.h"

#include "platform/win32/ScopedHandles.h"
#include "ui/window/core/Form.h"
#include "ui/window/win32/Win32ControlView.h"
// After the Windows headers, which it needs.
#include <shobjidl.h>

namespace ui::win32 {

namespace {

TBPFLAG ProgressFlag(TTaskBarProgressState state) {
  switch (state) {
    case TTaskBarProgressState::None: return TBPF_NOPROGRESS;
    case TTaskBarProgressState::Indeterminate: return TBPF_INDETERMINATE;
    case TTaskBarProgressState::Normal: return TBPF_NORMAL;
    case TTaskBarProgressState::Error: return TBPF_ERROR;
    case TTaskBarProgressState::Paused: return TBPF_PAUSED;
  }
  return TBPF_NOPROGRESS;
}

class Win32TaskbarProgress : public TaskbarProgress {
 public:
  Win32TaskbarProgress(platform::ComPtr<ITaskbarList3> list, HWND window) : FList(std::move(list)), FWindow(window) {}

  bool SetProgressState(TTaskBarProgressState state) override {
    // The window is not owned and may be gone by now; IsWindow then answers false before the shell
    // is asked.
    return IsWindow(FWindow) && SUCCEEDED(FList->SetProgressState(FWindow, ProgressFlag(state)));
  }
  bool SetProgressValue(uint64_t completed, uint64_t total) override {
    return IsWindow(FWindow) && SUCCEEDED(FList->SetProgressValue(FWindow, completed, total));
  }

 private:
  platform::ComPtr<ITaskbarList3> FList;
  HWND FWindow;
};

}  // namespace

std::unique_ptr<TaskbarProgress> Win32TaskbarFactory::Create(Form& form) {
  form.HandleNeeded();
  HWND window = Win32ControlView::HandleOf(form);
  if (window == nullptr) return nullptr;
  platform::ComPtr<ITaskbarList3> list;
  // COM must already be running on this thread. The list takes other calls only after HrInit has
  // succeeded, so a failure there counts like a failed creation.
  if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, list.put_void())) ||
      !list || FAILED(list->HrInit())) {
    return nullptr;
  }
  return std::make_unique<Win32TaskbarProgress>(std::move(list), window);
}

}  // namespace ui::win32
