/*
 * Runs the thread's message loop and, while an Application object lives, stands behind the
 * toolkit's global hooks for pumping, views, timers, text metrics, system colours, fonts and
 * hints. The constructor builds each service before it installs it and keeps most of what it
 * replaced; the destructor withdraws them in reverse. Run hands its messages to Dispatch, and
 * PreDispatch shows key messages to the controls' previews. Timers tick through a hidden
 * message-only window, and a change of style or letters reaches the controls by a walk over the
 * thread's windows.
 */
#include "ui/window/win32/Win32Application.h"

#include <map>

#include "ui/window/input/InputRouter.h"
#include "ui/window/menus/PopupMenu.h"
#include "ui/window/paint/Style.h"
#include "ui/window/text/FaceChoice.h"
#include "ui/window/win32/Win32CallbackGuard.h"
#include "ui/window/win32/Win32Canvas.h"
#include "ui/window/win32/Win32ControlView.h"
#include "ui/window/win32/Win32HintWindow.h"
#include "ui/window/win32/Win32WidgetViews.h"

namespace ui::win32 {

namespace {

// Text extents of the screen's fonts.
class ScreenTextMetrics : public TextMetrics {
 public:
  // One pixel is enough: the canvas only lends its DC for measuring.
  ScreenTextMetrics() : FCanvas(1, 1) {}
  Size TextExtent(const Font& font, TextView text) override { return FCanvas.TextExtent(font, text); }
  int32_t AverageCharWidth(const Font& font) override {
    // GetTextMetricsW describes the font selected at the time. The old one goes back because the
    // DC is shared by the other measuring calls.
    HGDIOBJ old = SelectObject(FCanvas.DC(), FontHandle(font));
    TEXTMETRICW tm{};
    GetTextMetricsW(FCanvas.DC(), &tm);
    SelectObject(FCanvas.DC(), old);
    return tm.tmAveCharWidth;
  }
  Size TextBlockExtent(const Font& font, TextView text, int32_t width, bool wordWrap) override {
    // Empty text still takes up a line: a space gives the height, and the width stays 0.
    if (text.empty()) return Size{0, TextExtent(font, u" ").Height};
    Rect r{0, 0, width, 0};
    // With dtCalcRect nothing is drawn and r comes back as the box the text needs. The given width
    // limits the lines when wordWrap is set.
    FCanvas.RenderText(text, r, dtCalcRect | dtNoPrefix | dtExpandTabs | (wordWrap ? uint32_t{dtWordBreak} : 0u), font);
    return Size{r.Width(), r.Height()};
  }

 private:
  Win32Canvas FCanvas;
};

TColor SystemColor(uint32_t index) { return GetSysColor(static_cast<int>(index)); }

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP || message == WM_SYSKEYUP;
}

// Tells the control of a view's own window what changed; a platform
// control's inner windows answer for it too, so only its own window speaks.
BOOL CALLBACK TellViewWindow(HWND window, LPARAM tell) {
  Control* control = Win32ControlView::ControlOf(window);
  if (control != nullptr && control->View() != nullptr && Win32ControlView::HandleOf(*control) == window) {
    reinterpret_cast<void (*)(Control&)>(tell)(*control);
  }
  // TRUE keeps the enumeration going, past foreign windows too.
  return TRUE;
}

// EnumChildWindows goes down through every level by itself, so TellViewWindow needs no recursion.
BOOL CALLBACK TellTopLevelWindow(HWND window, LPARAM tell) {
  TellViewWindow(window, tell);
  EnumChildWindows(window, TellViewWindow, tell);
  return TRUE;
}

// Every windowed control of this thread, parked ones included.
void TellViews(void (*tell)(Control&)) {
  // The parking window is a top-level window of this thread, so the walk reaches the views kept
  // under it.
  EnumThreadWindows(GetCurrentThreadId(), TellTopLevelWindow, reinterpret_cast<LPARAM>(tell));
}

// TellViewWindow has checked that the control has a view, so the lambda may use it directly.
void RestyleViews() {
  TellViews([](Control& control) { control.View()->StyleChanged(); });
}

// The language's letters may need other faces: every control tree, from its
// root, measures and draws with them.
void RefontViews() {
  TellViews([](Control& control) {
    if (control.Parent() == nullptr) control.FacesChanged();
  });
}

}  // namespace

// Timers on the message queue of a message-only window, so that they fire in
// every pump, nested ones included. User-interface thread only.
class Application::Timers : public TimerService {
 public:
  Timers() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SweepnovaTimers";
    RegisterClassExW(&wc);
    FWindow = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    // Set only after creation: messages sent while the window is being made find no object and get
    // the default answer.
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Timers() override {
    for (const auto& [id, timer] : FTimers) KillTimer(FWindow, id);
    DestroyWindow(FWindow);
  }
  void Start(Timer& timer) override {
    // Ids count up and are not reused by a restart. A timer started as 1, stopped and started
    // again runs as 2, so a late tick for 1 finds nothing. Stop a running timer before starting it
    // again, since FIds keeps just its latest id.
    const UINT_PTR id = ++FLastId;
    FIds[&timer] = id;
    FTimers[id] = &timer;
    SetTimer(FWindow, id, timer.Interval(), nullptr);
  }
  // Stopping a timer that is not running does nothing.
  void Stop(Timer& timer) override {
    auto it = FIds.find(&timer);
    if (it == FIds.end()) return;
    KillTimer(FWindow, it->second);
    FTimers.erase(it->second);
    FIds.erase(it);
  }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardedProc(
        u"timer window procedure", [&] { return WindowProcUnguarded(window, message, wParam, lParam); },
        [&] { return DefWindowProcW(window, message, wParam, lParam); });
  }
  static LRESULT WindowProcUnguarded(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Timers*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_TIMER && self != nullptr) {
      // A stopped timer may still have a tick queued; it is not ours any more.
      if (auto it = self->FTimers.find(wParam); it != self->FTimers.end()) it->second->Fire();
      // Fire may stop its own timer and so erase the map entry; nothing reads the entry after the
      // call.
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HWND FWindow = nullptr;
  UINT_PTR FLastId = 0;
  // The two maps mirror each other: ticks look up the timer by id, Stop looks up the id by timer.
  // Neither owns the timers.
  std::map<UINT_PTR, Timer*> FTimers;
  std::map<Timer*, UINT_PTR> FIds;
};

Application::Application() {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  FGdiplusToken = token;
  RegisterWindowClass();
  FTimers = std::make_unique<Timers>();
  // From here on each setter whose result is kept answers the earlier installation, for the
  // destructor to put back.
  FPreviousPump = platform::SetMessagePump(this);
  FPreviousFactory = SetViewFactory(this);
  FPreviousTimers = SetTimerService(FTimers.get());
  FPreviousMetrics = SetTextMetrics(std::make_unique<ScreenTextMetrics>());
  SetSystemColorResolver(SystemColor);
  FPreviousStyleListener = SetStyleListener(RestyleViews);
  FPreviousLettersListener = SetInterfaceLettersListener(RefontViews);
  FPreviousFonts = SetFontCatalogue(&ScreenFonts());
  FServices = std::make_unique<Win32Services>();
  FHints = std::make_unique<Win32HintWindow>();
  HintController::Instance().SetWindow(FHints.get());
}

// Bare pointers are withdrawn before the objects behind them go, and GDI+ shuts down last.
Application::~Application() {
  HintController::Instance().SetWindow(nullptr);
  FHints.reset();
  FServices.reset();
  SetFontCatalogue(FPreviousFonts);
  SetInterfaceLettersListener(FPreviousLettersListener);
  SetStyleListener(FPreviousStyleListener);
  SetSystemColorResolver(nullptr);
  SetTextMetrics(std::move(FPreviousMetrics));
  SetTimerService(FPreviousTimers);
  SetViewFactory(FPreviousFactory);
  platform::SetMessagePump(FPreviousPump);
  FTimers.reset();
  Gdiplus::GdiplusShutdown(FGdiplusToken);
}

std::unique_ptr<ControlView> Application::CreateView(Control& control) {
  // A null from CreateWidgetView means that no platform widget fits; the control then gets a
  // window it paints itself.
  if (std::unique_ptr<ControlView> view = CreateWidgetView(control)) return view;
  return std::make_unique<Win32ControlView>(control);
}

// True lets the message go on to its window, as for anything that is no key or belongs to no
// control.
bool Application::PreDispatch(const MSG& msg) {
  if (!IsKeyMessage(msg.message)) return true;
  Control* control = nullptr;
  // The focus may sit in an inner window of a platform control, which has no view of its own, so
  // the search climbs the parents.
  for (HWND w = msg.hwnd; w != nullptr && control == nullptr; w = GetParent(w)) control = Win32ControlView::ControlOf(w);
  if (control == nullptr) return true;
  uint16_t key = static_cast<uint16_t>(msg.wParam);
  if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) return PreviewKeyUp(*control, key, KeyShiftState());
  return PreviewKeyDown(*control, key, KeyShiftState());
}

void Application::RepaintMainForm() {
  // The handle is fetched anew before each repaint, and is null when the form is unset or has no
  // window.
  SetMainWindow(FMainForm != nullptr ? Win32ControlView::HandleOf(*FMainForm) : nullptr);
  platform::Win32MessagePump::RepaintMainForm();
}

int Application::Run() {
  if (FMainForm != nullptr) {
    // The form's own handler still runs first; the wrapper then posts the quit message that ends
    // the loop below.
    NotifyEvent previous = FMainForm->OnHide;
    FMainForm->OnHide = [previous](Control& sender) {
      if (previous) previous(sender);
      PostQuitMessage(0);
    };
    FMainForm->Show();
  }
  // GetMessageW answers 0 for the quit message and -1 for an error; the loop ends on both.
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) Dispatch(msg);
  return static_cast<int>(msg.wParam);
}

}  // namespace ui::win32
