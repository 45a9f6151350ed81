#pragma once
// The state and geometry of a vertical scroll bar that its control paints
// itself: a track as high as the view and a thumb whose length is the page's
// share of the range and whose place is the position's share of the rest.
// Value type: safe to copy across threads.
#include <cstdint>

#include "ui/window/core/Geometry.h"

namespace ui {

class ScrollBar {
 public:
  static constexpr int32_t kMinThumbLength = 17;

  int32_t Range() const { return FRange; }
  int32_t Page() const { return FPage; }
  int32_t Position() const { return FPosition; }
  int32_t MaxPosition() const { return FRange > FPage ? FRange - FPage : 0; }
  // Whether there is anything to scroll.
  bool Needed() const { return FRange > FPage; }
  // Setting range or page keeps the position inside the new limits.
  void SetRange(int32_t range, int32_t page);
  // Answers the position, clamped to 0..MaxPosition.
  int32_t SetPosition(int32_t value);

  Rect Thumb(const Rect& track) const;
  // The position that puts the thumb's top at `thumbTop`.
  int32_t PositionForThumbTop(const Rect& track, int32_t thumbTop) const;

 private:
  int32_t FRange = 0;
  int32_t FPage = 0;
  int32_t FPosition = 0;
};

}  // namespace ui
