#pragma once
// The rounded card that panels paint: the outside colour everywhere, then
// nothing more without a border, a plain outline when the corner radius is
// below 2, or else a closed path of four quarter arcs in squares of half the
// radius, outlined and then filled. Plain values: safe to copy across threads.
#include <cstdint>

#include "ui/window/paint/Canvas.h"

namespace ui {

struct RoundedShape {
  enum Kind { OutsideOnly, Outline, Rounded };
  Kind ShapeKind = OutsideOnly;
  RectF OutlineRect;  // Outline: the rectangle the pen draws
  ArcPath Path;       // Rounded: four quarter arcs, drawn then filled
};

RoundedShape RoundedShapeFor(int32_t clientWidth, int32_t clientHeight, int32_t borderWidth, int32_t cornerRadius);

// Clears the canvas to `outside` with smoothing on, then draws `shape`.
void PaintRoundedShape(Canvas& canvas, const RoundedShape& shape, Argb outside, const Pen& pen, Argb fill);

}  // namespace ui
