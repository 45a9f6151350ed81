/*
 * Item sizes come from two passes: the first finds the widest caption and the widest shortcut
 * separately, the second gives every item the width of both columns together.
 */
#include "ui/window/menus/MenuLayout.h"

#include <algorithm>

#include "ui/window/menus/PopupMenu.h"

namespace ui {

Font MenuFont() { return Font{}; }

MenuGeometry MenuGeometry::ForDpi(int32_t pixelsPerInch) {
  const MenuGeometry at96;
  // The values are positional and must follow the order of the struct's fields.
  return MenuGeometry{ScaleForDpi(at96.TextLeft, pixelsPerInch), ScaleForDpi(at96.TextRight, pixelsPerInch),
                      ScaleForDpi(at96.ShortCutGap, pixelsPerInch), ScaleForDpi(at96.VerticalPadding, pixelsPerInch),
                      ScaleForDpi(at96.LineHeight, pixelsPerInch)};
}

std::vector<Size> MeasureMenuItems(const std::vector<MenuItem*>& items, const Font& font, TextMetrics& metrics,
                                   const MenuGeometry& geometry) {
  // Measured on a fixed sample, so the height does not depend on the captions.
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
  // At 96 per inch, a 100-pixel caption and a 40-pixel shortcut give 28 + 100 + 32 + 40 + 16 =
  // 216. Without shortcuts the gap goes too, leaving 144.
  const int32_t width = geometry.TextLeft + captionWidth + (shortCutWidth > 0 ? geometry.ShortCutGap + shortCutWidth : 0) +
                        geometry.TextRight;
  std::vector<Size> sizes;
  sizes.reserve(items.size());
  for (const MenuItem* item : items) {
    sizes.push_back(Size{width, item->IsLine() ? geometry.LineHeight : lineHeight + 2 * geometry.VerticalPadding});
  }
  return sizes;
}

}  // namespace ui
