#pragma once
// Named pictures, each kept in several source sizes; a control picks the size
// that suits it and asks the collection to draw that one. User-interface
// thread only.
#include <vector>

#include "foundation/text/Text.h"
#include "ui/window/Geometry.h"

namespace ui {

class Canvas;

class ImageCollection {
 public:
  virtual ~ImageCollection() = default;
  // The sizes of the item's source images in order; nullptr for an unknown name.
  virtual const std::vector<Size>* ItemSizes(TextView name) const = 0;
  virtual void Draw(Canvas& canvas, TextView name, size_t imageIndex, Point at) = 0;
};

}  // namespace ui
