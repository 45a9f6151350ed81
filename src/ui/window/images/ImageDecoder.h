#pragma once
// Turns file bytes into pictures and resamples them; the Windows side does it
// with the system's imaging codecs, tests with a stand-in. Whatever the bytes
// say, one decoding holds a bounded number of pixels, and nothing a codec
// throws (running out of memory included) gets past this boundary.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/window/images/PixelImage.h"

namespace ui {

// The pixels one decoding may hold across all its pictures: 256 MB of them.
constexpr uint64_t kDecodePixelBudget = uint64_t{64} << 20;

// What is left of a decoding's pixels. Used by one decoding at a time.
class PixelBudget {
 public:
  explicit PixelBudget(uint64_t pixels) : FLeft(pixels) {}
  // Whether a picture of `size` has an area and fits.
  bool Fits(Size size) const { return size.Width > 0 && size.Height > 0 && Pixels(size) <= FLeft; }
  // Takes a picture of `size` when it fits; answers whether it did.
  bool Take(Size size) {
    if (!Fits(size)) return false;
    FLeft -= Pixels(size);
    return true;
  }
  uint64_t Left() const { return FLeft; }

 private:
  static uint64_t Pixels(Size size) { return static_cast<uint64_t>(size.Width) * static_cast<uint64_t>(size.Height); }
  uint64_t FLeft;
};

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // Every picture the bytes hold: an icon file gives one per stored size, an
  // animation its frames as stored. The list ends before the first picture
  // that does not decode or would take the pixels past `budget` in all.
  // Empty when the bytes are no readable picture or the codec fails.
  std::vector<PixelImage> Decode(const uint8_t* data, size_t size, uint64_t budget = kDecodePixelBudget) noexcept;
  // `image` resampled to `size`; empty when that fails or `size` is over the budget.
  PixelImage Scale(const PixelImage& image, Size size) noexcept;

 protected:
  // The codec's halves: each picture takes its pixels from `budget` before
  // they are allocated. They may throw.
  virtual std::vector<PixelImage> DecodeWithin(const uint8_t* data, size_t size, PixelBudget& budget) = 0;
  virtual PixelImage ScaleWithin(const PixelImage& image, Size size, PixelBudget& budget) = 0;
};

}  // namespace ui
