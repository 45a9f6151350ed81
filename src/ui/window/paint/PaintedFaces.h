#pragma once
// Painted faces kept by what decides them: a face whose anti-aliased shapes
// cost Wine milliseconds to fill is painted once and then copied, for every
// row that shows it and every paint that repeats it. User-interface thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "ui/window/paint/Canvas.h"

namespace ui {

struct FaceKey {
  // A bitmap draws only onto a canvas of its own kind.
  std::type_index CanvasKind;
  Size Dimensions;
  // Whatever else decides the face: its look, colours, widths.
  std::vector<int64_t> Looks;

  bool operator==(const FaceKey& other) const {
    return CanvasKind == other.CanvasKind && Dimensions == other.Dimensions && Looks == other.Looks;
  }
};

class PaintedFaces {
 public:
  explicit PaintedFaces(size_t kept) : FKept(kept) {}

  // Copies the face for `key` onto `canvas` at `at`, painting it on a new
  // bitmap with `paint` the first time; false when no bitmap can be made.
  bool Draw(Canvas& canvas, Point at, const FaceKey& key, const std::function<void(Canvas&)>& paint);

 private:
  size_t FKept;
  std::vector<std::pair<FaceKey, std::unique_ptr<Canvas>>> FFaces;  // oldest first
};

}  // namespace ui
