#pragma once
// The geometry of a pop-up menu drawn by the layer: every item as wide as the
// widest one needs, text items one line high plus padding, separators thin.
// Value types and pure functions.
#include <cstdint>
#include <vector>

#include "ui/window/core/Geometry.h"
#include "ui/window/paint/Font.h"
#include "ui/window/text/TextMetrics.h"

namespace ui {

class MenuItem;

// The spacing of a menu's items; the defaults are the pixels at 96 per inch.
struct MenuGeometry {
  int32_t TextLeft = 28;        // room for a check mark or picture
  int32_t TextRight = 16;       // after the caption or shortcut
  int32_t ShortCutGap = 32;     // between caption and shortcut columns
  int32_t VerticalPadding = 4;  // above and below a line of text
  int32_t LineHeight = 9;       // a separator item

  // The spacing in the pixels of a screen of `pixelsPerInch`.
  static MenuGeometry ForDpi(int32_t pixelsPerInch);
};

// The font a menu is written in.
Font MenuFont();

// The size of each of `items` in order; all share the width of the widest.
std::vector<Size> MeasureMenuItems(const std::vector<MenuItem*>& items, const Font& font, TextMetrics& metrics,
                                   const MenuGeometry& geometry);

}  // namespace ui
