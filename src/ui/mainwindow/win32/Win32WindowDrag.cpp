#include "ui/mainwindow/win32/Win32WindowDrag.h"

#include <commctrl.h>

#include "ui/window/win32/Win32CallbackGuard.h"

namespace ui::win32 {

namespace {

constexpr UINT_PTR kDragSubclassId = 0x5358;  // any id of ours

// Where the pointer was for the message in hand, on the screen: the window
// moves under it, so its own coordinates would drift.
Point MessagePoint() {
  const DWORD at = GetMessagePos();
  return Point{static_cast<int16_t>(LOWORD(at)), static_cast<int16_t>(HIWORD(at))};
}

std::optional<MouseButton> ReleasedButton(UINT message) {
  switch (message) {
    case WM_LBUTTONUP: return MouseButton::Left;
    case WM_RBUTTONUP: return MouseButton::Right;
    case WM_MBUTTONUP: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

ShiftState HeldButtons(WPARAM keys) {
  ShiftState held = 0;
  if (keys & MK_LBUTTON) held |= ssLeft;
  if (keys & MK_RBUTTON) held |= ssRight;
  if (keys & MK_MBUTTON) held |= ssMiddle;
  return held;
}

bool IsButtonPress(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: return true;
    default: return false;
  }
}

}  // namespace

Win32WindowDrag::~Win32WindowDrag() { Detach(); }

void Win32WindowDrag::Begin(HWND window, HWND source, MouseButton button) {
  if (window == nullptr || source == nullptr) return;
  RECT placed{};
  GetWindowRect(window, &placed);
  const TDragDistance distance{GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG)};
  if (!FDrag.Press(button, MessagePoint(), Point{placed.left, placed.top}, distance, IsZoomed(window) != FALSE))
    return;
  FWindow = window;
  FSource = source;
  SetWindowSubclass(source, SourceProc, kDragSubclassId, reinterpret_cast<DWORD_PTR>(this));
  if (GetCapture() != source) SetCapture(source);
}

LRESULT CALLBACK Win32WindowDrag::SourceProc(HWND source, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR data) {
  return GuardedProc(
      u"window drag", [&]() -> LRESULT {
        if (reinterpret_cast<Win32WindowDrag*>(data)->Handle(message, wParam)) return 0;
        return DefSubclassProc(source, message, wParam, lParam);
      },
      [&] { return DefSubclassProc(source, message, wParam, lParam); });
}

bool Win32WindowDrag::Handle(UINT message, WPARAM wParam) {
  if (message == WM_MOUSEMOVE) {
    const std::optional<Point> to = FDrag.Move(MessagePoint(), HeldButtons(wParam));
    if (!FDrag.Following()) Stop();
    if (!to) return false;
    SetWindowPos(FWindow, nullptr, to->X, to->Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
  }
  if (message == WM_CAPTURECHANGED || message == WM_NCDESTROY) {
    FDrag.CaptureLost();
    Detach();
    return false;
  }
  // Other buttons wait until the drag is over.
  if (IsButtonPress(message)) return FDrag.Dragging();
  const std::optional<MouseButton> released = ReleasedButton(message);
  if (!released) return false;
  switch (FDrag.Release(*released)) {
    case TDragRelease::NotOurs:
      return FDrag.Dragging();
    case TDragRelease::Click:
      Detach();
      return false;
    case TDragRelease::Dragged:
      Stop();
      return true;
  }
  return false;
}

void Win32WindowDrag::Stop() {
  HWND source = FSource;
  Detach();
  if (GetCapture() == source) ReleaseCapture();
}

void Win32WindowDrag::Detach() {
  if (FSource != nullptr) RemoveWindowSubclass(FSource, SourceProc, kDragSubclassId);
  FSource = FWindow = nullptr;
}

}  // namespace ui::win32
