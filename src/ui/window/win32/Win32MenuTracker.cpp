#include "ui/window/win32/Win32MenuTracker.h"

#include <algorithm>

#include <commctrl.h>

#include "ui/window/core/Form.h"
#include "ui/window/menus/MenuLayout.h"
#include "ui/window/menus/MenuPainter.h"
#include "ui/window/menus/PopupMenu.h"
#include "ui/window/paint/Style.h"
#include "ui/window/win32/Win32CallbackGuard.h"
#include "ui/window/win32/Win32Canvas.h"

namespace ui::win32 {

namespace {
constexpr wchar_t kOwnerClass[] = L"SweepnovaMenuOwner";

constexpr UINT_PTR kMenuFrameSubclass = 0x5357;  // any number of our own

// The band of a menu window (in window coordinates) that the system keeps
// for its frame: its non-client band, or, where the system draws the frame
// inside the client area (it leaves no non-client band), the client area's
// outer edge.
struct MenuFrameBand {
  Rect Outer;
  Rect Inner;
  int32_t Thickness = 0;
};

MenuFrameBand FrameBandOf(HWND menu) {
  RECT window{}, client{};
  GetWindowRect(menu, &window);
  GetClientRect(menu, &client);
  MapWindowPoints(menu, nullptr, reinterpret_cast<POINT*>(&client), 2);
  MenuFrameBand band;
  band.Outer = Rect{0, 0, window.right - window.left, window.bottom - window.top};
  band.Inner = Rect{client.left - window.left, client.top - window.top, client.right - window.left,
                    client.bottom - window.top};
  band.Thickness = std::max({band.Inner.Left, band.Inner.Top, band.Outer.Right - band.Inner.Right,
                             band.Outer.Bottom - band.Inner.Bottom});
  if (band.Thickness <= 0) {
    band.Thickness = GetSystemMetrics(SM_CXEDGE);
    band.Inner = Rect{band.Thickness, band.Thickness, band.Outer.Right - band.Thickness,
                      band.Outer.Bottom - band.Thickness};
  }
  return band;
}

bool HasNonClientFrame(HWND menu) {
  RECT window{}, client{};
  GetWindowRect(menu, &window);
  GetClientRect(menu, &client);
  return window.right - window.left > client.right || window.bottom - window.top > client.bottom;
}

// Paints the frame band in the active style into `dc`, whose origin is the
// window's top left corner.
void PaintMenuFrameTo(HWND menu, HDC dc) {
  const MenuFrameBand band = FrameBandOf(menu);
  Win32Canvas canvas(band.Outer.Width(), band.Outer.Height());
  if (!canvas.Valid()) return;
  PaintMenuFrame(canvas, band.Outer, band.Thickness, ActiveStyle());
  const int saved = SaveDC(dc);
  ExcludeClipRect(dc, band.Inner.Left, band.Inner.Top, band.Inner.Right, band.Inner.Bottom);
  BitBlt(dc, 0, 0, band.Outer.Width(), band.Outer.Height(), canvas.DC(), 0, 0, SRCCOPY);
  RestoreDC(dc, saved);
}

void PaintMenuFrameOnScreen(HWND menu) {
  HDC dc = GetWindowDC(menu);
  if (dc == nullptr) return;
  PaintMenuFrameTo(menu, dc);
  ReleaseDC(menu, dc);
}

// The system's menu window, sub-classed so that its frame follows the style
// too: the system paints the frame afterwards in its own colours otherwise.
LRESULT MenuFrameProcUnguarded(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id);

LRESULT CALLBACK MenuFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  return GuardedProc(
      u"menu frame procedure", [&] { return MenuFrameProcUnguarded(window, message, wParam, lParam, id); },
      [&] { return DefSubclassProc(window, message, wParam, lParam); });
}

LRESULT MenuFrameProcUnguarded(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id) {
  switch (message) {
    case WM_NCPAINT:
      if (!HasNonClientFrame(window)) break;
      PaintMenuFrameOnScreen(window);
      return 0;
    case WM_PAINT: {
      const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
      if (!HasNonClientFrame(window)) PaintMenuFrameOnScreen(window);
      return result;
    }
    case WM_PRINT: {
      const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
      const bool frameInClient = !HasNonClientFrame(window);
      if ((lParam & (frameInClient ? PRF_CLIENT : PRF_NONCLIENT)) != 0) {
        PaintMenuFrameTo(window, reinterpret_cast<HDC>(wParam));
      }
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, MenuFrameProc, id);
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// Sees the system create the menu's window while a menu is tracked.
LRESULT MenuWindowHookUnguarded(int code, WPARAM wParam, LPARAM lParam);

LRESULT CALLBACK MenuWindowHook(int code, WPARAM wParam, LPARAM lParam) {
  return GuardedProc(
      u"menu hook", [&] { return MenuWindowHookUnguarded(code, wParam, lParam); },
      [&] { return CallNextHookEx(nullptr, code, wParam, lParam); });
}

LRESULT MenuWindowHookUnguarded(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && call != nullptr && call->message == WM_CREATE) {
    wchar_t className[16] = {};
    GetClassNameW(call->hwnd, className, 16);
    if (lstrcmpW(className, L"#32768") == 0) SetWindowSubclass(call->hwnd, MenuFrameProc, kMenuFrameSubclass, 0);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The density of the window the menu belongs to, else of the screen.
int32_t MenuPixelsPerInch(PopupMenu& menu) {
  if (Control* holder = menu.PopupComponent()) {
    if (Form* form = holder->ParentForm(); form != nullptr && form->HandleAllocated()) return form->PixelsPerInch();
  }
  return ScreenPixelsPerInch();
}

bool ForegroundIsOurs() {
  HWND foreground = GetForegroundWindow();
  return foreground != nullptr && GetWindowThreadProcessId(foreground, nullptr) == GetCurrentThreadId();
}
}  // namespace

Win32MenuTracker::Win32MenuTracker() = default;

Win32MenuTracker::~Win32MenuTracker() {
  if (FOwner != nullptr) DestroyWindow(FOwner);
}

// Made at the first menu: a window made with the program would hold its start back.
HWND Win32MenuTracker::Owner() {
  if (FOwner != nullptr) return FOwner;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kOwnerClass;
  RegisterClassExW(&wc);  // a second registration fails harmlessly
  // A hidden pop-up rather than a message-only window: menus need an owner
  // that can take the foreground.
  FOwner = CreateWindowExW(WS_EX_TOOLWINDOW, kOwnerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           wc.hInstance, nullptr);
  if (FOwner != nullptr) SetWindowLongPtrW(FOwner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return FOwner;
}

MenuItem* Win32MenuTracker::Track(PopupMenu& popup, const std::vector<MenuItem*>& items, Point screen) {
  if (!FItems.empty() || Owner() == nullptr) return nullptr;  // no menu inside a menu
  FItems = items;
  FGeometry = MenuGeometry::ForDpi(MenuPixelsPerInch(popup));
  FSizes = MeasureMenuItems(items, MenuFont(), CurrentTextMetrics(), FGeometry);
  HMENU menu = CreatePopupMenu();
  for (size_t i = 0; i < items.size(); ++i) {
    UINT flags = MF_OWNERDRAW;
    if (items[i]->IsLine()) flags |= MF_SEPARATOR;
    else if (!items[i]->Enabled()) flags |= MF_GRAYED;
    AppendMenuW(menu, flags, i + 1, reinterpret_cast<LPCWSTR>(i));
  }
  // The margins the system keeps around owner-drawn items take the style's face.
  HBRUSH face = CreateSolidBrush(ColorToRGB(ActiveStyle().Face));
  MENUINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = MIM_BACKGROUND;
  info.hbrBack = face;
  SetMenuInfo(menu, &info);
  if (!ForegroundIsOurs()) SetForegroundWindow(FOwner);
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, MenuWindowHook, nullptr, GetCurrentThreadId());
  const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, screen.X, screen.Y, FOwner, nullptr));
  if (hook != nullptr) UnhookWindowsHookEx(hook);
  // Lets the menu's window close properly when the owner took the foreground.
  PostMessageW(FOwner, WM_NULL, 0, 0);
  DestroyMenu(menu);
  DeleteObject(face);
  MenuItem* result = chosen >= 1 && chosen <= FItems.size() ? FItems[chosen - 1] : nullptr;
  FItems.clear();
  FSizes.clear();
  return result;
}

void Win32MenuTracker::Measure(MEASUREITEMSTRUCT& measure) const {
  const size_t index = measure.itemData;
  if (index >= FSizes.size()) return;
  // The system adds the width of a check mark to an owner-drawn item.
  const int32_t checkWidth = GetSystemMetrics(SM_CXMENUCHECK) - 1;
  measure.itemWidth = static_cast<UINT>(std::max(0, FSizes[index].Width - checkWidth));
  measure.itemHeight = static_cast<UINT>(FSizes[index].Height);
}

void Win32MenuTracker::Draw(const DRAWITEMSTRUCT& draw) const {
  const size_t index = draw.itemData;
  if (index >= FItems.size()) return;
  const RECT& r = draw.rcItem;
  Win32Canvas canvas(r.right - r.left, r.bottom - r.top);
  if (!canvas.Valid()) return;
  const bool selected = (draw.itemState & ODS_SELECTED) != 0;
  PaintMenuItem(canvas, *FItems[index], Rect{0, 0, r.right - r.left, r.bottom - r.top}, selected, MenuFont(),
                ActiveStyle(), FGeometry);
  BitBlt(draw.hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, canvas.DC(), 0, 0, SRCCOPY);
}

LRESULT CALLBACK Win32MenuTracker::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return GuardedProc(
      u"menu window procedure", [&] { return WindowProcUnguarded(window, message, wParam, lParam); },
      [&] { return DefWindowProcW(window, message, wParam, lParam); });
}

LRESULT Win32MenuTracker::WindowProcUnguarded(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32MenuTracker*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr && message == WM_MEASUREITEM) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (measure->CtlType == ODT_MENU) {
      self->Measure(*measure);
      return TRUE;
    }
  }
  if (self != nullptr && message == WM_DRAWITEM) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (draw->CtlType == ODT_MENU) {
      self->Draw(*draw);
      return TRUE;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace ui::win32
