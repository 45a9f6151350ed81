/*
 * Combines the GIF's own frame information with the decoder's pixels into one picture.
 */
#include "ui/window/GifPicture.h"

#include <algorithm>

namespace ui {

std::optional<GifPicture> DecodeGif(ImageDecoder& decoder, const std::vector<uint8_t>& bytes) {
  std::optional<GifInfo> info = ReadGifInfo(bytes.data(), bytes.size());
  if (!info) return std::nullopt;
  const Size screen = info->ScreenSize;
  // Tested before decoding, so an oversized screen costs no frame memory.
  if (screen.Width <= 0 || screen.Height <= 0 || screen.Width > kMaxGifSide || screen.Height > kMaxGifSide) {
    return std::nullopt;
  }
  std::vector<PixelImage> frames = decoder.Decode(bytes.data(), bytes.size());
  // Both lists are cut to the shorter: 5 pictures and 3 descriptions leave 3 pairs with matching
  // indexes.
  const size_t count = std::min(frames.size(), info->Frames.size());
  if (count == 0) return std::nullopt;
  frames.resize(count);
  info->Frames.resize(count);
  return GifPicture{std::move(*info), std::move(frames)};
}

}  // namespace ui
