/*
 * Keeps a platform edit window and its control in step. Construction derives the window styles
 * from the control, then pushes the read-only state, border and hint. Typing arrives as a change
 * notification that hands the window's text to the control; text changes coming the other way are
 * compared with the window first, which ends the loop. What differs between a memo and a
 * single-line box is decided by casts on the shared base.
 */
#include "ui/window/win32/Win32EditView.h"

#include <commctrl.h>

#include "ui/window/paint/Style.h"
#include "ui/window/win32/Win32WindowTheme.h"

namespace ui::win32 {

namespace {

DWORD EditStyle(const CustomEdit& edit) {
  DWORD style = WS_TABSTOP | (edit.ReadOnly() ? ES_READONLY : 0);
  const auto* memo = dynamic_cast<const Memo*>(&edit);
  if (memo == nullptr) return style | ES_AUTOHSCROLL;
  style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
  // A multi-line edit wraps its lines exactly when this style is absent, so word wrap means
  // leaving it out.
  if (!memo->WordWrap()) style |= ES_AUTOHSCROLL;
  if (!memo->HideSelection()) style |= ES_NOHIDESEL;
  const ScrollStyle bars = memo->ScrollBars();
  if (bars == ScrollStyle::Vertical || bars == ScrollStyle::Both) style |= WS_VSCROLL;
  if (bars == ScrollStyle::Horizontal || bars == ScrollStyle::Both) style |= WS_HSCROLL;
  return style;
}

DWORD EditExStyle(const CustomEdit& edit) { return edit.BorderStyle() == EditBorder::Single ? WS_EX_CLIENTEDGE : 0; }

}  // namespace

Win32EditView::Win32EditView(CustomEdit& edit)
    : Win32ControlView(edit, NativeWindowClass{L"EDIT", EditStyle(edit), EditExStyle(edit)}), FEdit(edit) {
  // No limit beyond the platform's own: the default 32K would cut long lists.
  SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
  ContentChanged();
  FollowStyle(true);
}

void Win32EditView::StyleChanged() { FollowStyle(false); }

void Win32EditView::FollowStyle(bool created) {
  if (dynamic_cast<Memo*>(&FEdit) != nullptr) FollowStyleTheme(Handle(), ActiveStyle().ScrollBarTheme, created);
}

Text Win32EditView::WindowText() const {
  const int length = GetWindowTextLengthW(Handle());
  // One unit more than the length, because the system also writes a terminator: 5 characters need
  // a buffer of 6, cut back to the 5 reported as copied.
  Text text(static_cast<size_t>(std::max(length, 0)) + 1, u'\0');
  const int copied = GetWindowTextW(Handle(), reinterpret_cast<wchar_t*>(text.data()), length + 1);
  text.resize(static_cast<size_t>(std::max(copied, 0)));
  return text;
}

void Win32EditView::TextChanged() {
  if (auto* memo = dynamic_cast<Memo*>(&FEdit); memo != nullptr && memo->Updating()) return;
  // The user's own typing comes back here; the window has it already.
  if (WindowText() == FEdit.GetText()) return;
  Win32ControlView::TextChanged();
}

void Win32EditView::ContentChanged() {
  // A living edit window takes this change only through the message, not through a style write.
  SendMessageW(Handle(), EM_SETREADONLY, FEdit.ReadOnly() ? TRUE : FALSE, 0);
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE));
  // Replaces the border bit alone and keeps whatever other extended styles the window has.
  const DWORD wanted = (exStyle & ~static_cast<DWORD>(WS_EX_CLIENTEDGE)) | EditExStyle(FEdit);
  if (wanted != exStyle) {
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, static_cast<LONG_PTR>(wanted));
    // The system caches the frame, so a new border shows only after SWP_FRAMECHANGED has it
    // recalculated.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  // Cue banners exist for single-line edits only.
  if (auto* edit = dynamic_cast<Edit*>(&FEdit)) {
    SendMessageW(Handle(), EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(Wide(edit->TextHint())));
  }
  InvalidateRect(Handle(), nullptr, TRUE);
}

void Win32EditView::GetSelection(int32_t& start, int32_t& length) {
  DWORD from = 0, to = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  start = static_cast<int32_t>(from);
  // The end is the position after the last selected character: 3 to 7 gives length 4.
  length = static_cast<int32_t>(to - from);
}

void Win32EditView::SetSelection(int32_t start, int32_t length) {
  SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + length));
}

int32_t Win32EditView::FirstVisibleLine() {
  return static_cast<int32_t>(SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
}

void Win32EditView::ScrollLines(int32_t lines) { SendMessageW(Handle(), EM_LINESCROLL, 0, lines); }

void Win32EditView::ScrollPages(int32_t pages) {
  const WPARAM code = pages < 0 ? SB_PAGEUP : SB_PAGEDOWN;
  // One message for each page: -2 sends two page-ups, 0 sends nothing.
  for (int32_t i = 0; i < (pages < 0 ? -pages : pages); ++i) SendMessageW(Handle(), WM_VSCROLL, code, 0);
}

bool Win32EditView::OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      // Other commands from the edit are taken as well, without any effect.
      if (HIWORD(wParam) == EN_CHANGE) FEdit.TextEditedInView(WindowText());
      result = 0;
      return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:  // read-only and disabled edits ask this one
      result = FColors.Answer(reinterpret_cast<HDC>(wParam), FEdit);
      return true;
    default:
      return false;
  }
}

}  // namespace ui::win32
