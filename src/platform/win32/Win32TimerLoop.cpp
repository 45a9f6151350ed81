#include "platform/win32/Win32TimerLoop.h"

#include <windows.h>

namespace platform {

namespace {

constexpr wchar_t kClassName[] = L"LXUtilWnd";
constexpr UINT kFirstPrivate = WM_APP;
constexpr UINT kLastPrivate = WM_APP + 15;

HWND AsWindow(void* window) { return static_cast<HWND>(window); }

// The class is ours when it is registered with the default procedure; a class
// of that name with any other procedure is replaced.
bool RegisterUtilityClass(HINSTANCE instance) {
  WNDCLASSW existing{};
  if (GetClassInfoW(instance, kClassName, &existing)) {
    if (existing.lpfnWndProc == DefWindowProcW) return true;
    UnregisterClassW(kClassName, instance);
  }
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kClassName;
  return RegisterClassW(&windowClass) != 0;
}

}  // namespace

Status Win32TimerLoop::Open() {
  Close();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterUtilityClass(instance)) return Status::Failed;
  // Never shown: its timers and private messages are taken from the queue by Next.
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                                nullptr);
  if (!window) return Status::Failed;
  FWindow = window;
  return Status::Ok;
}

void Win32TimerLoop::Close() {
  if (!FWindow) return;
  DestroyWindow(AsWindow(FWindow));
  // Private messages still queued for the gone window would otherwise reach the next one.
  MSG message;
  while (PeekMessageW(&message, nullptr, kFirstPrivate, kLastPrivate, PM_REMOVE)) {
    if (message.hwnd != AsWindow(FWindow)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  FWindow = nullptr;
}

Status Win32TimerLoop::StartTimer(uint64_t id, uint32_t periodMs) {
  if (!FWindow) return Status::Failed;
  return SetTimer(AsWindow(FWindow), static_cast<UINT_PTR>(id), periodMs, nullptr) != 0 ? Status::Ok : Status::Failed;
}

void Win32TimerLoop::StopTimer(uint64_t id) {
  if (FWindow) KillTimer(AsWindow(FWindow), static_cast<UINT_PTR>(id));
}

Status Win32TimerLoop::Post(uint32_t message, uint64_t param) {
  if (!FWindow || message == 0 || message > 15) return Status::Failed;
  return PostMessageW(AsWindow(FWindow), kFirstPrivate + message, static_cast<WPARAM>(param), 0) ? Status::Ok
                                                                                                 : Status::Failed;
}

void Win32TimerLoop::PostQuit() {
  // Addressed to the utility window, so the loop can tell its own quit from the thread's.
  if (FWindow) PostMessageW(AsWindow(FWindow), WM_QUIT, 0, 0);
}

void Win32TimerLoop::RepostQuit(uint64_t exitCode) { PostQuitMessage(static_cast<int>(exitCode)); }

LoopEvent Win32TimerLoop::Next() {
  MSG message;
  const BOOL got = GetMessageW(&message, nullptr, 0, 0);
  if (got == -1) return {LoopEvent::Kind::Failed};
  const bool ours = FWindow && message.hwnd == AsWindow(FWindow);
  if (got == 0) return {LoopEvent::Kind::Quit, 0, static_cast<uint64_t>(message.wParam), ours};
  if (ours && message.message == WM_TIMER) return {LoopEvent::Kind::Timer, static_cast<uint64_t>(message.wParam)};
  if (ours && message.message > kFirstPrivate && message.message <= kLastPrivate)
    return {LoopEvent::Kind::Message, message.message - kFirstPrivate, static_cast<uint64_t>(message.wParam)};
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return {LoopEvent::Kind::Dispatched};
}

}  // namespace platform
