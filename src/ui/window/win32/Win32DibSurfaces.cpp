#include "ui/window/win32/Win32DibSurfaces.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ui::win32 {

namespace {

// Enough for the children of one window and the rows of one list.
constexpr size_t kKeptSurfaces = 16;
constexpr size_t kKeptBytes = size_t{32} << 20;

size_t BytesOf(const DibSurface& s) {
  return static_cast<size_t>(s.Width) * static_cast<size_t>(s.Height) * 4;
}

void DestroySurface(const DibSurface& s) {
  if (s.OldBitmap != nullptr) SelectObject(s.DC, s.OldBitmap);
  if (s.Bitmap != nullptr) DeleteObject(s.Bitmap);
  if (s.DC != nullptr) DeleteDC(s.DC);
}

// The state saved right after creation; a window painting through
// WM_PRINTCLIENT may leave clips, origins or objects behind.
constexpr int kNewState = 1;

void RestoreNewState(HDC dc) {
  RestoreDC(dc, kNewState);
  SaveDC(dc);
}

DibSurface CreateSurface(int32_t width, int32_t height) {
  DibSurface s;
  s.Width = width;
  s.Height = height;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  s.DC = CreateCompatibleDC(nullptr);
  s.Bitmap = CreateDIBSection(s.DC, &info, DIB_RGB_COLORS, &s.Bits, nullptr, 0);
  if (s.Bitmap != nullptr) s.OldBitmap = SelectObject(s.DC, s.Bitmap);
  SetBkMode(s.DC, TRANSPARENT);
  SaveDC(s.DC);
  return s;
}

// Free surfaces, oldest first. User-interface thread only.
class SurfacePool {
 public:
  bool Take(int32_t width, int32_t height, DibSurface& out) {
    const auto it = std::find_if(FFree.rbegin(), FFree.rend(),
                                 [&](const DibSurface& s) { return s.Width == width && s.Height == height; });
    if (it == FFree.rend()) return false;
    out = *it;
    FBytes -= BytesOf(out);
    FFree.erase(std::next(it).base());
    return true;
  }

  void Put(const DibSurface& surface) {
    FFree.push_back(surface);
    FBytes += BytesOf(surface);
    while (FFree.size() > kKeptSurfaces || FBytes > kKeptBytes) {
      FBytes -= BytesOf(FFree.front());
      DestroySurface(FFree.front());
      FFree.erase(FFree.begin());
    }
  }

 private:
  std::vector<DibSurface> FFree;
  size_t FBytes = 0;
};

// Never destroyed: canvases held by statics may be released after exit starts.
SurfacePool& Pool() {
  static auto* pool = new SurfacePool;
  return *pool;
}

}  // namespace

DibSurface AcquireDibSurface(int32_t width, int32_t height) {
  DibSurface s;
  if (!Pool().Take(width, height, s)) return CreateSurface(width, height);
  GdiFlush();  // the last user's batched drawing must land before the wipe
  std::memset(s.Bits, 0, BytesOf(s));
  RestoreNewState(s.DC);
  return s;
}

void ReleaseDibSurface(const DibSurface& surface) {
  if (surface.Bitmap == nullptr) {
    DestroySurface(surface);
    return;
  }
  Pool().Put(surface);
}

}  // namespace ui::win32
