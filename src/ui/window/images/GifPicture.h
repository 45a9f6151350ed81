#pragma once
// An animated GIF ready to play: what its blocks say and each frame's own
// pixels. Value type: safe to copy across threads.
#include <optional>
#include <vector>

#include "ui/window/images/GifStructure.h"
#include "ui/window/images/ImageDecoder.h"
#include "ui/window/images/PixelImage.h"

namespace ui {

struct GifPicture {
  GifInfo Info;
  std::vector<PixelImage> Frames;  // one per Info.Frames entry
};

// Nothing for bytes that are no GIF, whose frames cannot be decoded, or whose
// screen has no area or is wider or higher than kMaxGifSide (each frame keeps
// a picture of the whole screen). When the decoder and the blocks disagree on
// the count, the frames both know; the frames end before one wider or higher
// than the screen, and where the decoding's pixel budget runs out.
constexpr int32_t kMaxGifSide = 4096;
std::optional<GifPicture> DecodeGif(ImageDecoder& decoder, const std::vector<uint8_t>& bytes);

}  // namespace ui
