#pragma once
// Shows a pop-up menu and lets the user choose from it. The Windows half
// installs one that draws the menu in the active style; natively there is
// none unless a test installs its own.
#include <vector>

#include "ui/window/core/Geometry.h"

namespace ui {

class MenuItem;
class PopupMenu;

class MenuTracker {
 public:
  virtual ~MenuTracker() = default;
  // Shows `items` (the menu's shown items) at `screen` until the user chooses
  // one or dismisses the menu; answers the item chosen or nullptr.
  virtual MenuItem* Track(PopupMenu& menu, const std::vector<MenuItem*>& items, Point screen) = 0;
};

MenuTracker* CurrentMenuTracker();
// Installs `tracker` (not owned) and answers the previous one.
MenuTracker* SetMenuTracker(MenuTracker* tracker);

}  // namespace ui
