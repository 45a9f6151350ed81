#pragma once
// The geometry of a pop-up menu drawn by the layer: every item as wide as the
// widest one needs, text items one line high plus padding, separators thin.
// Value types and pure functions.
#include <cstdint>
#include <vector>

#include "ui/window/Font.h"
#include "ui/window/Geometry.h"
#include "ui/window/TextMetrics.h"

namespace ui {

class MenuItem;

struct MenuGeometry {
  static constexpr int32_t kTextLeft = 28;        // room for a check mark or picture
  static constexpr int32_t kTextRight = 16;       // after the caption or shortcut
  static constexpr int32_t kShortCutGap = 32;     // between caption and shortcut columns
  static constexpr int32_t kVerticalPadding = 4;  // above and below a line of text
  static constexpr int32_t kLineHeight = 9;       // a separator item
};

// The font a menu is written in.
Font MenuFont();

// The size of each of `items` in order; all share the width of the widest.
std::vector<Size> MeasureMenuItems(const std::vector<MenuItem*>& items, const Font& font, TextMetrics& metrics);

}  // namespace ui
