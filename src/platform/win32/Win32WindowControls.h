/*
 * Win32 side of the window queries and actions, with handles as plain 64-bit numbers and results
 * as Status.
 */
#pragma once
#include "platform/WindowControls.h"

namespace platform {

// Stateless; safe across threads.
class Win32WindowControls : public WindowControls {
 public:
  bool IsWindow(uint64_t handle) override;
  Status Describe(uint64_t handle, TopWindow& window) override;
  // Appends to controls without clearing it, parents before their children.
  Status Descendants(uint64_t handle, std::vector<ChildControl>& controls) override;
  // Sets checked only when the result is Ok.
  Status IsChecked(uint64_t control, uint32_t timeoutMs, bool& checked) override;
  Status PostClick(uint64_t control) override;
  Status SendClick(uint64_t control, uint32_t timeoutMs) override;
  Status PostKeyPress(uint64_t window, uint16_t virtualKey) override;
  Status MoveBelowScreen(uint64_t window) override;
  Status Minimize(uint64_t window, uint32_t timeoutMs) override;
};

}  // namespace platform
