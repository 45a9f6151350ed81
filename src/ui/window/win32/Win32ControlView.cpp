/*
 * Ties a control to a real window. A view either makes a window of its own class, served by
 * WindowProc, or subclasses a platform control, served by NativeProc; both find the view from the
 * window handle and meet in OnMessage, which passes input to FRouter and painting to the control.
 * The other way round, the methods called on a change copy the control's state to the window, and
 * FSyncing keeps a move made there from being reported back. A handler may destroy the view: the
 * router's calls answer whether it is still alive, and after a false no member may be touched.
 */
#include "ui/window/win32/Win32ControlView.h"

#include <commctrl.h>
#include <windowsx.h>

#include "ui/window/core/Form.h"
#include "ui/window/win32/Win32CallbackGuard.h"
#include "ui/window/win32/Win32Canvas.h"

namespace ui::win32 {

namespace {

// The message ends here whether or not its window survived its handlers.
void IgnoreLife(bool alive) { static_cast<void>(alive); }

constexpr wchar_t kClassName[] = L"SweepnovaWindow";
// Carries the view's pointer on both kinds of window. GWLP_USERDATA serves only our own class.
constexpr wchar_t kViewProperty[] = L"SweepnovaView";
constexpr UINT_PTR kNativeSubclass = 1;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// A form placed inside another control is a page, not a top-level window, and answers null here.
Form* AsTopLevelForm(Control& control) {
  auto* form = dynamic_cast<Form*>(&control);
  return form != nullptr && form->Parent() == nullptr ? form : nullptr;
}

ShiftState Shift(WPARAM keys) {
  ShiftState shift = 0;
  if (keys & MK_SHIFT) shift |= ssShift;
  if (keys & MK_CONTROL) shift |= ssCtrl;
  if (keys & MK_LBUTTON) shift |= ssLeft;
  if (keys & MK_RBUTTON) shift |= ssRight;
  if (keys & MK_MBUTTON) shift |= ssMiddle;
  // Mouse messages do not carry Alt, so it is asked for separately; a negative state means that
  // the key is down.
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

ui::MouseButton ButtonOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return ui::MouseButton::Left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return ui::MouseButton::Right;
    default: return ui::MouseButton::Middle;
  }
}

// nullptr: the window class's own.
LPCWSTR CursorShape(TCursor cursor) {
  switch (cursor) {
    case crArrow: return IDC_ARROW;
    case crHandPoint: return IDC_HAND;
    case crDefault: break;
  }
  return nullptr;
}

}  // namespace

// GetKeyState tells the keys as of the message being handled, not of this moment, so it fits the
// key that is being processed.
ShiftState KeyShiftState() {
  ShiftState shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

void RegisterWindowClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // Without this style the system sends a second plain press instead of a double-click message.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = Win32ControlView::WindowProc;
  wc.hInstance = Instance();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);  // a second registration fails harmlessly
}

// The hidden parent for child windows that have none yet, since a WS_CHILD window cannot be made
// without a parent. It is created once, on first use, and the window class must be registered by
// then. It passes no view, so its messages get the default answers.
HWND ParkingWindow() {
  static HWND parking = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                        Instance(), nullptr);
  return parking;
}

Win32ControlView::Win32ControlView(Control& control) : FControl(control), FRouter(control) {
  RegisterWindowClass();
  const Rect b = control.BoundsRect();
  // The last argument brings this view to WM_NCCREATE, which sets FHandle before the call returns,
  // so later creation messages already find the view.
  FHandle = CreateWindowExW(ExStyle(), kClassName, Wide(control.Caption()), Style(), b.Left, b.Top, b.Width(),
                            b.Height(), ParentHandle(), nullptr, Instance(), this);
  // Brings in the alpha of a layered form and tells the form its client size; other controls are
  // left alone.
  if (FHandle != nullptr) FormStyleChanged();
}

Win32ControlView::Win32ControlView(Control& control, const NativeWindowClass& native)
    : FControl(control), FRouter(control), FNative(true), FNativeStyle(native.Style), FNativeExStyle(native.ExStyle) {
  const Rect b = control.BoundsRect();
  FHandle = CreateWindowExW(ExStyle(), native.ClassName, Wide(control.Caption()), Style(), b.Left, b.Top, b.Width(),
                            b.Height(), ParentHandle(), nullptr, Instance(), nullptr);
  if (FHandle == nullptr) return;
  // The property comes before the subclass, so that NativeProc finds the view from its first
  // message.
  SetPropW(FHandle, kViewProperty, this);
  SetWindowSubclass(FHandle, &Win32ControlView::NativeProc, kNativeSubclass, 0);
  // A platform control starts out with the system's font, not the control's.
  SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(control.GetFont())), FALSE);
}

// The links to the view are cut before the window is destroyed, so messages sent during
// destruction get the default answers instead of reaching a half-ended view. The window may also
// be gone already, destroyed along with its parent.
Win32ControlView::~Win32ControlView() {
  if (FHandle == nullptr) return;
  if (FNative) RemoveWindowSubclass(FHandle, &Win32ControlView::NativeProc, kNativeSubclass);
  RemovePropW(FHandle, kViewProperty);
  if (!FNative) SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
  if (IsWindow(FHandle)) DestroyWindow(FHandle);
}

// Null for windows without a view, such as the inner windows of platform controls.
Control* Win32ControlView::ControlOf(HWND window) {
  auto* view = static_cast<Win32ControlView*>(GetPropW(window, kViewProperty));
  return view != nullptr ? &view->FControl : nullptr;
}

// Null when the control has no view or a view of another kind.
HWND Win32ControlView::HandleOf(const Control& control) {
  auto* view = dynamic_cast<Win32ControlView*>(control.View());
  return view != nullptr ? view->FHandle : nullptr;
}

// Only a top-level form goes without a parent window. Other controls are parked while they have no
// parent, or while that parent has no window.
HWND Win32ControlView::ParentHandle() const {
  Control* parent = FControl.Parent();
  if (parent == nullptr) return AsTopLevelForm(FControl) != nullptr ? nullptr : ParkingWindow();
  HWND handle = HandleOf(*parent);
  return handle != nullptr ? handle : ParkingWindow();
}

// Rebuilds the style from the control's present state, with FNativeStyle added. A form with a
// parent counts as a child like other controls, whatever its border style says.
DWORD Win32ControlView::Style() const {
  DWORD style = WS_CLIPCHILDREN | FNativeStyle;
  if (FControl.Visible()) style |= WS_VISIBLE;
  if (!FControl.Enabled()) style |= WS_DISABLED;
  if (Form* form = AsTopLevelForm(FControl)) {
    switch (form->BorderStyle()) {
      case FormBorderStyle::None: return style | WS_POPUP;
      case FormBorderStyle::Sizeable: return style | WS_OVERLAPPEDWINDOW;
      case FormBorderStyle::Dialog: return style | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    }
  }
  return style | WS_CHILD | WS_CLIPSIBLINGS;
}

// WS_EX_APPWINDOW gives a top-level form its place on the taskbar.
DWORD Win32ControlView::ExStyle() const {
  Form* form = AsTopLevelForm(FControl);
  if (form == nullptr) return FNativeExStyle;
  return WS_EX_APPWINDOW | (form->AlphaBlend() ? WS_EX_LAYERED : 0);
}

void Win32ControlView::BoundsChanged() {
  const Rect b = FControl.BoundsRect();
  // SetWindowPos sends WM_WINDOWPOSCHANGED before it returns; the flag keeps OnMessage from
  // reporting the control's own bounds back to it.
  FSyncing = true;
  SetWindowPos(FHandle, nullptr, b.Left, b.Top, b.Width(), b.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  FSyncing = false;
  if (Form* form = AsTopLevelForm(FControl)) {
    RECT client{};
    GetClientRect(FHandle, &client);
    // The client rect starts at 0, 0, so right and bottom are its width and height.
    form->SetClientSizeFromView(client.right, client.bottom);
  }
}

void Win32ControlView::VisibleChanged() {
  const bool topLevel = AsTopLevelForm(FControl) != nullptr;
  // SW_SHOW activates a top-level form; SW_SHOWNA shows a child without taking the activation.
  ShowWindow(FHandle, !FControl.Visible() ? SW_HIDE : (topLevel ? SW_SHOW : SW_SHOWNA));
}

void Win32ControlView::EnabledChanged() { EnableWindow(FHandle, FControl.Enabled() ? TRUE : FALSE); }

void Win32ControlView::TextChanged() { SetWindowTextW(FHandle, Wide(FControl.Caption())); }

void Win32ControlView::ParentChanged() {
  // A form moves between being a top-level window and a page inside a panel.
  SetWindowLongPtrW(FHandle, GWL_STYLE, static_cast<LONG_PTR>(Style()));
  SetWindowLongPtrW(FHandle, GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyle()));
  // SetParent does not switch WS_CHILD or WS_POPUP by itself, so the new styles are written before
  // it.
  SetParent(FHandle, ParentHandle());
  FSyncing = true;
  const Rect b = FControl.BoundsRect();
  // The frame is recomputed through SWP_FRAMECHANGED; without it the old borders would stay in
  // effect.
  SetWindowPos(FHandle, nullptr, b.Left, b.Top, b.Width(), b.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  FSyncing = false;
  // Just moved to the parking window, so it is hidden whatever its control's Visible says.
  if (FControl.Parent() == nullptr && AsTopLevelForm(FControl) == nullptr) ShowWindow(FHandle, SW_HIDE);
}

// Raises each sibling to the top in list order, so the last one ends up highest: for A, B, C the
// result is C over B over A.
void Win32ControlView::ZOrderChanged() {
  Control* parent = FControl.Parent();
  if (parent == nullptr) return;
  for (int32_t i = 0; i < parent->ControlCount(); ++i) {
    HWND sibling = HandleOf(*parent->Controls(i));
    if (sibling != nullptr) SetWindowPos(sibling, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// No erasing is asked for, as our own windows repaint their whole area anyway. A null rect means
// all of it.
void Win32ControlView::Invalidate(const Rect* rect) {
  if (rect == nullptr) {
    InvalidateRect(FHandle, nullptr, FALSE);
    return;
  }
  const RECT r{rect->Left, rect->Top, rect->Right, rect->Bottom};
  InvalidateRect(FHandle, &r, FALSE);
}

// Paints at once if something is invalid, instead of waiting for the message queue.
void Win32ControlView::Update() { UpdateWindow(FHandle); }

void Win32ControlView::SetFocus() { ::SetFocus(FHandle); }

// True for the view's own window only; focus in an inner window of a platform control does not
// count.
bool Win32ControlView::Focused() const { return GetFocus() == FHandle; }

void Win32ControlView::FontChanged() {
  // Our own windows need no message, because the canvas takes the font with each text call.
  if (FNative) SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(FControl.GetFont())), TRUE);
}

// Changes just the bits in mask: with FNativeStyle 5, style 2 and mask 3 the result is 4 | 2 = 6.
// FNativeStyle remembers it for the next time Style is written out whole.
void Win32ControlView::SetNativeStyle(DWORD style, DWORD mask) {
  const DWORD updated = (FNativeStyle & ~mask) | (style & mask);
  if (updated == FNativeStyle) return;
  FNativeStyle = updated;
  const LONG_PTR current = GetWindowLongPtrW(FHandle, GWL_STYLE);
  // Starts from the window's present style, so bits outside the mask that the platform control set
  // itself survive.
  SetWindowLongPtrW(FHandle, GWL_STYLE, static_cast<LONG_PTR>((static_cast<DWORD>(current) & ~mask) | (style & mask)));
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  InvalidateRect(FHandle, nullptr, TRUE);
}

void Win32ControlView::FormStyleChanged() {
  Form* form = AsTopLevelForm(FControl);
  if (form == nullptr) return;
  const LONG_PTR style = GetWindowLongPtrW(FHandle, GWL_STYLE);
  // Keeps a shown window marked as shown while the rest of its style is replaced.
  SetWindowLongPtrW(FHandle, GWL_STYLE, static_cast<LONG_PTR>(Style()) | (style & WS_VISIBLE));
  SetWindowLongPtrW(FHandle, GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyle()));
  // The alpha can only be set once WS_EX_LAYERED is in place.
  if (form->AlphaBlend()) SetLayeredWindowAttributes(FHandle, 0, form->AlphaBlendValue(), LWA_ALPHA);
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // A new frame changes the client area even though the outer size stays, so the form is told
  // again.
  RECT client{};
  GetClientRect(FHandle, &client);
  form->SetClientSizeFromView(client.right, client.bottom);
}

int32_t Win32ControlView::PixelsPerInch() {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // Present from Windows 10 1607 on; older systems answer the screen's density.
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow != nullptr) {
    // Zero means that the window is not valid; the screen's density then serves.
    if (const UINT dpi = getDpiForWindow(FHandle); dpi > 0) return static_cast<int32_t>(dpi);
  }
  return ScreenPixelsPerInch();
}

void Win32ControlView::PaintTo(HDC dc) {
  RECT client{};
  GetClientRect(FHandle, &client);
  // A minimised window, for one, has no client area to paint.
  if (client.right <= 0 || client.bottom <= 0) return;
  Win32Canvas canvas(client.right, client.bottom);
  if (!canvas.Valid()) return;
  // Caught here rather than in the procedure's guard, so that the copy below and the caller's
  // EndPaint still run.
  try {
    FControl.PaintWindow(canvas);
  } catch (...) {
    // A failing paint leaves what it drew; the next paint tries again.
  }
  BitBlt(dc, 0, 0, client.right, client.bottom, canvas.DC(), 0, 0, SRCCOPY);
}

void Win32ControlView::ReportBounds() {
  RECT r{};
  GetWindowRect(FHandle, &r);
  // GetParent also answers the owner of a popup, hence the check for WS_CHILD. A child's bounds
  // count from its parent's client area: at screen (130, 90) in a parent whose client area starts
  // at (100, 50) it is at (30, 40).
  if (HWND parent = GetParent(FHandle); parent != nullptr && (GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_CHILD)) {
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  }
  FControl.UpdateBoundsFromView(r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (Form* form = AsTopLevelForm(FControl)) {
    RECT client{};
    GetClientRect(FHandle, &client);
    form->SetClientSizeFromView(client.right, client.bottom);
  }
}

bool Win32ControlView::OnMouseButton(UINT message, WPARAM wParam, LPARAM lParam) {
  // The coordinates are signed: with the mouse captured and 5 pixels left of the window, x must
  // come out as -5, not 65531.
  const Point at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const bool doublePress = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
  const bool down = doublePress || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  // A platform control captures the mouse itself.
  if (down) {
    // Capturing brings the matching release here even when it happens outside the window.
    if (!FNative) SetCapture(FHandle);
    return FRouter.MouseDown(ButtonOf(message), Shift(wParam), at, doublePress);
  }
  // Released before the router is called, since the view may be gone afterwards.
  if (!FNative && GetCapture() == FHandle) ReleaseCapture();
  return FRouter.MouseUp(ButtonOf(message), Shift(wParam), at);
}

bool Win32ControlView::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  // The system sends WM_MOUSELEAVE once for each request, so it is asked for again on the first
  // move after a leave.
  if (!FTrackingLeave) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, FHandle, 0};
    FTrackingLeave = TrackMouseEvent(&track) != FALSE;
  }
  return FRouter.MouseMove(Shift(wParam), Point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

bool Win32ControlView::OnSetCursor(WPARAM wParam, LPARAM lParam) {
  // Asked on behalf of a child window, or over the frame: the system's answer stands.
  if (reinterpret_cast<HWND>(wParam) != FHandle || LOWORD(lParam) != HTCLIENT) return false;
  // WM_SETCURSOR carries no position, so the cursor is asked for its own.
  POINT at{};
  if (!GetCursorPos(&at) || !ScreenToClient(FHandle, &at)) return false;
  const LPCWSTR shape = CursorShape(FRouter.CursorAt(Point{at.x, at.y}));
  // The control asks for no special shape, and the window class's cursor applies.
  if (shape == nullptr) return false;
  ::SetCursor(LoadCursorW(nullptr, shape));
  return true;
}

LRESULT CALLBACK Win32ControlView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return GuardedProc(
      u"window procedure", [&] { return WindowProcUnguarded(window, message, wParam, lParam); },
      [&] { return DefWindowProcW(window, message, wParam, lParam); });
}

LRESULT Win32ControlView::WindowProcUnguarded(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The first point at which the view is known. Earlier messages, such as WM_GETMINMAXINFO, find
  // no view and get the default answers, as do all those of the parking window.
  if (message == WM_NCCREATE) {
    auto* view = static_cast<Win32ControlView*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    if (view != nullptr) {
      view->FHandle = window;
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
      SetPropW(window, kViewProperty, view);
    }
  }
  auto* view = reinterpret_cast<Win32ControlView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (view == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return view->OnMessage(message, wParam, lParam);
}

LRESULT CALLBACK Win32ControlView::NativeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR) {
  return GuardedProc(
      u"subclass procedure", [&] { return NativeProcUnguarded(window, message, wParam, lParam); },
      [&] { return DefSubclassProc(window, message, wParam, lParam); });
}

LRESULT Win32ControlView::NativeProcUnguarded(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A window destroyed with its parent's, before its view, takes its subclass along.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, &Win32ControlView::NativeProc, kNativeSubclass);
  // The destructor removes the property, so a late message gets the platform control's own
  // handling.
  auto* view = static_cast<Win32ControlView*>(GetPropW(window, kViewProperty));
  if (view == nullptr) return DefSubclassProc(window, message, wParam, lParam);
  return view->OnMessage(message, wParam, lParam);
}

LRESULT Win32ControlView::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (FNative) return DefSubclassProc(FHandle, message, wParam, lParam);
  return DefWindowProcW(FHandle, message, wParam, lParam);
}

// Platform controls send their notices to the parent window; this hands them back to the view of
// the child they came from. False leaves the message to the default handling.
bool Win32ControlView::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  HWND child = reinterpret_cast<HWND>(lParam);
  // WM_NOTIFY carries a pointer to a header that names the sender; for WM_COMMAND, scrolling and
  // colours lParam is the child's handle itself.
  if (message == WM_NOTIFY) child = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
  if (message == WM_DRAWITEM) {
    // Menus draw their own items (their handle is no window).
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    child = item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
  }
  // Takes direct children only; a deeper window reports to its own parent.
  if (child == nullptr || child == FHandle || GetParent(child) != FHandle) return false;
  auto* view = static_cast<Win32ControlView*>(GetPropW(child, kViewProperty));
  return view != nullptr && view->OnParentNotify(message, wParam, lParam, result);
}

bool Win32ControlView::DispatchWheel(WPARAM wParam, LPARAM lParam, bool& handled) {
  // Unlike the other mouse messages, the wheel comes in screen coordinates. The router gets the
  // point for this window and a function that converts it for other controls it asks.
  const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  POINT client = screen;
  ScreenToClient(FHandle, &client);
  // A platform control's own window is asked only for itself.
  return FRouter.MouseWheel(Shift(GET_KEYSTATE_WPARAM(wParam)), GET_WHEEL_DELTA_WPARAM(wParam),
                            Point{client.x, client.y}, !FNative,
                            [screen](Control& control) {
                              POINT at = screen;
                              if (HWND window = HandleOf(control); window != nullptr) ScreenToClient(window, &at);
                              return Point{at.x, at.y};
                            },
                            handled);
}

// True ends the message here, because the view is gone or a handler took the key; false lets the
// platform control act on it as well.
bool Win32ControlView::OnNativeInput(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      return !OnMouseMove(wParam, lParam);
    case WM_MOUSELEAVE:
      FTrackingLeave = false;
      return !FRouter.MouseLeave();
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // Double presses and the middle button are not listed, so they go straight to the platform
      // control.
      return !OnMouseButton(message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      uint16_t key = static_cast<uint16_t>(wParam);
      // A handler swallows a key by setting it to 0. The test for life comes first.
      return !FRouter.KeyDown(key, KeyShiftState()) || key == 0;
    }
    case WM_SETFOCUS:
      if (Form* form = FControl.ParentForm(); form != nullptr) form->SetActiveControl(&FControl);
      break;
    default:
      break;
  }
  return false;
}

// Works in three stages: messages common to both kinds of window, then the platform control's,
// which end in its own procedure, then those of our own windows.
LRESULT Win32ControlView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_DRAWITEM:
      // Zero means that no control sent it: a menu command, or the window's own scroll bar.
      if (lParam != 0) {
        if (LRESULT result = 0; ReflectToChild(message, wParam, lParam, result)) return result;
      }
      break;
    case WM_MOUSEWHEEL: {
      // A platform control that nobody else wants it scrolls itself; the
      // rest end here, as their parents had their turn.
      bool handled = false;
      // The order matters: DispatchWheel answers false when the view is gone, and then FNative
      // must not be read.
      if (!DispatchWheel(wParam, lParam, handled) || handled || !FNative) return 0;
      break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      uint16_t key = static_cast<uint16_t>(wParam);
      // Nothing more is done when the view is gone or the key was set to 0.
      if (!FRouter.KeyUp(key, KeyShiftState()) || key == 0) return 0;
      break;
    }
    case WM_SETCURSOR:
      if (OnSetCursor(wParam, lParam)) return TRUE;
      break;
    default:
      break;
  }
  if (FNative) {
    if (OnNativeInput(message, wParam, lParam)) return 0;
    return DefaultProc(message, wParam, lParam);
  }
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // every control paints its whole area through an off-screen bitmap
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint marks the area as painted; without it the system would send WM_PAINT again and
      // again.
      HDC dc = BeginPaint(FHandle, &ps);
      PaintTo(dc);
      EndPaint(FHandle, &ps);
      return 0;
    }
    // Paints into a DC that the sender provides, so there is no BeginPaint here.
    case WM_PRINTCLIENT:
      PaintTo(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_WINDOWPOSCHANGED:
      // Both flags together mean that neither place nor size changed, as when only the order or
      // visibility did.
      if (!FSyncing && (reinterpret_cast<WINDOWPOS*>(lParam)->flags & (SWP_NOMOVE | SWP_NOSIZE)) !=
                           (SWP_NOMOVE | SWP_NOSIZE)) {
        ReportBounds();
      }
      break;
    case WM_MOUSEMOVE:
      IgnoreLife(OnMouseMove(wParam, lParam));
      return 0;
    case WM_MOUSELEAVE:
      FTrackingLeave = false;
      IgnoreLife(FRouter.MouseLeave());
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
      IgnoreLife(OnMouseButton(message, wParam, lParam));
      return 0;
    case WM_RBUTTONUP:
      // The system turns it into WM_CONTEXTMENU.
      if (!OnMouseButton(message, wParam, lParam)) return 0;
      break;
    case WM_CONTEXTMENU: {
      // Read as signed values, since the keyboard's request comes as -1, -1.
      const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (screen.x == -1 && screen.y == -1) {
        // From the keyboard: at the control's top-left corner.
        POINT corner{0, 0};
        ClientToScreen(FHandle, &corner);
        IgnoreLife(FRouter.ContextMenu(nullptr, Point{corner.x, corner.y}));
      } else {
        POINT client = screen;
        ScreenToClient(FHandle, &client);
        const Point at{client.x, client.y};
        IgnoreLife(FRouter.ContextMenu(&at, Point{screen.x, screen.y}));
      }
      // Ends here because the default procedure would pass the request on to the parent window.
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      // The form's preview ran in the message pump already.
      uint16_t key = static_cast<uint16_t>(wParam);
      if (!FRouter.KeyDown(key, KeyShiftState()) || key == 0) return 0;
      // Keys left over go to the default procedure, which turns Alt+F4 into a close request, for
      // example.
      break;
    }
    case WM_SETFOCUS:
      // A form that gets the focus itself must not become its own active control.
      if (Form* form = FControl.ParentForm(); form != nullptr && form != &FControl) form->SetActiveControl(&FControl);
      FControl.Invalidate();  // its focus mark
      break;
    case WM_KILLFOCUS:
      FControl.Invalidate();
      break;
    case WM_DPICHANGED:
      if (Form* form = AsTopLevelForm(FControl)) {
        const RECT* r = reinterpret_cast<const RECT*>(lParam);
        // The high word is the new density, such as 144 at 150 percent, and lParam points to the
        // window rect the system suggests for it.
        form->DpiChanged(HIWORD(wParam), Rect{r->left, r->top, r->right, r->bottom});
        return 0;
      }
      break;
    case WM_CLOSE:
      if (Form* form = AsTopLevelForm(FControl)) {
        // The form decides what closing means; returning 0 keeps the default procedure from
        // destroying the window.
        form->Close();
        return 0;
      }
      break;
    default:
      break;
  }
  // Reads FHandle, so each case that breaks to this line must have made sure that the view is
  // still alive.
  return DefWindowProcW(FHandle, message, wParam, lParam);
}

}  // namespace ui::win32
