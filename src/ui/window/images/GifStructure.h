#pragma once
// What an animated GIF file says about playing it, read from its block
// structure: the logical screen, the loop count and each frame's place,
// delay, disposal and transparency. The pixels are left to a decoder.
// Value types: safe to copy across threads.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/window/core/Geometry.h"

namespace ui {

// What becomes of a frame's area before the next frame is drawn.
enum class GifDisposal : uint8_t { Unspecified = 0, Keep = 1, Background = 2, Previous = 3 };

struct GifFrameInfo {
  Rect Bounds;                 // on the logical screen
  uint16_t DelayCs = 0;        // as stored, in hundredths of a second
  GifDisposal Disposal = GifDisposal::Unspecified;
  bool Transparent = false;
};

// No loop block: the animation plays once. Otherwise it plays, then repeats
// LoopCount more times; 0 repeats forever.
constexpr int32_t kGifPlayOnce = -1;

struct GifInfo {
  Size ScreenSize;
  int32_t LoopCount = kGifPlayOnce;
  std::vector<GifFrameInfo> Frames;
};

// Nothing for bytes (or nullptr) that are no GIF or hold no frame. A file cut
// short keeps the frames that were complete.
std::optional<GifInfo> ReadGifInfo(const uint8_t* data, size_t size);

}  // namespace ui
