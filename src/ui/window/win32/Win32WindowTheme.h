#pragma once
// Names the system's window theme of one of the platform's own controls (the
// dark theme colours its scroll bars). Goes through uxtheme.dll when the
// system has it; without it, or with a name the system does not know, the
// control keeps its look. User-interface thread only.
#include "foundation/text/Text.h"
#include "ui/window/win32/Win32Gdi.h"

namespace ui::win32 {

// `theme` empty: back to the system's default theme. Answers whether the
// system took the name.
bool SetWindowThemeName(HWND window, TextView theme);
// Gives `window` the theme a style names for it; a window just `created`
// has the default theme already, so it needs no call for an empty name.
void FollowStyleTheme(HWND window, TextView theme, bool created);

}  // namespace ui::win32
