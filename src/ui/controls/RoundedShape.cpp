/*
 * Turns a size, border width and corner radius into a shape value and paints such values.
 * RoundedShapeFor picks the kind and fills in just the geometry that kind needs; PaintRoundedShape
 * clears the canvas and then draws by kind.
 */
#include "ui/controls/RoundedShape.h"

namespace ui {

RoundedShape RoundedShapeFor(int32_t cw, int32_t ch, int32_t borderWidth, int32_t cornerRadius) {
  RoundedShape shape;
  // No border also means no inner fill, whatever the corner radius.
  if (borderWidth <= 0) return shape;
  if (cornerRadius < 2) {
    shape.ShapeKind = RoundedShape::Outline;
    shape.OutlineRect = RectF{0, 0, static_cast<float>(cw - 1), static_cast<float>(ch - 1)};
    return shape;
  }
  shape.ShapeKind = RoundedShape::Rounded;
  // The halving is done in integers and d is the arcs' diameter: radius 30 gives d 15, and at
  // width 200 the right-hand squares run from 184 to 199.
  const float d = static_cast<float>(cornerRadius / 2);
  const float right = static_cast<float>(cw) - d - 1;
  const float bottom = static_cast<float>(ch) - d - 1;
  shape.Path.Arcs = {
      {RectF{0, 0, d, d}, 180, 90},
      {RectF{right, 0, d, d}, 270, 90},
      {RectF{right, bottom, d, d}, 0, 90},
      {RectF{0, bottom, d, d}, 90, 90},
  };
  return shape;
}

void PaintRoundedShape(Canvas& canvas, const RoundedShape& shape, Argb outside, const Pen& pen, Argb fill) {
  canvas.SetHighQuality(true);
  canvas.Clear(outside);
  switch (shape.ShapeKind) {
    case RoundedShape::OutsideOnly: break;
    // The inside of a plain outline keeps the outside colour.
    case RoundedShape::Outline: canvas.DrawRectangle(shape.OutlineRect, pen); break;
    // The fill comes last and covers the inner half of the outline.
    case RoundedShape::Rounded:
      canvas.DrawPath(shape.Path, pen);
      canvas.FillPath(shape.Path, fill);
      break;
  }
}

}  // namespace ui
