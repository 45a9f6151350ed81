#pragma once
// The window-corner preference asked of the desktop window manager: style 1
// do-not-round, 2 round, 3 round-small, anything else the system default.
#include <cstdint>

int32_t WindowCornerPreference(int32_t style);
