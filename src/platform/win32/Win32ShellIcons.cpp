#include "platform/win32/Win32ShellIcons.h"

#include <windows.h>
#include <commctrl.h>
#include <commoncontrols.h>
#include <shellapi.h>

#include "platform/win32/ScopedHandles.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

// IID_IImageList: the headers declare it, no import library defines it.
constexpr GUID kImageListInterface = {0x46eb5926, 0x582e, 0x4017, {0x9f, 0xdf, 0xe8, 0x99, 0x8d, 0xaa, 0x09, 0x50}};

using ScopedIcon = ScopedOwner<HICON, DestroyIcon, scoped_detail::Null<HICON>>;
using ScopedBitmap = ScopedOwner<HBITMAP, DeleteObject, scoped_detail::Null<HBITMAP>>;
using ScopedDC = ScopedOwner<HDC, DeleteDC, scoped_detail::Null<HDC>>;

// The list position of the file's icon; −1 when the shell knows none.
int UI_AppIcons_GetSysIconIndex(const std::wstring& path) {
  SHFILEINFOW info{};
  const DWORD_PTR list = SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info),
                                        SHGFI_SYSICONINDEX | SHGFI_ICON | SHGFI_DISPLAYNAME | SHGFI_TYPENAME |
                                            SHGFI_SHELLICONSIZE);
  // The icon handed out with the index is the caller's to destroy.
  if (info.hIcon != nullptr) DestroyIcon(info.hIcon);
  return list != 0 ? info.iIcon : -1;
}

// A bitmap's pixels as 32-bit top-down rows; empty when it cannot be read.
std::vector<uint32_t> BitmapPixels(HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(header.bmiHeader);
  header.bmiHeader.biWidth = width;
  header.bmiHeader.biHeight = -height;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = BI_RGB;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &header, DIB_RGB_COLORS) != height)
    return {};
  return pixels;
}

// The icon's colour image with its transparency: the alpha channel where it
// has one, else the mask. Premultiplied, as the window layer draws pictures.
Status IconToPixels(HICON handle, IconPixels& icon) {
  ICONINFO parts{};
  if (!GetIconInfo(handle, &parts)) return Status::Failed;
  ScopedBitmap color(parts.hbmColor);
  ScopedBitmap mask(parts.hbmMask);
  BITMAP size{};
  // A monochrome icon has no colour image; executables' icons never are.
  if (!color.valid() || GetObjectW(color.get(), sizeof(size), &size) == 0) return Status::Failed;
  if (size.bmWidth <= 0 || size.bmHeight <= 0 || size.bmWidth > 256 || size.bmHeight > 256) return Status::Failed;
  ScopedDC dc(CreateCompatibleDC(nullptr));
  if (!dc.valid()) return Status::Failed;
  std::vector<uint32_t> pixels = BitmapPixels(dc.get(), color.get(), size.bmWidth, size.bmHeight);
  if (pixels.empty()) return Status::Failed;
  bool hasAlpha = false;
  for (uint32_t p : pixels) hasAlpha = hasAlpha || (p >> 24) != 0;
  if (hasAlpha) {
    for (uint32_t& p : pixels) {
      const uint32_t a = p >> 24;
      uint32_t result = a << 24;
      for (int shift = 0; shift < 24; shift += 8) result |= (((p >> shift) & 0xFF) * a + 127) / 255 << shift;
      p = result;
    }
  } else {
    const std::vector<uint32_t> maskPixels =
        mask.valid() ? BitmapPixels(dc.get(), mask.get(), size.bmWidth, size.bmHeight) : std::vector<uint32_t>();
    for (size_t i = 0; i < pixels.size(); ++i) {
      const bool transparent = !maskPixels.empty() && (maskPixels[i] & 0xFFFFFF) != 0;
      pixels[i] = transparent ? 0 : (pixels[i] | 0xFF000000u);
    }
  }
  icon.width = size.bmWidth;
  icon.height = size.bmHeight;
  icon.pixels = std::move(pixels);
  return Status::Ok;
}

}  // namespace

void* Win32ShellIcons::UI_AppIcons_GetSystemImageList() {
  std::call_once(FFetched, [this] {
    void* list = nullptr;
    if (SUCCEEDED(SHGetImageList(SHIL_LARGE, kImageListInterface, &list))) FIdxImgList32 = list;
  });
  return FIdxImgList32;
}

Status Win32ShellIcons::LargeIcon(std::u16string_view path, IconPixels& icon) {
  icon = {};
  const std::wstring wide = Wide(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Status::NotFound : Status::Failed;
  }
  // The shell's file information needs COM on the calling thread.
  ComScope com;
  auto* list = static_cast<IImageList*>(UI_AppIcons_GetSystemImageList());
  if (list == nullptr) return Status::Failed;
  const int index = UI_AppIcons_GetSysIconIndex(wide);
  if (index < 0) return Status::Failed;
  // UI_AppIcons_IconFromImageList: through the list's own interface, whatever
  // version of the common controls the process loaded.
  ScopedIcon handle;
  if (FAILED(list->GetIcon(index, ILD_NORMAL, handle.put())) || !handle.valid()) return Status::Failed;
  return IconToPixels(handle.get(), icon);
}

}  // namespace platform
