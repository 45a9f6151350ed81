#pragma once
// Turns file bytes into pictures and resamples them; the Windows side does it
// with the system's imaging codecs, tests with a stand-in.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/window/PixelImage.h"

namespace ui {

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // Every picture the bytes hold: an icon file gives one per stored size, an
  // animation its frames as stored. Empty when the bytes are no readable picture.
  virtual std::vector<PixelImage> Decode(const uint8_t* data, size_t size) = 0;
  // `image` resampled to `size`; empty when that fails.
  virtual PixelImage Scale(const PixelImage& image, Size size) = 0;
};

}  // namespace ui
