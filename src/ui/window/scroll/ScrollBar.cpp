/*
 * Converts between a scroll position and a thumb's pixels in a track, keeping the position within
 * 0..MaxPosition.
 */
#include "ui/window/scroll/ScrollBar.h"

#include <algorithm>

namespace ui {

void ScrollBar::SetRange(int32_t range, int32_t page) {
  FRange = std::max(0, range);
  FPage = std::max(0, page);
  FPosition = std::clamp(FPosition, 0, MaxPosition());
}

int32_t ScrollBar::SetPosition(int32_t value) {
  FPosition = std::clamp(value, 0, MaxPosition());
  return FPosition;
}

Rect ScrollBar::Thumb(const Rect& track) const {
  const int32_t height = track.Height();
  // Leaving here also keeps FRange and MaxPosition() above zero for the divisions below.
  if (!Needed() || height <= 0) return Rect{track.Left, track.Top, track.Right, track.Top};
  // Track 200, range 1000, page 200 give a thumb of 40; position 400 of 800 puts it 160 * 400 /
  // 800 = 80 down. The products are 64-bit because 32 bits could overflow.
  const int32_t length =
      std::min(height, std::max(kMinThumbLength, static_cast<int32_t>(int64_t{height} * FPage / FRange)));
  const int32_t top = track.Top + static_cast<int32_t>(int64_t{height - length} * FPosition / MaxPosition());
  return Rect{track.Left, top, track.Right, top + length};
}

int32_t ScrollBar::PositionForThumbTop(const Rect& track, int32_t thumbTop) const {
  const int32_t free = track.Height() - Thumb(track).Height();
  if (free <= 0) return 0;
  const int64_t offset = std::clamp(thumbTop - track.Top, 0, free);
  // Rounded, so that dragging back to a place gives the position it showed.
  return static_cast<int32_t>((offset * MaxPosition() + free / 2) / free);
}

}  // namespace ui
