/*
 * Turns a font description into a GDI handle and answers which faces the display can offer.
 * FontHandle first swaps the face name for the one ChooseFace picks with the catalogue's help,
 * then has FontHandleInFace create the handle; calling the latter directly keeps the name as
 * given. Answers are kept in static maps without a lock, so calls belong on one thread.
 */
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "ui/window/text/FaceChoice.h"
#include "ui/window/win32/Win32Gdi.h"

namespace ui::win32 {

namespace {

using FontKey = std::tuple<Text, int32_t, bool, bool, bool>;

// Cuts a name to 31 characters. The terminator is never written here, so the structure must come
// in zeroed.
void CopyFace(const Text& face, LOGFONTW& lf) {
  const size_t length = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  for (size_t i = 0; i < length; ++i) lf.lfFaceName[i] = static_cast<wchar_t>(face[i]);
}

// Runs only when a font matches; returning 0 ends the enumeration at the first one.
int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FaceInstalled(const Text& face) {
  static std::map<Text, bool> answers;
  if (auto it = answers.find(face); it != answers.end()) return it->second;
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  CopyFace(face, query);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &query, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  answers.emplace(face, found);
  return found;
}

// Stays empty when the system refuses the metrics.
Text MessageFace() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  Text answer;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    for (const wchar_t* c = metrics.lfMessageFont.lfFaceName; *c != 0; ++c) answer += static_cast<char16_t>(*c);
  }
  return answer;
}

// GDI quietly substitutes a face it doesn't have, so the answer describes the named face only if
// that one is installed.
bool DrawsLetters(const Text& face, const Text& letters) {
  static std::map<std::pair<Text, Text>, bool> answers;
  if (auto it = answers.find({face, letters}); it != answers.end()) return it->second;
  LOGFONTW lf{};
  lf.lfHeight = -12;
  lf.lfCharSet = DEFAULT_CHARSET;
  CopyFace(face, lf);
  HFONT font = CreateFontIndirectW(&lf);
  // Not remembered, so the next call tries again.
  if (font == nullptr) return false;
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  std::vector<WORD> glyphs(letters.size());
  const DWORD done = GetGlyphIndicesW(screen, Wide(letters), static_cast<int>(letters.size()), glyphs.data(),
                                      GGI_MARK_NONEXISTING_GLYPHS);
  // The font has to leave the DC before it can be deleted.
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  // The flag above marks missing glyphs as 0xFFFF; a failed call returns a count that doesn't
  // match.
  const bool draws =
      done == letters.size() && std::none_of(glyphs.begin(), glyphs.end(), [](WORD g) { return g == 0xFFFF; });
  answers.emplace(std::pair{face, letters}, draws);
  return draws;
}

// The display's fonts; answers are kept for the run, as fonts installed
// while it runs are not offered before a restart anyway.
class ScreenFontCatalogue : public FontCatalogue {
 public:
  Text SystemFace() override {
    static const Text face = MessageFace();
    return face;
  }
  bool Installed(const Text& face) override { return FaceInstalled(face); }
  bool HasLetters(const Text& face, const Text& letters) override { return DrawsLetters(face, letters); }
};

}  // namespace

int32_t ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int32_t ppi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return ppi > 0 ? ppi : 96;
}

FontCatalogue& ScreenFonts() {
  static ScreenFontCatalogue fonts;
  return fonts;
}

Text InstalledFace(const Text& face) {
  const Text& letters = InterfaceLetters();
  // The letters are part of the key, so a changed set of interface letters gets a new choice.
  static std::map<std::pair<Text, Text>, Text> answers;
  if (auto it = answers.find({face, letters}); it != answers.end()) return it->second;
  Text answer = ChooseFace(face, letters, ScreenFonts());
  answers.emplace(std::pair{face, letters}, answer);
  return answer;
}

HFONT FontHandle(const Font& font) {
  Font installed = font;
  installed.Name = InstalledFace(font.Name);
  return FontHandleInFace(installed);
}

HFONT FontHandleInFace(const Font& font) {
  // Handles live as long as the process: the forms use a handful of fonts.
  static std::map<FontKey, HFONT> cache;
  const Text& face = font.Name;
  // Whatever shapes the LOGFONT from the font must be in this key, or two different fonts would
  // share one handle.
  const FontKey key{face, font.Size, font.Bold, font.Italic, font.Underline};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  LOGFONTW lf{};
  // Negative asks for character height rather than cell height. Size 9 at 96 pixels per inch gives
  // -12.
  lf.lfHeight = -MulDiv(font.Size, ScreenPixelsPerInch(), 72);
  lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.Italic ? TRUE : FALSE;
  lf.lfUnderline = font.Underline ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  CopyFace(face, lf);
  HFONT handle = CreateFontIndirectW(&lf);
  // The cache keeps the handle, so callers must not delete it: later lookups return the same one.
  cache.emplace(key, handle);
  return handle;
}

}  // namespace ui::win32
