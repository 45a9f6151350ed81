#pragma once
// The image collection proper: items added by name from file bytes (PNG,
// ICO, JPEG, ...) through a decoder; adding to a name that exists adds source
// sizes to that item. Scaled copies are made once per size and kept.
// User-interface thread only.
#include <unordered_map>
#include <vector>

#include "ui/window/images/ImageCollection.h"
#include "ui/window/images/ImageDecoder.h"
#include "ui/window/images/PixelImage.h"

namespace ui {

class NamedImageCollection final : public ImageCollection {
 public:
  // `decoder` is not owned and must outlive the collection.
  explicit NamedImageCollection(ImageDecoder& decoder) : FDecoder(decoder) {}

  // Adds every picture in `bytes` to the item `name`; answers the item's
  // index, or −1 (and changes nothing) when the bytes hold no readable picture.
  int32_t Add(TextView name, const std::vector<uint8_t>& bytes);
  int32_t Add(TextView name, PixelImage image);
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }

  const std::vector<Size>* ItemSizes(TextView name) const override;
  void Draw(Canvas& canvas, TextView name, size_t imageIndex, Point at) override;
  void DrawScaled(Canvas& canvas, TextView name, const Rect& box) override;
  int32_t IndexOf(TextView name) const override;
  TextView NameOf(int32_t index) const override;

  // The item at `size` in pixels: its best-fitting source, resampled unless it
  // has that size already; nullptr for an unknown name or a failed resampling.
  // Valid until the collection next changes or resamples.
  const PixelImage* GetBitmap(TextView name, Size size);

 private:
  struct Item {
    Text Name;
    std::vector<PixelImage> Sources;
    std::vector<Size> Sizes;
    std::vector<PixelImage> Scaled;
  };

  Item* Find(TextView name);
  const Item* Find(TextView name) const;

  ImageDecoder& FDecoder;
  std::vector<Item> FItems;
  std::unordered_map<Text, int32_t> FIndexByName;
};

}  // namespace ui
