#include "ui/window/win32/Win32ListViews.h"

#include "ui/window/paint/Style.h"
#include "ui/window/win32/Win32WindowTheme.h"

namespace ui::win32 {

Win32ListView::Win32ListView(CustomListControl& list, const NativeWindowClass& native, const ListMessages& messages)
    : Win32ControlView(list, native), FList(list), FMessages(messages) {
  ContentChanged();
  FollowStyle(true);
}

void Win32ListView::StyleChanged() { FollowStyle(false); }

void Win32ListView::FollowStyle(bool created) {
  const StyleColors& style = ActiveStyle();
  if (dynamic_cast<ComboBox*>(&FList) == nullptr) {
    FollowStyleTheme(Handle(), style.ScrollBarTheme, created);
    return;
  }
  FollowStyleTheme(Handle(), style.ComboBoxTheme, created);
  // The drop-down's list is a window of its own, with the scroll bar.
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (GetComboBoxInfo(Handle(), &info) && info.hwndList != nullptr) {
    FollowStyleTheme(info.hwndList, style.ScrollBarTheme, created);
  }
}

void Win32ListView::ContentChanged() {
  SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
  SendMessageW(Handle(), FMessages.Reset, 0, 0);
  for (const Text& item : FList.Items()) SendMessageW(Handle(), FMessages.Add, 0, reinterpret_cast<LPARAM>(Wide(item)));
  SendMessageW(Handle(), FMessages.SetSelection, static_cast<WPARAM>(FList.ItemIndex()), 0);
  SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(Handle(), nullptr, TRUE);
}

bool Win32ListView::OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == FMessages.SelectionChange) {
        FList.ItemPickedInView(static_cast<int32_t>(SendMessageW(Handle(), FMessages.GetSelection, 0, 0)));
      }
      result = 0;
      return true;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      result = FColors.Answer(reinterpret_cast<HDC>(wParam), FList);
      return true;
    default:
      return false;
  }
}

LRESULT Win32ListView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A drop-down's list is a pop-up window of its own: it asks the drop-down.
  if (message == WM_CTLCOLORLISTBOX) return FColors.Answer(reinterpret_cast<HDC>(wParam), FList);
  return Win32ControlView::OnMessage(message, wParam, lParam);
}

std::unique_ptr<ControlView> CreateListBoxView(ListBox& list) {
  return std::make_unique<Win32ListView>(
      list, NativeWindowClass{L"LISTBOX", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE},
      ListMessages{LB_RESETCONTENT, LB_ADDSTRING, LB_SETCURSEL, LB_GETCURSEL, LBN_SELCHANGE});
}

std::unique_ptr<ControlView> CreateComboBoxView(ComboBox& combo) {
  return std::make_unique<Win32ListView>(
      combo, NativeWindowClass{L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
      ListMessages{CB_RESETCONTENT, CB_ADDSTRING, CB_SETCURSEL, CB_GETCURSEL, CBN_SELCHANGE});
}

}  // namespace ui::win32
