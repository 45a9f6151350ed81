/*
 * Looks a face up by its key, paints and stores it on a miss, then copies it from its bitmap.
 */
#include "ui/window/paint/PaintedFaces.h"

#include <algorithm>

namespace ui {

bool PaintedFaces::Draw(Canvas& canvas, Point at, const FaceKey& key, const std::function<void(Canvas&)>& paint) {
  auto found = std::find_if(FFaces.begin(), FFaces.end(), [&](const auto& face) { return face.first == key; });
  if (found == FFaces.end()) {
    std::unique_ptr<Canvas> face = canvas.CreateBitmap(key.Dimensions.Width, key.Dimensions.Height);
    if (!face) return false;
    paint(*face);
    // A hit does not reorder the list, so the face painted longest ago goes, however recently it
    // was copied.
    if (FFaces.size() >= FKept) FFaces.erase(FFaces.begin());
    FFaces.emplace_back(key, std::move(face));
    found = std::prev(FFaces.end());
  }
  canvas.DrawBitmap(*found->second, BoundsRect(at.X, at.Y, key.Dimensions.Width, key.Dimensions.Height));
  return true;
}

}  // namespace ui
