#pragma once
// The window layer's door to GDI and GDI+: the Windows headers, 16-bit
// wchar_t, and the font handles the layer's fonts map to.
#include <windows.h>
// GDI+ needs the property ids that the lean Windows headers leave out.
#include <objidl.h>
#include <gdiplus.h>

#include "ui/window/paint/Font.h"

static_assert(sizeof(wchar_t) == 2, "the window layer passes UTF-16 as wchar_t");

namespace ui::win32 {

inline const wchar_t* Wide(const Text& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
inline const wchar_t* Wide(TextView text) { return reinterpret_cast<const wchar_t*>(text.data()); }

// The screen's density, which the fonts are made for; 96 when it cannot be read.
int32_t ScreenPixelsPerInch();

// A font handle for `font`, made once and kept for the run, in the face
// InstalledFace gives.
HFONT FontHandle(const Font& font);
// The face the system draws `face` with: `face` when installed, else the
// message font's, whose links reach the scripts the named face would have
// drawn. When that lacks a letter of the interface's language, the first
// face that has them all: the message font, then the installed faces the
// letters call for (FacesForLetters); none: the first answer.
Text InstalledFace(const Text& face);

}  // namespace ui::win32
