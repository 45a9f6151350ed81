#pragma once
// Moves a top-level window while a mouse button pressed on one of its parts
// is held, through the window that took the press: it keeps the mouse
// captured, its moves place the window, and the release ends the drag. The
// release that ends a drag is kept from that window, so that the pressed
// control neither clicks nor opens its context menu; a press that did not
// move lets it through. Keeps state; user-interface thread only.
#include <windows.h>

#include "ui/mainwindow/TitleBarDrag.h"

namespace ui::win32 {

class Win32WindowDrag {
 public:
  Win32WindowDrag() = default;
  Win32WindowDrag(const Win32WindowDrag&) = delete;
  Win32WindowDrag& operator=(const Win32WindowDrag&) = delete;
  ~Win32WindowDrag();

  // `button` was pressed in `source` (a child of `window`, or the window).
  void Begin(HWND window, HWND source, MouseButton button);

 private:
  static LRESULT CALLBACK SourceProc(HWND source, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR data);
  // Whether `message` ends with this, kept from the source.
  bool Handle(UINT message, WPARAM wParam);
  // Ends following the source, and its capture.
  void Stop();
  void Detach();

  TTitleBarDrag FDrag;
  HWND FWindow = nullptr;
  HWND FSource = nullptr;
};

}  // namespace ui::win32
