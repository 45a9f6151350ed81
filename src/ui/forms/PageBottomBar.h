#pragma once
// The bottom of a hosted page: a vertical list at the page's foot whose last
// row is a colour panel with the right-aligned row of buttons, as the main
// window's own bottom. User-interface thread only.
#include "ui/controls/ColorPanel.h"
#include "ui/controls/GUIPanelHVList.h"

struct TPageBottomBar {
  TGUIPanelVList* List;
  TColorPanel* Panel;
  TGUIPanelHList* Buttons;
};

// Made inside `page`, which owns them.
TPageBottomBar NewPageBottomBar(ui::Control* page);
