#include "ui/window/images/ImageDecoder.h"

namespace ui {

std::vector<PixelImage> ImageDecoder::Decode(const uint8_t* data, size_t size, uint64_t budget) noexcept {
  try {
    PixelBudget pixels(budget);
    return DecodeWithin(data, size, pixels);
  } catch (...) {
    // A codec that fails on hostile bytes (or runs out of memory) read no picture.
    return {};
  }
}

PixelImage ImageDecoder::Scale(const PixelImage& image, Size size) noexcept {
  try {
    PixelBudget pixels(kDecodePixelBudget);
    if (!pixels.Fits(size)) return {};
    return ScaleWithin(image, size, pixels);
  } catch (...) {
    return {};
  }
}

}  // namespace ui
