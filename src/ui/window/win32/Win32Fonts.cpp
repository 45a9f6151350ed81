#include <algorithm>
#include <map>
#include <tuple>

#include "ui/window/win32/Win32Gdi.h"

namespace ui::win32 {

namespace {

using FontKey = std::tuple<Text, int32_t, bool, bool, bool>;

int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

}  // namespace

int32_t ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int32_t ppi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return ppi > 0 ? ppi : 96;
}

Text InstalledFace(const Text& face) {
  static std::map<Text, Text> answers;
  if (auto it = answers.find(face); it != answers.end()) return it->second;
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  const size_t length = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  for (size_t i = 0; i < length; ++i) query.lfFaceName[i] = static_cast<wchar_t>(face[i]);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &query, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  Text answer = face;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (!found && SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) &&
      metrics.lfMessageFont.lfFaceName[0] != 0) {
    answer.clear();
    for (const wchar_t* c = metrics.lfMessageFont.lfFaceName; *c != 0; ++c) answer += static_cast<char16_t>(*c);
  }
  answers.emplace(face, answer);
  return answer;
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
  const Text face = InstalledFace(font.Name);
  const size_t length = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  for (size_t i = 0; i < length; ++i) lf.lfFaceName[i] = static_cast<wchar_t>(face[i]);
  HFONT handle = CreateFontIndirectW(&lf);
  cache.emplace(key, handle);
  return handle;
}

}  // namespace ui::win32
