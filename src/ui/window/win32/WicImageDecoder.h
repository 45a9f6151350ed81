#pragma once
// The image decoder over the system's imaging codecs (WIC): whatever formats
// the system decodes (PNG, ICO, JPEG, GIF, BMP, ...) come out as premultiplied
// 32-bit pixels; resampling uses the codecs' scaler. It starts COM on the
// calling thread for its lifetime. User-interface thread only.
#include <windows.h>

#include "platform/win32/ScopedHandles.h"
#include "ui/window/images/ImageDecoder.h"

struct IWICImagingFactory;

namespace ui::win32 {

class WicImageDecoder final : public ImageDecoder {
 public:
  WicImageDecoder();
  ~WicImageDecoder() override;
  WicImageDecoder(const WicImageDecoder&) = delete;
  WicImageDecoder& operator=(const WicImageDecoder&) = delete;

  // False when the imaging codecs are not available; every call then answers empty.
  bool Available() const { return static_cast<bool>(FFactory); }
  // The pixels of an icon handle (such as one taken from the shell's image
  // list), with its alpha; empty when it cannot be read. The icon stays the caller's.
  PixelImage FromIcon(HICON icon) noexcept;

 protected:
  std::vector<PixelImage> DecodeWithin(const uint8_t* data, size_t size, PixelBudget& budget) override;
  PixelImage ScaleWithin(const PixelImage& image, Size size, PixelBudget& budget) override;

 private:
  platform::ComScope FCom;  // first made, last ended
  platform::ComPtr<IWICImagingFactory> FFactory;
};

}  // namespace ui::win32
