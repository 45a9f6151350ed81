#include <map>
#include <tuple>

#include "ui/window/win32/Win32Gdi.h"

namespace ui::win32 {

namespace {

using FontKey = std::tuple<Text, int32_t, bool, bool, bool>;

}  // namespace

int32_t ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int32_t ppi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return ppi > 0 ? ppi : 96;
}

HFONT FontHandle(const Font& font) {
  // Handles live as long as the process: the forms use a handful of fonts.
  static std::map<FontKey, HFONT> cache;
  const FontKey key{font.Name, font.Size, font.Bold, font.Italic, font.Underline};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(font.Size, ScreenPixelsPerInch(), 72);
  lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.Italic ? TRUE : FALSE;
  lf.lfUnderline = font.Underline ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  const size_t length = std::min<size_t>(font.Name.size(), LF_FACESIZE - 1);
  for (size_t i = 0; i < length; ++i) lf.lfFaceName[i] = static_cast<wchar_t>(font.Name[i]);
  HFONT handle = CreateFontIndirectW(&lf);
  cache.emplace(key, handle);
  return handle;
}

}  // namespace ui::win32
