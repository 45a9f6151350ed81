#pragma once
// Named pictures, each kept in several source sizes; a control picks the size
// that suits it and asks the collection to draw that one, or lets the
// collection scale the best-fitting one into a box. Items also have an index,
// in the order they were added. User-interface thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/text/Text.h"
#include "ui/window/core/Geometry.h"

namespace ui {

class Canvas;

class ImageCollection {
 public:
  virtual ~ImageCollection() = default;
  // The sizes of the item's source images in order; nullptr for an unknown name.
  virtual const std::vector<Size>* ItemSizes(TextView name) const = 0;
  virtual void Draw(Canvas& canvas, TextView name, size_t imageIndex, Point at) = 0;
  // The item scaled proportionally into `box`, centred, from its best-fitting source.
  virtual void DrawScaled(Canvas& canvas, TextView name, const Rect& box) = 0;
  // −1 for an unknown name; an empty name for an index out of range.
  virtual int32_t IndexOf(TextView name) const = 0;
  virtual TextView NameOf(int32_t index) const = 0;
};

}  // namespace ui
