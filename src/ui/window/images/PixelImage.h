#pragma once
// A decoded picture in memory: 32-bit premultiplied BGRA pixels, top row
// first, one uint32_t per pixel as $AARRGGBB. Value type: safe to copy
// across threads.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/window/core/Geometry.h"

namespace ui {

struct PixelImage {
  Size Dimensions;
  std::vector<uint32_t> Pixels;

  bool Empty() const { return Pixels.empty(); }
  uint32_t At(int32_t x, int32_t y) const { return Pixels[static_cast<size_t>(y * Dimensions.Width + x)]; }
  uint32_t& At(int32_t x, int32_t y) { return Pixels[static_cast<size_t>(y * Dimensions.Width + x)]; }
};

inline PixelImage BlankImage(Size size) {
  return PixelImage{size, std::vector<uint32_t>(static_cast<size_t>(size.Width) * static_cast<size_t>(size.Height), 0)};
}

// `source` (premultiplied) over `dest`, per channel: s + d·(255 − α)/255.
inline uint32_t BlendOver(uint32_t dest, uint32_t source) {
  const uint32_t alpha = source >> 24;
  if (alpha == 255) return source;
  if (alpha == 0) return dest;
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t s = (source >> shift) & 0xFF;
    const uint32_t d = (dest >> shift) & 0xFF;
    result |= std::min<uint32_t>(255, s + (d * (255 - alpha) + 127) / 255) << shift;
  }
  return result;
}

}  // namespace ui
