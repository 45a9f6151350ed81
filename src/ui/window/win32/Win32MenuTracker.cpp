#include "ui/window/win32/Win32MenuTracker.h"

#include <algorithm>

#include "ui/window/MenuLayout.h"
#include "ui/window/MenuPainter.h"
#include "ui/window/PopupMenu.h"
#include "ui/window/Style.h"
#include "ui/window/win32/Win32Canvas.h"

namespace ui::win32 {

namespace {
constexpr wchar_t kOwnerClass[] = L"SweepnovaMenuOwner";

bool ForegroundIsOurs() {
  HWND foreground = GetForegroundWindow();
  return foreground != nullptr && GetWindowThreadProcessId(foreground, nullptr) == GetCurrentThreadId();
}
}  // namespace

Win32MenuTracker::Win32MenuTracker() {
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
  SetWindowLongPtrW(FOwner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32MenuTracker::~Win32MenuTracker() {
  if (FOwner != nullptr) DestroyWindow(FOwner);
}

MenuItem* Win32MenuTracker::Track(PopupMenu&, const std::vector<MenuItem*>& items, Point screen) {
  if (FOwner == nullptr || !FItems.empty()) return nullptr;  // no menu inside a menu
  FItems = items;
  FSizes = MeasureMenuItems(items, MenuFont(), CurrentTextMetrics());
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
  const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, screen.X, screen.Y, FOwner, nullptr));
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
                ActiveStyle());
  BitBlt(draw.hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, canvas.DC(), 0, 0, SRCCOPY);
}

LRESULT CALLBACK Win32MenuTracker::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
