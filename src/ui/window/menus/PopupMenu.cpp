/*
 * A context click looks for the nearest control with a menu, lets OnPopup prepare it, passes the
 * shown items to the installed tracker and clicks the one chosen. Shortcut keys reach the items
 * directly, without OnPopup or the tracker. The items and their menu share FItems: an item adds
 * itself when constructed and removes itself when destroyed.
 */
#include "ui/window/menus/PopupMenu.h"

#include <algorithm>

#include "ui/window/menus/MenuTracker.h"

namespace ui {

namespace {
MenuTracker* g_tracker = nullptr;
}

MenuTracker* CurrentMenuTracker() { return g_tracker; }

MenuTracker* SetMenuTracker(MenuTracker* tracker) {
  MenuTracker* previous = g_tracker;
  g_tracker = tracker;
  return previous;
}

MenuItem::MenuItem(PopupMenu& menu, TextView caption) : Component(&menu), FMenu(menu), FCaption(caption) {
  menu.FItems.push_back(this);
}

MenuItem::~MenuItem() {
  auto& items = FMenu.FItems;
  // The menu's destructor relies on this removal, as its loop ends only when FItems is empty.
  items.erase(std::remove(items.begin(), items.end(), this), items.end());
}

void MenuItem::Click() {
  if (FEnabled && OnClick) OnClick(*this);
}

PopupMenu::PopupMenu(Component* owner) : Component(owner) {}

PopupMenu::~PopupMenu() {
  BeginDestroy();
  // Items leave FItems as they go, before this object's members are gone.
  while (!FItems.empty()) delete FItems.back();
}

std::vector<MenuItem*> PopupMenu::ShownItems() const {
  std::vector<MenuItem*> shown;
  for (MenuItem* item : FItems) {
    if (!item->Visible()) continue;
    // Compared with the last item kept, so separators around a hidden item merge too: line, A,
    // line, line, B, line becomes A, line, B.
    if (item->IsLine() && (shown.empty() || shown.back()->IsLine())) continue;
    shown.push_back(item);
  }
  if (!shown.empty() && shown.back()->IsLine()) shown.pop_back();
  return shown;
}

void PopupMenu::Popup(int32_t x, int32_t y) {
  // OnPopup, the tracker's loop and the click may each destroy the menu.
  const LifeToken life = Life();
  if (OnPopup) OnPopup(*this);
  if (!life.Alive()) return;
  const std::vector<MenuItem*> shown = ShownItems();
  MenuItem* chosen = nullptr;
  if (!shown.empty() && g_tracker != nullptr) chosen = g_tracker->Track(*this, shown, Point{x, y});
  if (!life.Alive()) return;
  if (chosen != nullptr) chosen->Click();
  // Cleared after the click, so that OnClick can still ask which control the menu was opened for.
  if (life.Alive()) FPopupComponent = nullptr;
}

bool PopupMenu::IsShortCut(uint16_t key, ShiftState shift) {
  const TShortCut wanted = ShortCut(key, shift);
  for (MenuItem* item : FItems) {
    // Zero means no shortcut and is ruled out first, so that it cannot match a wanted value of
    // zero.
    if (item->ShortCut() != 0 && item->ShortCut() == wanted && item->Enabled()) {
      item->Click();
      // Returns at once, because the click may have destroyed the menu and the list being walked.
      return true;
    }
  }
  return false;
}

Control* FindPopupMenuHolder(Control& control) {
  for (Control* c = &control; c != nullptr; c = c->Parent()) {
    if (c->GetPopupMenu() != nullptr) return c;
  }
  return nullptr;
}

bool ShowContextMenu(Control& control, Point screen) {
  Control* holder = FindPopupMenuHolder(control);
  if (holder == nullptr) return false;
  PopupMenu* menu = holder->GetPopupMenu();
  // Set before Popup so that OnPopup can read it. For a menu found on a parent this is the parent,
  // not the control clicked.
  menu->SetPopupComponent(holder);
  menu->Popup(screen.X, screen.Y);
  return true;
}

bool IsContextMenuShortCut(Control& control, uint16_t key, ShiftState shift) {
  for (Control* c = &control; c != nullptr; c = c->Parent()) {
    // A disabled item does not end the search, so a parent's menu may still take the same key.
    if (c->GetPopupMenu() != nullptr && c->GetPopupMenu()->IsShortCut(key, shift)) return true;
  }
  return false;
}

}  // namespace ui
