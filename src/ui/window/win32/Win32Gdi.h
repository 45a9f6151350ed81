#pragma once
// The window layer's door to GDI and GDI+: the Windows headers, 16-bit
// wchar_t, and the font handles the layer's fonts map to.
#include <windows.h>
// GDI+ needs the property ids that the lean Windows headers leave out.
#include <objidl.h>
#include <gdiplus.h>

#include "ui/window/paint/Font.h"
#include "ui/window/text/FaceChoice.h"

static_assert(sizeof(wchar_t) == 2, "the window layer passes UTF-16 as wchar_t");

namespace ui::win32 {

inline const wchar_t* Wide(const Text& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
inline const wchar_t* Wide(TextView text) { return reinterpret_cast<const wchar_t*>(text.data()); }

// The screen's density, which the fonts are made for; 96 when it cannot be read.
int32_t ScreenPixelsPerInch();

// A font handle for `font`, made once and kept for the run, in the face
// InstalledFace gives.
HFONT FontHandle(const Font& font);
// The same in exactly the face `font` names (one ChooseFace gave).
HFONT FontHandleInFace(const Font& font);
// The face the interface draws `face` with: ChooseFace over the display's
// fonts for the letters of the interface's language.
Text InstalledFace(const Text& face);
// The display's fonts, which the running window layer chooses faces from.
FontCatalogue& ScreenFonts();

}  // namespace ui::win32
