#pragma once
// A colour part of the way from one colour to another, per red, green and
// blue byte, as the buttons' hover and click transitions step through them.
#include <cstdint>

#include "ui/window/paint/Color.h"

TColor BlendColor(TColor FromColor, TColor ToColor, int32_t Step, int32_t Steps);
