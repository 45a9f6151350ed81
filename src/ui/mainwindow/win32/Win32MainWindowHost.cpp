/*
 * Carries out the main window's requests through the Windows API, with a subclass procedure on the
 * main form's window for what only messages can tell. Window() creates the handle when needed and
 * attaches that procedure; the calls that use just an existing handle skip their work when there
 * is none. The procedure and the methods share state: a maximise asked of a hidden window waits
 * for the message that shows it, and kept screen measures are dropped when the system reports a
 * display, settings or density change.
 */
#include "ui/mainwindow/win32/Win32MainWindowHost.h"

#include <commctrl.h>
#include <shellapi.h>

#include "platform/MessagePump.h"
#include "platform/win32/WideText.h"
#include "ui/window/win32/Win32CallbackGuard.h"
#include "ui/controls/win32/RoundedCornersWin32.h"
#include "ui/window/win32/Win32ControlView.h"

namespace ui::win32 {

namespace {

constexpr UINT_PTR kFrameSubclassId = 0x5357;  // any id of ours
constexpr wchar_t kWebsite[] = L"https://www.sweepnova.com/";

Rect ToRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

// Where a window stands; nothing for no window.
Rect BoundsOf(HWND window) {
  RECT r{};
  if (window == nullptr || !GetWindowRect(window, &r)) return Rect{};
  return ToRect(r);
}

// The nearest monitor is taken, so a window wholly off the screen still gets one. The size field
// must be set before the call, or Windows refuses to fill the structure.
MONITORINFO MonitorOf(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info;
}

LRESULT HitCode(THitArea area) {
  switch (area) {
    case haTopLeft: return HTTOPLEFT;
    case haTopRight: return HTTOPRIGHT;
    case haBottomLeft: return HTBOTTOMLEFT;
    case haBottomRight: return HTBOTTOMRIGHT;
    case haTop: return HTTOP;
    case haLeft: return HTLEFT;
    case haBottom: return HTBOTTOM;
    case haRight: return HTRIGHT;
    case haNone: break;
  }
  return HTNOWHERE;
}

}  // namespace

// Looks the name up among the raw data resources of the running program. The locked bytes belong
// to the module and need no release; the vector is a copy the caller owns.
std::vector<uint8_t> ResourcePictures::PictureBytes(TextView name) {
  const Text id(name);
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, platform::Wide(id).c_str(), reinterpret_cast<LPCWSTR>(RT_RCDATA));
  if (resource == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, resource);
  const DWORD size = SizeofResource(module, resource);
  const auto* data = static_cast<const uint8_t*>(loaded != nullptr ? LockResource(loaded) : nullptr);
  if (data == nullptr) return {};
  return std::vector<uint8_t>(data, data + size);
}

Win32MainWindowHost::Win32MainWindowHost() = default;

// The subclass carries a bare pointer to this host, so it must go before the host does. A window
// already destroyed has nothing left to detach.
Win32MainWindowHost::~Win32MainWindowHost() {
  if (FFramedWindow != nullptr && IsWindow(FFramedWindow)) {
    RemoveWindowSubclass(FFramedWindow, FrameProc, kFrameSubclassId);
  }
}

// Attaches the frame procedure when the main form shows a handle not seen before, which also
// covers a window created anew: the old handle is released first if it still exists. Other forms
// just get their handle. The type check here is what makes the cast to TMainForm in the frame
// procedure valid.
HWND Win32MainWindowHost::Window(Form& window) {
  window.HandleNeeded();
  HWND handle = Win32ControlView::HandleOf(window);
  if (handle != nullptr && handle != FFramedWindow && dynamic_cast<TMainForm*>(&window) != nullptr) {
    if (FFramedWindow != nullptr && IsWindow(FFramedWindow)) {
      RemoveWindowSubclass(FFramedWindow, FrameProc, kFrameSubclassId);
    }
    FFramed = &window;
    FFramedWindow = handle;
    SetWindowSubclass(handle, FrameProc, kFrameSubclassId, reinterpret_cast<DWORD_PTR>(this));
  }
  return handle;
}

LRESULT CALLBACK Win32MainWindowHost::FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                DWORD_PTR data) {
  return GuardedProc(
      u"main window frame procedure", [&] { return FrameProcUnguarded(window, message, wParam, lParam, data); },
      [&] { return DefSubclassProc(window, message, wParam, lParam); });
}

LRESULT Win32MainWindowHost::FrameProcUnguarded(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                DWORD_PTR data) {
  auto* self = reinterpret_cast<Win32MainWindowHost*>(data);
  switch (message) {
    case WM_NCHITTEST: {
      // The default answer comes first, so that parts the system already knows keep their meaning
      // and only the client area is reinterpreted. HTCAPTION makes Windows move the window as if
      // by a title bar.
      const LRESULT answer = DefSubclassProc(window, message, wParam, lParam);
      if (answer != HTCLIENT) return answer;
      // Borderless, the frame's bands size the window; elsewhere it moves by any uncovered part.
      const auto* form = static_cast<TMainForm*>(self->FFramed);
      // The halves are signed: on a monitor left of the primary one, x may be -10, which arrives
      // as 65526 and would miss every band if left unsigned.
      const Point at{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
      const THitArea area = form->WMNCHitTest(at);
      return area != haNone ? HitCode(area) : HTCAPTION;
    }
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      const SizeConstraints& limits = self->FFramed->Constraints();
      // A limit of 0 means none and leaves the system's own minimum in place.
      if (limits.MinWidth > 0) info->ptMinTrackSize.x = limits.MinWidth;
      if (limits.MinHeight > 0) info->ptMinTrackSize.y = limits.MinHeight;
      // Maximised, a borderless window fills its monitor's work area, not the whole monitor.
      const MONITORINFO monitor = MonitorOf(window);
      // The position is relative to the monitor, not the desktop: a monitor starting at x 1920
      // with its work area also at 1920 gives 0, and a 40 pixel bar along its top gives y 40.
      info->ptMaxPosition.x = monitor.rcWork.left - monitor.rcMonitor.left;
      info->ptMaxPosition.y = monitor.rcWork.top - monitor.rcMonitor.top;
      info->ptMaxSize.x = monitor.rcWork.right - monitor.rcWork.left;
      info->ptMaxSize.y = monitor.rcWork.bottom - monitor.rcWork.top;
      return 0;
    }
    case WM_DISPLAYCHANGE:
    case WM_SETTINGCHANGE:
    case WM_DPICHANGED:
      // The memo is keyed by windows and their bounds, which may stay the same while the screen
      // around them changes.
      self->FScreenMemo.Forget();
      break;
    case WM_SHOWWINDOW:
      if (wParam != FALSE && self->FPendingMaximize) {
        // The flag is cleared first so that one request maximises once. The command is posted, not
        // sent, so it runs after the present showing has been handled.
        self->FPendingMaximize = false;
        PostMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
      }
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

TScreenInfo Win32MainWindowHost::Screen(Form& window) {
  HWND handle = Window(window);
  HWND app = FApplicationForm != nullptr ? Win32ControlView::HandleOf(*FApplicationForm) : nullptr;
  const TScreenAskedFor askedFor{reinterpret_cast<uintptr_t>(app), BoundsOf(app), reinterpret_cast<uintptr_t>(handle),
                                 BoundsOf(handle)};
  // Measures are kept only while the frame procedure is attached to a living window, because it is
  // what drops them on a change. Without it each call measures afresh. Window() above comes first,
  // as it may attach the procedure.
  const bool hearsOfChanges = FFramedWindow != nullptr && IsWindow(FFramedWindow);
  TScreenInfo screen;
  if (const TScreenInfo* kept = hearsOfChanges ? FScreenMemo.Find(askedFor) : nullptr) {
    screen = *kept;
  } else {
    screen = ScreenNow(app, handle);
    if (hearsOfChanges) FScreenMemo.Keep(askedFor, screen);
  }
  // Set on both paths after the memo, so a kept screen never brings back an old density; 144
  // pixels per inch give 1.5.
  screen.DpiScale = static_cast<float>(window.PixelsPerInch()) / 96.0f;
  return screen;
}

TScreenInfo Win32MainWindowHost::ScreenNow(HWND app, HWND handle) {
  TScreenInfo screen;
  screen.Desktop = Size{GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  screen.WorkArea = ToRect(work);
  screen.Primary = Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // Unlike MonitorOf, this takes no nearest monitor: with no application window, or one outside
  // every monitor, MainFormMonitor keeps its default.
  if (app != nullptr) {
    if (HMONITOR monitor = MonitorFromWindow(app, MONITOR_DEFAULTTONULL); monitor != nullptr) {
      MONITORINFO info{};
      info.cbSize = sizeof(info);
      if (GetMonitorInfoW(monitor, &info)) {
        screen.MainFormMonitor = Size{info.rcMonitor.right - info.rcMonitor.left, info.rcMonitor.bottom - info.rcMonitor.top};
      }
    }
  }
  screen.WindowWorkArea = handle != nullptr ? ToRect(MonitorOf(handle).rcWork) : screen.WorkArea;
  return screen;
}

bool Win32MainWindowHost::IsMaximized(Form& window) {
  HWND handle = Win32ControlView::HandleOf(window);
  return handle != nullptr ? IsZoomed(handle) != FALSE : FPendingMaximize;
}

void Win32MainWindowHost::Maximize(Form& window) {
  HWND handle = Window(window);
  if (handle == nullptr) return;
  // SW_MAXIMIZE would also show a hidden window, so the request is noted and carried out on
  // WM_SHOWWINDOW.
  if (!IsWindowVisible(handle)) {
    FPendingMaximize = true;
    return;
  }
  ShowWindow(handle, SW_MAXIMIZE);
}

void Win32MainWindowHost::Restore(Form& window) {
  // Withdraws a maximise still waiting, which would otherwise take effect at the next showing.
  FPendingMaximize = false;
  if (HWND handle = Win32ControlView::HandleOf(window); handle != nullptr) ShowWindow(handle, SW_RESTORE);
}

void Win32MainWindowHost::Minimize(Form& window) {
  if (HWND handle = Win32ControlView::HandleOf(window); handle != nullptr) ShowWindow(handle, SW_MINIMIZE);
}

void Win32MainWindowHost::FrameChanged(Form& window, bool standardFrame) {
  if (HWND handle = Win32ControlView::HandleOf(window); handle != nullptr && standardFrame) {
    SetWindowCornerStyle(handle, 2);
  }
}

void Win32MainWindowHost::Redraw(Form& window) {
  if (HWND handle = Win32ControlView::HandleOf(window); handle != nullptr) {
    RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}

void Win32MainWindowHost::BeginMove(Form& window, Control& source, MouseButton button) {
  // The press went to the window of the nearest windowed control.
  Control* pressed = &source;
  while (!pressed->IsWindowed() && pressed->Parent() != nullptr) pressed = pressed->Parent();
  FDrag.Begin(Win32ControlView::HandleOf(window), Win32ControlView::HandleOf(*pressed), button);
}

std::optional<Point> Win32MainWindowHost::CursorPos() {
  POINT at{};
  if (!GetCursorPos(&at)) return std::nullopt;
  return Point{at.x, at.y};
}

void Win32MainWindowHost::SetCursorPos(Point at) { ::SetCursorPos(at.X, at.Y); }

// The desktop itself: the shell's desktop window (or, without a shell, the
// system's), or the worker window that carries the desktop's icons.
bool Win32MainWindowHost::IsDesktopAt(Point at) {
  HWND under = WindowFromPoint(POINT{at.X, at.Y});
  if (under == nullptr) return false;
  // The point may hit a child, such as the icon list, so the comparison is made with its top-level
  // window.
  HWND root = GetAncestor(under, GA_ROOT);
  if (root == nullptr) root = under;
  if (root == GetDesktopWindow() || (GetShellWindow() != nullptr && root == GetShellWindow())) return true;
  wchar_t className[32] = {};
  return GetClassNameW(root, className, 32) > 0 && lstrcmpW(className, L"WorkerW") == 0 &&
         FindWindowExW(root, nullptr, L"SHELLDLL_DefView", nullptr) != nullptr;
}

void Win32MainWindowHost::ClickLeftButton() {
  INPUT input{};
  // No move flag or coordinates are given, so the click lands where the cursor already stands;
  // call SetCursorPos first to choose the place.
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  SendInput(1, &input, sizeof(INPUT));
  Sleep(1);
  input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &input, sizeof(INPUT));
}

void Win32MainWindowHost::Terminate() {
  // Repeated calls post a single quit message. It goes to the calling thread's queue, so this must
  // run on the thread of the message loop.
  if (FTerminated) return;
  FTerminated = true;
  PostQuitMessage(0);
}

void Win32MainWindowHost::ProcessMessages() {
  if (platform::MessagePump* pump = platform::CurrentMessagePump(); pump != nullptr) pump->ProcessMessages();
}

void Win32MainWindowHost::OpenWebsite() {
  ShellExecuteW(nullptr, L"open", kWebsite, nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32MainWindowHost::ShowMessage(TextView text) {
  const Text message(text);
  // Owned by the window the user works in, which takes the keyboard back when
  // the box closes; without an owner the system hands it to another window.
  HWND owner = GetActiveWindow();
  if (owner == nullptr) owner = FFramedWindow;
  MessageBoxW(owner, platform::Wide(message).c_str(), L"Sweepnova", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
}

Text Win32MainWindowHost::DateSeparator() {
  wchar_t separator[8] = {};
  // The length counts the closing null: "." answers 2 and yields one character. 0 is a failure and
  // 1 an empty separator; both fall back to a slash.
  const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, separator, 8);
  if (length <= 1) return u"/";
  return platform::FromWide(separator, static_cast<size_t>(length - 1));
}

// The mode belongs to the whole process and is replaced, not added to, so the answer must be kept
// and handed to RestoreErrorMode.
uint32_t Win32MainWindowHost::SetCriticalErrorMode() { return SetErrorMode(SEM_FAILCRITICALERRORS); }

void Win32MainWindowHost::RestoreErrorMode(uint32_t mode) { SetErrorMode(mode); }

}  // namespace ui::win32
