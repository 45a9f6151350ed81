#include "ui/window/win32/Win32HintWindow.h"

#include "ui/window/win32/Win32ControlView.h"

namespace ui::win32 {

namespace {
// Below the mouse pointer, as the platform places tooltips.
constexpr int kBelowCursor = 20;
constexpr int kMaxWidth = 600;
}  // namespace

Win32HintWindow::Win32HintWindow() {
  INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&init);
}

// Made at the first hint: a window made with the program would hold its start back.
HWND Win32HintWindow::Window() {
  if (FWindow != nullptr) return FWindow;
  FWindow = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, ParkingWindow(), nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (FWindow == nullptr) return nullptr;
  TOOLINFOW tool = Tool();
  SendMessageW(FWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // A maximum width lets the text's line breaks start new lines.
  SendMessageW(FWindow, TTM_SETMAXTIPWIDTH, 0, kMaxWidth);
  return FWindow;
}

Win32HintWindow::~Win32HintWindow() {
  if (FWindow != nullptr) DestroyWindow(FWindow);
}

TOOLINFOW Win32HintWindow::Tool() {
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = ParkingWindow();
  tool.uId = 1;
  tool.lpszText = const_cast<wchar_t*>(Wide(FText));
  return tool;
}

void Win32HintWindow::ShowHint(const Text& text) {
  if (Window() == nullptr) return;
  FText = text;
  TOOLINFOW tool = Tool();
  SendMessageW(FWindow, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  POINT at{};
  GetCursorPos(&at);
  SendMessageW(FWindow, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y + kBelowCursor));
  SendMessageW(FWindow, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void Win32HintWindow::HideHint() {
  if (FWindow == nullptr) return;
  TOOLINFOW tool = Tool();
  SendMessageW(FWindow, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace ui::win32
