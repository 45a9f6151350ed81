#pragma once
// The controls of the fake desktop's windows and what was done to them.
#include <functional>
#include <set>

#include "platform/WindowControls.h"
#include "platform/fake/FakeTopWindows.h"

namespace platform {

struct FakeControl {
  uint64_t parent = 0;  // a top-level window or another control
  ChildControl control;
  bool checked = false;
};

struct WindowAction {
  enum class Kind { PostClick, SendClick, KeyPress, MoveBelowScreen, Minimize };
  Kind kind = Kind::PostClick;
  uint64_t handle = 0;
  uint16_t key = 0;
  bool operator==(const WindowAction&) const = default;
};

// Not safe across threads.
class FakeWindowControls : public WindowControls {
 public:
  explicit FakeWindowControls(FakeTopWindows& top) : FTop(top) {}

  bool IsWindow(uint64_t handle) override;
  Status Describe(uint64_t handle, TopWindow& window) override;
  Status Descendants(uint64_t handle, std::vector<ChildControl>& controls) override;
  Status IsChecked(uint64_t control, uint32_t timeoutMs, bool& checked) override;
  Status PostClick(uint64_t control) override;
  Status SendClick(uint64_t control, uint32_t timeoutMs) override;
  Status PostKeyPress(uint64_t window, uint16_t virtualKey) override;
  Status MoveBelowScreen(uint64_t window) override;
  Status Minimize(uint64_t window, uint32_t timeoutMs) override;

  // Building the desktop: a control's handle must be new.
  void AddControl(uint64_t parent, ChildControl control, bool checked = false);
  // A top-level window or a control goes, with everything inside it.
  void Remove(uint64_t handle);
  FakeControl* Control(uint64_t handle);
  // The process that owns a window or control; 0 for none.
  uint32_t OwnerProcess(uint64_t handle);

  std::vector<FakeControl> controls;  // in the order they were added
  std::vector<WindowAction> actions;
  // Processes that handle no message: what waits for them times out.
  std::set<uint32_t> hungProcesses;
  // Called after each action is recorded; an automatic check box toggles before it.
  std::function<void(const WindowAction&)> onAction;

 private:
  TopWindow* Top(uint64_t handle);
  bool Hung(uint64_t handle) { return hungProcesses.count(OwnerProcess(handle)) != 0; }
  Status Record(WindowAction action);
  FakeTopWindows& FTop;
};

}  // namespace platform
