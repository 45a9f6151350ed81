/*
 * Keeps a native track bar and its control in step: ContentChanged, first run by the constructor,
 * pushes values down, and the scroll message that reaches the parent carries moves back up.
 */
#include "ui/window/win32/Win32TrackBarView.h"

#include <commctrl.h>

namespace ui::win32 {

namespace {

const NativeWindowClass& TrackBarClass() {
  static const NativeWindowClass native = [] {
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_BAR_CLASSES};
    InitCommonControlsEx(&init);
    return NativeWindowClass{TRACKBAR_CLASSW, WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS, 0};
  }();
  return native;
}

}  // namespace

Win32TrackBarView::Win32TrackBarView(TrackBar& bar) : Win32ControlView(bar, TrackBarClass()), FBar(bar) {
  ContentChanged();
}

void Win32TrackBarView::ContentChanged() {
  // The range goes before the position, which the control clamps: 50 sent while the maximum is
  // still 10 would become 10. The redraw waits for the last message.
  SendMessageW(Handle(), TBM_SETRANGEMIN, FALSE, FBar.Min());
  SendMessageW(Handle(), TBM_SETRANGEMAX, FALSE, FBar.Max());
  SendMessageW(Handle(), TBM_SETPAGESIZE, 0, FBar.PageSize());
  SendMessageW(Handle(), TBM_SETPOS, TRUE, FBar.Position());
}

bool Win32TrackBarView::OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_HSCROLL:
      // Asked of the control, because wParam holds a position for thumb moves only.
      FBar.PositionMovedInView(static_cast<int32_t>(SendMessageW(Handle(), TBM_GETPOS, 0, 0)));
      result = 0;
      return true;
    case WM_CTLCOLORSTATIC:
      result = FColors.Answer(reinterpret_cast<HDC>(wParam), FBar);
      return true;
    default:
      return false;
  }
}

}  // namespace ui::win32
