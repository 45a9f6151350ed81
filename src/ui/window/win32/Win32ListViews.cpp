/*
 * Mirrors a list control into a native list box or drop-down and reports the user's picks back to
 * it. One class serves both: the two factory functions at the end supply the window class, styles
 * and message numbers, and a dynamic_cast tells the kinds apart where they differ. A content
 * change refills the native list from the control, which stays the source of the rows and the
 * selection. The list box is owner-drawn, so its row height is measured here and WM_DRAWITEM leads
 * to DrawRow.
 */
#include "ui/window/win32/Win32ListViews.h"

#include <algorithm>

#include "ui/window/paint/Style.h"
#include "ui/window/win32/Win32WindowTheme.h"

namespace ui::win32 {

Win32ListView::Win32ListView(CustomListControl& list, const NativeWindowClass& native, const ListMessages& messages)
    : Win32ControlView(list, native), FList(list), FMessages(messages) {
  // Needs FList and FMessages, so it runs in the body, once the members are set.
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

// Refills from scratch, with redrawing off so that the half-filled list does not flicker. Neither
// factory asks for a sorting style, so a native row index is also the control's item index.
void Win32ListView::ContentChanged() {
  SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
  SendMessageW(Handle(), FMessages.Reset, 0, 0);
  for (const Text& item : FList.Items()) SendMessageW(Handle(), FMessages.Add, 0, reinterpret_cast<LPARAM>(Wide(item)));
  // Sends no selection notification, so this does not come back as a user's pick; an index of -1
  // clears the selection.
  SendMessageW(Handle(), FMessages.SetSelection, static_cast<WPARAM>(FList.ItemIndex()), 0);
  FitRowHeight();
  SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
  // Turning redrawing on again paints nothing by itself.
  InvalidateRect(Handle(), nullptr, TRUE);
}

void Win32ListView::FontChanged() {
  Win32ControlView::FontChanged();
  FitRowHeight();
  InvalidateRect(Handle(), nullptr, TRUE);
}

namespace {

// The list's font in the face of one row.
Font RowFont(const ListBox& list, int32_t index) {
  Font font = list.GetFont();
  font.Name = list.ItemFace(index);
  return font;
}

}  // namespace

// LBS_OWNERDRAWFIXED knows one height for all rows, so the fonts of all rows are measured and the
// tallest wins. A drop-down returns at once.
void Win32ListView::FitRowHeight() {
  const auto* list = dynamic_cast<const ListBox*>(&FList);
  if (list == nullptr) return;
  HDC dc = GetDC(Handle());
  int32_t height = 0;
  for (int32_t i = -1; i < list->Count(); ++i) {
    // Row -1 is the list's own face, for a list without rows.
    Font font = list->GetFont();
    if (i >= 0) font = RowFont(*list, i);
    HGDIOBJ old = SelectObject(dc, i >= 0 ? FontHandleInFace(font) : FontHandle(font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The font handles are shared and kept for the run, so they are deselected but not deleted.
    SelectObject(dc, old);
    height = std::max<int32_t>(height, metrics.tmHeight + metrics.tmExternalLeading);
  }
  ReleaseDC(Handle(), dc);
  // Two pixels are added and the sum is held to 255, the platform's limit: 17 gives 19, 260 gives
  // 255.
  SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, MAKELPARAM(std::min(height + 2, 255), 0));
}

void Win32ListView::DrawRow(const DRAWITEMSTRUCT& row) {
  const auto& list = static_cast<const ListBox&>(FList);
  const bool selected = (row.itemState & ODS_SELECTED) != 0;
  const COLORREF ground = selected ? GetSysColor(COLOR_HIGHLIGHT) : ColorToRGB(list.Color());
  HBRUSH brush = CreateSolidBrush(ground);
  FillRect(row.hDC, &row.rcItem, brush);
  DeleteObject(brush);
  const auto index = static_cast<int32_t>(row.itemID);
  // An empty list with the focus is drawn with an itemID of -1; it gets its ground and focus
  // frame, but no text.
  if (index >= 0 && index < list.Count()) {
    HGDIOBJ old = SelectObject(row.hDC, FontHandleInFace(RowFont(list, index)));
    SetTextColor(row.hDC, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ColorToRGB(list.GetFont().Color));
    SetBkMode(row.hDC, TRANSPARENT);
    RECT text = row.rcItem;
    text.left += 2;
    const Text& item = list.Item(index);
    DrawTextW(row.hDC, Wide(item), static_cast<int>(item.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(row.hDC, old);
  }
  if ((row.itemState & ODS_FOCUS) != 0) DrawFocusRect(row.hDC, &row.rcItem);
}

bool Win32ListView::OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      // The high word holds the notification code; other codes are answered without action.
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
    case WM_DRAWITEM:
      DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      result = TRUE;
      return true;
    default:
      return false;
  }
}

LRESULT Win32ListView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A drop-down's list is a pop-up window of its own: it asks the drop-down.
  if (message == WM_CTLCOLORLISTBOX) return FColors.Answer(reinterpret_cast<HDC>(wParam), FList);
  // A list that draws its rows erases its ground only when asked to; a
  // print of its client area does not ask.
  if (message == WM_PRINTCLIENT && dynamic_cast<ListBox*>(&FList) != nullptr) {
    // Both messages carry the device context in wParam, so it is passed on as it is.
    Win32ControlView::OnMessage(WM_ERASEBKGND, wParam, 0);
  }
  return Win32ControlView::OnMessage(message, wParam, lParam);
}

// LBS_HASSTRINGS makes the owner-drawn list keep the texts; without it LB_ADDSTRING would store
// just the pointer.
std::unique_ptr<ControlView> CreateListBoxView(ListBox& list) {
  return std::make_unique<Win32ListView>(
      list,
      NativeWindowClass{L"LISTBOX",
                        WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                        WS_EX_CLIENTEDGE},
      ListMessages{LB_RESETCONTENT, LB_ADDSTRING, LB_SETCURSEL, LB_GETCURSEL, LBN_SELCHANGE});
}

// Without an owner-draw style the platform draws these rows itself.
std::unique_ptr<ControlView> CreateComboBoxView(ComboBox& combo) {
  return std::make_unique<Win32ListView>(
      combo, NativeWindowClass{L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
      ListMessages{CB_RESETCONTENT, CB_ADDSTRING, CB_SETCURSEL, CB_GETCURSEL, CBN_SELCHANGE});
}

}  // namespace ui::win32
