#include "ui/window/images/GifPicture.h"

#include <algorithm>

namespace ui {

std::optional<GifPicture> DecodeGif(ImageDecoder& decoder, const std::vector<uint8_t>& bytes) {
  std::optional<GifInfo> info = ReadGifInfo(bytes.data(), bytes.size());
  if (!info) return std::nullopt;
  const Size screen = info->ScreenSize;
  if (screen.Width <= 0 || screen.Height <= 0 || screen.Width > kMaxGifSide || screen.Height > kMaxGifSide) {
    return std::nullopt;
  }
  // The player keeps the screen twice (shown, and saved for a frame that
  // restores it); the frames share what is left.
  const uint64_t screenPixels = static_cast<uint64_t>(screen.Width) * static_cast<uint64_t>(screen.Height);
  std::vector<PixelImage> frames = decoder.Decode(bytes.data(), bytes.size(), kDecodePixelBudget - 2 * screenPixels);
  size_t count = std::min(frames.size(), info->Frames.size());
  // A frame larger than the screen ends the animation where it stands.
  for (size_t i = 0; i < count; ++i) {
    const Rect& bounds = info->Frames[i].Bounds;
    const Size own = frames[i].Dimensions;
    if (bounds.Width() > screen.Width || bounds.Height() > screen.Height || own.Width > screen.Width ||
        own.Height > screen.Height) {
      count = i;
      break;
    }
  }
  if (count == 0) return std::nullopt;
  frames.resize(count);
  info->Frames.resize(count);
  return GifPicture{std::move(*info), std::move(frames)};
}

}  // namespace ui
