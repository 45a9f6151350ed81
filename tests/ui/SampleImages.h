#pragma once
// A collection with one item, "trash", in a few sizes, that records what it
// was asked to draw.
#include <vector>

#include "ui/window/images/ImageCollection.h"

namespace uitest {

class SampleImages : public ui::ImageCollection {
 public:
  SampleImages() = default;
  explicit SampleImages(std::vector<ui::Size> sizes) : FSizes(std::move(sizes)) {}

  const std::vector<ui::Size>* ItemSizes(TextView name) const override {
    return name == u"trash" ? &FSizes : nullptr;
  }
  void Draw(ui::Canvas&, TextView, size_t imageIndex, ui::Point at) override {
    DrawnIndex = imageIndex;
    DrawnAt = at;
  }
  void DrawScaled(ui::Canvas&, TextView, const ui::Rect& box) override { DrawnBox = box; }
  int32_t IndexOf(TextView name) const override { return name == u"trash" ? 0 : -1; }
  TextView NameOf(int32_t index) const override { return index == 0 ? u"trash" : u""; }

  size_t DrawnIndex = 99;
  ui::Point DrawnAt;
  ui::Rect DrawnBox;

 private:
  std::vector<ui::Size> FSizes{{16, 16}, {24, 24}, {32, 32}};
};

}  // namespace uitest
