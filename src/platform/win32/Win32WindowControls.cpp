/*
 * Looks at and acts on windows, including those of other programs, through handles passed as
 * 64-bit numbers. A handle can go stale at any moment, so the actions try first and test the
 * window only after a failure, which separates NotFound from Failed. Messages are either posted,
 * which returns once they are queued, or sent through Sent, which waits for the reply up to a time
 * limit.
 */
#include "platform/win32/Win32WindowControls.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace platform {

namespace {

HWND AsWindow(uint64_t handle) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(handle)); }
uint64_t AsHandle(HWND window) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window)); }

// Captions come from the window manager's copy, without a message that could hang.
std::u16string Caption(HWND window) {
  wchar_t buffer[512];
  const int n = GetWindowTextW(window, buffer, 512);
  return FromWide(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

// For a standard control that a toolkit has registered under its own class name, this gives the
// system's name, such as Button.
std::u16string RealClass(HWND window) {
  wchar_t buffer[512];
  const UINT n = RealGetWindowClassW(window, buffer, 512);
  return FromWide(buffer, n > 0 && n < 512 ? n : 0);
}

// Each window of the level, followed by its own descendants.
void Collect(HWND parent, std::vector<ChildControl>& out, int depth) {
  // Depth starts at 0, so 65 levels are collected; the limit also bounds the recursion if windows
  // are moved about during the walk.
  if (depth > 64) return;
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    ChildControl c;
    c.handle = AsHandle(h);
    c.className = RealClass(h);
    c.text = Caption(h);
    c.style = static_cast<uint32_t>(GetWindowLongPtrW(h, GWL_STYLE));
    c.visible = IsWindowVisible(h) != FALSE;
    c.enabled = IsWindowEnabled(h) != FALSE;
    out.push_back(std::move(c));
    Collect(h, out, depth + 1);
  }
}

Status Sent(HWND window, UINT message, WPARAM w, LPARAM l, uint32_t timeoutMs, DWORD_PTR* result = nullptr) {
  DWORD_PTR ignored = 0;
  // A window already considered hung ends the wait early. The result pointer is required by
  // callers that read the reply; the others let it go to ignored.
  if (SendMessageTimeoutW(window, message, w, l, SMTO_ABORTIFHUNG | SMTO_NORMAL, timeoutMs, result ? result : &ignored))
    return Status::Ok;
  return ::IsWindow(window) ? Status::Failed : Status::NotFound;
}

}  // namespace

bool Win32WindowControls::IsWindow(uint64_t handle) { return ::IsWindow(AsWindow(handle)) != FALSE; }

Status Win32WindowControls::Describe(uint64_t handle, TopWindow& window) {
  HWND h = AsWindow(handle);
  if (!::IsWindow(h)) return Status::NotFound;
  DWORD pid = 0;
  window.handle = handle;
  window.threadId = GetWindowThreadProcessId(h, &pid);
  window.processId = pid;
  window.className = RealClass(h);
  window.text = Caption(h);
  window.visible = IsWindowVisible(h) != FALSE;
  return Status::Ok;
}

Status Win32WindowControls::Descendants(uint64_t handle, std::vector<ChildControl>& controls) {
  HWND h = AsWindow(handle);
  if (!::IsWindow(h)) return Status::NotFound;
  Collect(h, controls, 0);
  return Status::Ok;
}

Status Win32WindowControls::IsChecked(uint64_t control, uint32_t timeoutMs, bool& checked) {
  DWORD_PTR state = 0;
  Status s = Sent(AsWindow(control), BM_GETCHECK, 0, 0, timeoutMs, &state);
  // Without a reply, checked keeps the caller's value. The indeterminate state counts as not
  // checked.
  if (s == Status::Ok) checked = state == BST_CHECKED;
  return s;
}

Status Win32WindowControls::PostClick(uint64_t control) {
  HWND h = AsWindow(control);
  // Ok means queued; whether the button acted on it stays unknown.
  if (PostMessageW(h, BM_CLICK, 0, 0)) return Status::Ok;
  return ::IsWindow(h) ? Status::Failed : Status::NotFound;
}

Status Win32WindowControls::SendClick(uint64_t control, uint32_t timeoutMs) {
  // The reply comes after the click has been handled, so a click that opens a modal dialog can
  // time out and give Failed although it took effect.
  return Sent(AsWindow(control), BM_CLICK, 0, 0, timeoutMs);
}

Status Win32WindowControls::PostKeyPress(uint64_t window, uint16_t virtualKey) {
  HWND h = AsWindow(window);
  if (PostMessageW(h, WM_KEYDOWN, virtualKey, 0) && PostMessageW(h, WM_KEYUP, virtualKey, 0)) return Status::Ok;
  return ::IsWindow(h) ? Status::Failed : Status::NotFound;
}

Status Win32WindowControls::MoveBelowScreen(uint64_t window) {
  // The height spans all monitors: 1080 puts the window's top at 1081. SWP_NOSIZE makes the zero
  // width and height ignored, and the window isn't activated.
  const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (height == 0) return Status::Failed;
  if (SetWindowPos(AsWindow(window), HWND_TOP, 0, height + 1, 0, 0, SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOSIZE))
    return Status::Ok;
  return ::IsWindow(AsWindow(window)) ? Status::Failed : Status::NotFound;
}

Status Win32WindowControls::Minimize(uint64_t window, uint32_t timeoutMs) {
  // The target's own procedure decides what to do, so Ok means that it answered, not that it is
  // minimized.
  return Sent(AsWindow(window), WM_SYSCOMMAND, SC_MINIMIZE, 0, timeoutMs);
}

}  // namespace platform
