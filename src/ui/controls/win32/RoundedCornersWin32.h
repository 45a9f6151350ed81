#pragma once
// Asks the desktop window manager for a window's corner style (see
// WindowCornerPreference); systems without the setting keep their corners.
#include <windows.h>

#include <cstdint>

void SetWindowCornerStyle(HWND window, int32_t style);
