/*
 * Picks the source picture for a wanted pixel size and places a scaled picture in a box. Both are
 * plain integer arithmetic, widened to 64 bits where products of two sides could overflow.
 */
#include "ui/window/images/ImageSizeChoice.h"

#include <algorithm>
#include <cstddef>

namespace ui {

namespace {

int64_t Area(Size size) { return int64_t{size.Width} * size.Height; }

}  // namespace

Size ScaleForDpi(Size size, int32_t pixelsPerInch) {
  if (pixelsPerInch <= 0 || pixelsPerInch == 96) return size;
  return Size{ScaleForDpi(size.Width, pixelsPerInch), ScaleForDpi(size.Height, pixelsPerInch)};
}

int32_t BestFittingImage(const std::vector<Size>& sizes, Size wanted) {
  int32_t covering = -1;
  int32_t largest = -1;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const Size size = sizes[i];
    const auto index = static_cast<int32_t>(i);
    if (size == wanted) return index;
    // With sources of 16, 32 and 64 square, a wanted 24 square picks 32, and 100 square falls back
    // to 64. The strict comparison keeps the earlier of two equal areas.
    if (size.Width >= wanted.Width && size.Height >= wanted.Height &&
        (covering < 0 || Area(size) < Area(sizes[static_cast<size_t>(covering)]))) {
      covering = index;
    }
    if (largest < 0 || Area(size) > Area(sizes[static_cast<size_t>(largest)])) largest = index;
  }
  return covering >= 0 ? covering : largest;
}

Rect FitProportionally(Size image, const Rect& box) {
  // Pictures and boxes may be as large as 32 bits allow: every sum and product
  // is taken in 64 bits, and the result clamped back into the box.
  const int64_t boxWidth = int64_t{box.Right} - box.Left;
  const int64_t boxHeight = int64_t{box.Bottom} - box.Top;
  if (image.Width <= 0 || image.Height <= 0 || boxWidth <= 0 || boxHeight <= 0) {
    return Rect{box.Left, box.Top, box.Left, box.Top};
  }
  int64_t width = boxWidth;
  // Tries full width first, rounding to nearest: 300 by 200 in a 100 by 100 box gives 67 high,
  // placed 16 below the top. A very flat picture can round to zero height.
  int64_t height = (image.Height * width + image.Width / 2) / image.Width;
  if (height > boxHeight) {
    height = boxHeight;
    width = std::min(boxWidth, (image.Width * height + image.Height / 2) / image.Height);
  }
  const int64_t left = box.Left + (boxWidth - width) / 2;
  const int64_t top = box.Top + (boxHeight - height) / 2;
  return Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + width),
              static_cast<int32_t>(top + height)};
}

}  // namespace ui
