#pragma once
// Off-screen 32-bit top-down DIB sections, each selected into its own memory
// DC. A released surface is kept for the next request of the same size, so
// the many short-lived canvases of one paint skip mapping fresh pages.
#include <cstdint>

#include <windows.h>

namespace ui::win32 {

struct DibSurface {
  HDC DC = nullptr;
  HBITMAP Bitmap = nullptr;
  HGDIOBJ OldBitmap = nullptr;
  void* Bits = nullptr;
  int32_t Width = 0;
  int32_t Height = 0;
};

// Zero-filled and in a new DC's state, whether reused or new; Bitmap is null
// when the system refused one. User-interface thread only.
DibSurface AcquireDibSurface(int32_t width, int32_t height);
// Hands a surface back; a full pool frees its oldest one.
void ReleaseDibSurface(const DibSurface& surface);

}  // namespace ui::win32
