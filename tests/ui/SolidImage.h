#pragma once
// A picture of one colour, for tests of drawing and composing pictures.
#include <cstdint>
#include <vector>

#include "ui/window/images/PixelImage.h"

namespace uitest {

inline ui::PixelImage Solid(ui::Size size, uint32_t pixel) {
  return ui::PixelImage{size, std::vector<uint32_t>(static_cast<size_t>(size.Width * size.Height), pixel)};
}

}  // namespace uitest
