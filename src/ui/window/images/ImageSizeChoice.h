#pragma once
// Which of a picture's source sizes to use for a wanted size, and where a
// picture scaled to fit a box lands. Stateless.
#include <cstdint>
#include <vector>

#include "ui/window/core/Geometry.h"

namespace ui {

// A size given at 96 pixels per inch, in the pixels of `pixelsPerInch`.
Size ScaleForDpi(Size size, int32_t pixelsPerInch);

// The index of the source that suits `wanted` (in pixels) best, −1 when there
// is none: one of exactly that size; else the smallest that covers it in both
// directions (shrinking keeps detail); else the largest. The earlier wins a tie.
int32_t BestFittingImage(const std::vector<Size>& sizes, Size wanted);

// `image` scaled proportionally to fill `box` in one direction, centred in it.
Rect FitProportionally(Size image, const Rect& box);

}  // namespace ui
