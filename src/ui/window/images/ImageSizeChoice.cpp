#include "ui/window/images/ImageSizeChoice.h"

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
    if (size.Width >= wanted.Width && size.Height >= wanted.Height &&
        (covering < 0 || Area(size) < Area(sizes[static_cast<size_t>(covering)]))) {
      covering = index;
    }
    if (largest < 0 || Area(size) > Area(sizes[static_cast<size_t>(largest)])) largest = index;
  }
  return covering >= 0 ? covering : largest;
}

Rect FitProportionally(Size image, const Rect& box) {
  if (image.Width <= 0 || image.Height <= 0 || box.Width() <= 0 || box.Height() <= 0) {
    return Rect{box.Left, box.Top, box.Left, box.Top};
  }
  int32_t width = box.Width();
  auto height = static_cast<int32_t>((int64_t{image.Height} * width + image.Width / 2) / image.Width);
  if (height > box.Height()) {
    height = box.Height();
    width = static_cast<int32_t>((int64_t{image.Width} * height + image.Height / 2) / image.Height);
  }
  const int32_t left = box.Left + (box.Width() - width) / 2;
  const int32_t top = box.Top + (box.Height() - height) / 2;
  return Rect{left, top, left + width, top + height};
}

}  // namespace ui
