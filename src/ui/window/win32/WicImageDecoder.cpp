/*
 * Turns encoded image data, pictures to be scaled and icons into premultiplied 32-bit pixels
 * through the Windows Imaging Component. Each path builds a bitmap source and ends in
 * CopyPremultiplied, which checks the size, asks the budget and copies the pixels out. They share
 * the factory made in the constructor, so COM must be initialised on the thread before that;
 * without a factory every call answers an empty result.
 */
#include "ui/window/win32/WicImageDecoder.h"

#include <wincodec.h>

#include <limits>

namespace ui::win32 {

using platform::ComPtr;

namespace {

// The premultiplied pixels of `source`, or an empty picture (also when they
// would overrun `budget`).
PixelImage CopyPremultiplied(IWICImagingFactory& factory, IWICBitmapSource* source, PixelBudget& budget) {
  UINT width = 0;
  UINT height = 0;
  // The side limit of 16384 comes first, so the casts to int32_t and the byte counts below cannot
  // overflow: the largest picture takes 16384 * 16384 * 4 = 1073741824 bytes. The budget is asked
  // before any pixel memory is allocated.
  if (FAILED(source->GetSize(&width, &height)) || width == 0 || height == 0 || width > 0x4000 || height > 0x4000 ||
      !budget.Take(Size{static_cast<int32_t>(width), static_cast<int32_t>(height)})) {
    return {};
  }
  // Sources come in many pixel formats; the converter brings them all to four bytes a pixel, which
  // is what one uint32_t of the image holds.
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory.CreateFormatConverter(converter.put())) ||
      FAILED(converter->Initialize(source, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom))) {
    return {};
  }
  PixelImage image = BlankImage(Size{static_cast<int32_t>(width), static_cast<int32_t>(height)});
  // No rectangle means the whole picture. Rows follow each other without padding, so a width of
  // 100 gives a stride of 400 bytes. Conversion and scaling run only when pixels are pulled here,
  // so bad data may first fail at this call.
  if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(image.Pixels.size() * 4),
                                   reinterpret_cast<BYTE*>(image.Pixels.data())))) {
    return {};
  }
  return image;
}

}  // namespace

WicImageDecoder::WicImageDecoder() {
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              FFactory.put_void()))) {
    // A failure is not reported here; the empty factory is what the other methods test for.
    FFactory.reset();
  }
}

WicImageDecoder::~WicImageDecoder() = default;

std::vector<PixelImage> WicImageDecoder::DecodeWithin(const uint8_t* data, size_t size, PixelBudget& budget) {
  std::vector<PixelImage> images;
  // The stream takes its length as a DWORD, so a larger size would be cut short by the cast below.
  if (!FFactory || data == nullptr || size == 0 || size > std::numeric_limits<DWORD>::max()) return images;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  // The stream reads the caller's bytes in place, and frames are decoded on demand, so `data` must
  // stay valid until this method returns. The const_cast only suits the signature.
  if (FAILED(FFactory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size))) ||
      FAILED(FFactory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                               decoder.put()))) {
    return images;
  }
  UINT frames = 0;
  if (FAILED(decoder->GetFrameCount(&frames))) return images;
  for (UINT i = 0; i < frames; ++i) {
    ComPtr<IWICBitmapFrameDecode> frame;
    // A frame that does not decode ends the list: later ones of an animation
    // would be drawn over the wrong picture.
    if (FAILED(decoder->GetFrame(i, frame.put()))) break;
    // All frames draw on the same budget, so a long animation may end early; the frames before
    // that point are still answered.
    PixelImage image = CopyPremultiplied(*FFactory.get(), frame.get(), budget);
    if (image.Empty()) break;
    images.push_back(std::move(image));
  }
  return images;
}

PixelImage WicImageDecoder::ScaleWithin(const PixelImage& image, Size size, PixelBudget& budget) {
  // Negative sizes must stop here, as the casts to UINT below would make them huge.
  if (!FFactory || image.Empty() || size.Width <= 0 || size.Height <= 0) return {};
  const auto stride = static_cast<UINT>(image.Dimensions.Width * 4);
  ComPtr<IWICBitmap> bitmap;
  ComPtr<IWICBitmapScaler> scaler;
  if (FAILED(FFactory->CreateBitmapFromMemory(static_cast<UINT>(image.Dimensions.Width),
                                              static_cast<UINT>(image.Dimensions.Height),
                                              GUID_WICPixelFormat32bppPBGRA, stride,
                                              static_cast<UINT>(image.Pixels.size() * 4),
                                              reinterpret_cast<BYTE*>(const_cast<uint32_t*>(image.Pixels.data())),
                                              bitmap.put())) ||
      FAILED(FFactory->CreateBitmapScaler(scaler.put())) ||
      FAILED(scaler->Initialize(bitmap.get(), static_cast<UINT>(size.Width), static_cast<UINT>(size.Height),
                                WICBitmapInterpolationModeFant))) {
    return {};
  }
  // The scaler blends premultiplied pixels, so the colour of transparent ones does not bleed into
  // the edges. The target size meets the same limits as a decoded picture.
  return CopyPremultiplied(*FFactory.get(), scaler.get(), budget);
}

PixelImage WicImageDecoder::FromIcon(HICON icon) noexcept {
  // An exception that left a noexcept method would end the program, and allocating the pixels can
  // throw.
  try {
    ComPtr<IWICBitmap> bitmap;
    if (!FFactory || icon == nullptr || FAILED(FFactory->CreateBitmapFromHICON(icon, bitmap.put()))) return {};
    // Each icon gets a full budget of its own, as no caller passes one in.
    PixelBudget budget(kDecodePixelBudget);
    return CopyPremultiplied(*FFactory.get(), bitmap.get(), budget);
  } catch (...) {
    return {};  // as at the decoder's other doors
  }
}

}  // namespace ui::win32
