#pragma once
// The bottom of a hosted page: a vertical list at the page's foot whose last
// row is a colour panel with the right-aligned row of buttons, as the main
// window's own bottom. User-interface thread only.
#include <cstdint>

#include "foundation/text/Text.h"
#include "ui/controls/ColorPanel.h"
#include "ui/controls/GUIPanelHVList.h"
#include "ui/controls/KRVGlyphButton.h"
#include "ui/window/core/Form.h"

struct TPageBottomBar {
  TGUIPanelVList* List;
  TColorPanel* Panel;
  TGUIPanelHList* Buttons;
};

// Made inside `page`, which owns them.
TPageBottomBar NewPageBottomBar(ui::Control* page);
// A button of the row; the tag orders it (the closing button's 99 last).
TKRVGlyphButton* NewBarButton(const TPageBottomBar& bar, int32_t tag, TextView caption);
// The pages' own font, which their labels and buttons inherit.
void UsePageFont(ui::Form& page);
