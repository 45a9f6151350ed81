#pragma once
// A pop-up menu with its items, as the platform's pop-up menu component: the
// owner fills in OnPopup what the menu shows this time, Popup opens it at a
// point of the screen, and the chosen item's OnClick runs once it closes.
// Menus are drawn by the layer in the active window style (Style.h) through
// the installed menu tracker; without one (native tests) Popup chooses nothing.
// User-interface thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/text/Text.h"
#include "ui/window/core/Component.h"
#include "ui/window/core/Control.h"
#include "ui/window/input/ShortCut.h"

namespace ui {

class PopupMenu;

class MenuItem : public Component {
 public:
  // Appended to `menu`'s items, which owns it.
  explicit MenuItem(PopupMenu& menu, TextView caption = {});
  ~MenuItem() override;

  PopupMenu& Menu() const { return FMenu; }
  const Text& Caption() const { return FCaption; }
  void SetCaption(TextView value) { FCaption = Text(value); }
  // A caption of a single hyphen makes the item a separator line.
  bool IsLine() const { return FCaption == u"-"; }
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t value) { FTag = value; }
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut value) { FShortCut = value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool value) { FVisible = value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value) { FEnabled = value; }
  // Runs OnClick when the item is enabled.
  void Click();

  std::function<void(MenuItem& sender)> OnClick;

 private:
  PopupMenu& FMenu;
  Text FCaption;
  int32_t FTag = 0;
  TShortCut FShortCut = 0;
  bool FVisible = true;
  bool FEnabled = true;
};

class PopupMenu : public Component {
 public:
  explicit PopupMenu(Component* owner);
  ~PopupMenu() override;

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  MenuItem* Items(int32_t index) const { return FItems[static_cast<size_t>(index)]; }
  // The visible items in order, with runs of separators, and separators at
  // either end, left out as the platform's menus show them.
  std::vector<MenuItem*> ShownItems() const;

  // The control the menu was opened for: set by a context click before
  // OnPopup, kept until the chosen item's click has run.
  Control* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(Control* control) { FPopupComponent = control; }

  // Raises OnPopup, shows the menu at (x, y) on the screen and clicks the
  // item chosen; nothing is shown when no item is visible.
  void Popup(int32_t x, int32_t y);
  // Clicks the enabled item with this shortcut, hidden ones included as the
  // platform does; answers whether there was one.
  bool IsShortCut(uint16_t key, ShiftState shift);

  std::function<void(PopupMenu& sender)> OnPopup;

 private:
  friend class MenuItem;

  std::vector<MenuItem*> FItems;
  Control* FPopupComponent = nullptr;
};

// The control whose context menu `control` opens: itself when it has one,
// else the nearest parent with one; nullptr when none has.
Control* FindPopupMenuHolder(Control& control);
// Opens the context menu of `control` at a point of the screen, with the
// control that holds the menu as its PopupComponent; answers whether a menu was found.
bool ShowContextMenu(Control& control, Point screen);
// Offers a key, before anything else sees it, as a shortcut to the context
// menus of `control` and of its parents, nearest first; answers whether an
// item took it.
bool IsContextMenuShortCut(Control& control, uint16_t key, ShiftState shift);

}  // namespace ui
