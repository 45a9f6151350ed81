#pragma once
// Windows of any process as a program that drives another program's dialogs
// sees them: a window's caption, real class and owner, its controls, and the
// clicks, keys, moves and minimise requests sent to them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Status.h"
#include "platform/TopWindows.h"

namespace platform {

// One descendant window of a dialog.
struct ChildControl {
  uint64_t handle = 0;
  std::u16string className;  // the real class: a superclassed button reads "Button"
  std::u16string text;
  uint32_t style = 0;
  bool visible = false;  // the window and all its ancestors
  bool enabled = false;
};

constexpr uint16_t kVirtualKeyReturn = 0x0D;
constexpr uint16_t kVirtualKeyEscape = 0x1B;

// Requests that wait for another process are bounded: a program that has
// stopped handling messages answers TimedOut instead of stalling the caller.
// Used by the thread that owns the caller's windows.
class WindowControls {
 public:
  virtual ~WindowControls() = default;
  virtual bool IsWindow(uint64_t handle) = 0;
  // Caption, real class, owner and visibility of any window; NotFound when it is gone.
  virtual Status Describe(uint64_t handle, TopWindow& window) = 0;
  // Every descendant, each followed by its own descendants.
  virtual Status Descendants(uint64_t handle, std::vector<ChildControl>& controls) = 0;
  // Whether a check box shows its check mark.
  virtual Status IsChecked(uint64_t control, uint32_t timeoutMs, bool& checked) = 0;
  virtual Status PostClick(uint64_t control) = 0;
  virtual Status SendClick(uint64_t control, uint32_t timeoutMs) = 0;
  // Key down and key up, both posted to the window.
  virtual Status PostKeyPress(uint64_t window, uint16_t virtualKey) = 0;
  // Just below the bottom of the virtual screen, same size, on top without activation.
  virtual Status MoveBelowScreen(uint64_t window) = 0;
  virtual Status Minimize(uint64_t window, uint32_t timeoutMs) = 0;
};

}  // namespace platform
