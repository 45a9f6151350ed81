/*
 * Looks a face up by its key and, if it is new, paints and keeps it.
 */
#include "ui/applist/CardFaces.h"

#include <algorithm>

ui::Canvas* TCardFaces::Face(ui::Canvas& canvas, const TCardFaceKey& key,
                             const std::function<void(ui::Canvas&)>& paint) {
  const auto found = std::find_if(FFaces.begin(), FFaces.end(), [&](const auto& face) { return face.first == key; });
  if (found != FFaces.end()) return found->second.get();
  std::unique_ptr<ui::Canvas> face = canvas.CreateBitmap(key.Width, key.Height);
  if (!face) return nullptr;
  paint(*face);
  // The oldest face goes, however recently used; a pointer to it handed out earlier dies with it.
  if (FFaces.size() >= kKept) FFaces.erase(FFaces.begin());
  FFaces.emplace_back(key, std::move(face));
  return FFaces.back().second.get();
}
