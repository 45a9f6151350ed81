/*
 * Stores pictures by name, with a map from name to position in the item list. Decoded bytes pass
 * through the single-picture Add, which creates the item or extends it. Scaled drawing works out
 * the target rectangle, then asks GetBitmap for a source or a kept copy of exactly that size,
 * resampling only when neither exists.
 */
#include "ui/window/images/NamedImageCollection.h"

#include <algorithm>

#include "ui/window/images/ImageSizeChoice.h"
#include "ui/window/paint/Canvas.h"

namespace ui {

int32_t NamedImageCollection::Add(TextView name, const std::vector<uint8_t>& bytes) {
  std::vector<PixelImage> images = FDecoder.Decode(bytes.data(), bytes.size());
  images.erase(std::remove_if(images.begin(), images.end(), [](const PixelImage& i) { return i.Empty(); }),
               images.end());
  if (images.empty()) return -1;
  int32_t index = -1;
  // All pictures go under the same name, so each call answers the same index.
  for (PixelImage& image : images) index = Add(name, std::move(image));
  return index;
}

int32_t NamedImageCollection::Add(TextView name, PixelImage image) {
  if (image.Empty()) return -1;
  // Count is read before the push below, so a new name maps to the slot its item is about to fill;
  // a known name keeps its old index. Items must not be removed or reordered without updating the
  // map.
  auto [found, inserted] = FIndexByName.try_emplace(Text(name), Count());
  if (inserted) FItems.push_back(Item{Text(name), {}, {}, {}});
  Item& item = FItems[static_cast<size_t>(found->second)];
  // Sizes and Sources grow together, since an index chosen from the sizes is used to fetch the
  // source.
  item.Sizes.push_back(image.Dimensions);
  item.Sources.push_back(std::move(image));
  return found->second;
}

NamedImageCollection::Item* NamedImageCollection::Find(TextView name) {
  const auto found = FIndexByName.find(Text(name));
  return found == FIndexByName.end() ? nullptr : &FItems[static_cast<size_t>(found->second)];
}

const NamedImageCollection::Item* NamedImageCollection::Find(TextView name) const {
  return const_cast<NamedImageCollection*>(this)->Find(name);
}

const std::vector<Size>* NamedImageCollection::ItemSizes(TextView name) const {
  const Item* item = Find(name);
  return item != nullptr ? &item->Sizes : nullptr;
}

void NamedImageCollection::Draw(Canvas& canvas, TextView name, size_t imageIndex, Point at) {
  const Item* item = Find(name);
  if (item != nullptr && imageIndex < item->Sources.size()) canvas.DrawPixels(item->Sources[imageIndex], at);
}

void NamedImageCollection::DrawScaled(Canvas& canvas, TextView name, const Rect& box) {
  const Item* item = Find(name);
  if (item == nullptr) return;
  // The first source added sets the proportions, even if another source supplies the pixels.
  const Rect dest = FitProportionally(item->Sizes.front(), box);
  // Covers an empty box as well as a side that rounded down to zero.
  if (dest.Width() <= 0 || dest.Height() <= 0) return;
  if (const PixelImage* image = GetBitmap(name, Size{dest.Width(), dest.Height()}); image != nullptr) {
    canvas.DrawPixels(*image, Point{dest.Left, dest.Top});
  }
}

int32_t NamedImageCollection::IndexOf(TextView name) const {
  const auto found = FIndexByName.find(Text(name));
  return found == FIndexByName.end() ? -1 : found->second;
}

TextView NamedImageCollection::NameOf(int32_t index) const {
  if (index < 0 || index >= Count()) return {};
  return FItems[static_cast<size_t>(index)].Name;
}

const PixelImage* NamedImageCollection::GetBitmap(TextView name, Size size) {
  Item* item = Find(name);
  if (item == nullptr || size.Width <= 0 || size.Height <= 0) return nullptr;
  // Cannot be -1 here, because an item is created only together with its first non-empty source.
  const int32_t best = BestFittingImage(item->Sizes, size);
  const PixelImage& source = item->Sources[static_cast<size_t>(best)];
  if (source.Dimensions == size) return &source;
  for (const PixelImage& scaled : item->Scaled) {
    if (scaled.Dimensions == size) return &scaled;
  }
  PixelImage scaled = FDecoder.Scale(source, size);
  if (scaled.Empty() || !(scaled.Dimensions == size)) return nullptr;
  // Growing this vector may move the earlier copies, which is why pointers from previous calls
  // stop being valid.
  item->Scaled.push_back(std::move(scaled));
  return &item->Scaled.back();
}

}  // namespace ui
