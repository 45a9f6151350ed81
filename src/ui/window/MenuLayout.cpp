/*
 * Measures a menu in two passes: the first finds the widest caption and the widest shortcut, the
 * second gives each item the common width and its own height.
 */
#include "ui/window/MenuLayout.h"

#include <algorithm>

#include "ui/window/PopupMenu.h"

namespace ui {

Font MenuFont() { return Font{}; }

std::vector<Size> MeasureMenuItems(const std::vector<MenuItem*>& items, const Font& font, TextMetrics& metrics) {
  const int32_t lineHeight = metrics.TextExtent(font, u"Wg").Height;
  int32_t captionWidth = 0;
  int32_t shortCutWidth = 0;
  for (const MenuItem* item : items) {
    if (item->IsLine()) continue;
    captionWidth = std::max(captionWidth, metrics.TextExtent(font, item->Caption()).Width);
    if (const Text keys = ShortCutToText(item->ShortCut()); !keys.empty()) {
      shortCutWidth = std::max(shortCutWidth, metrics.TextExtent(font, keys).Width);
    }
  }
  // Captions up to 100 and shortcuts up to 40 give 28 + 100 + 32 + 40 + 16 = 216; without
  // shortcuts the gap goes too, leaving 144.
  const int32_t width = MenuGeometry::kTextLeft + captionWidth +
                        (shortCutWidth > 0 ? MenuGeometry::kShortCutGap + shortCutWidth : 0) +
                        MenuGeometry::kTextRight;
  std::vector<Size> sizes;
  sizes.reserve(items.size());
  for (const MenuItem* item : items) {
    // A line height of 15 makes a text item 23 high.
    sizes.push_back(Size{width, item->IsLine() ? MenuGeometry::kLineHeight
                                               : lineHeight + 2 * MenuGeometry::kVerticalPadding});
  }
  return sizes;
}

}  // namespace ui
