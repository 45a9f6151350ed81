#pragma once
// For tests of what a handler may do to the controls around it: one call puts
// an action into any of a control's input handlers, and a menu tracker that
// chooses the first item without a menu loop.
#include <functional>
#include <vector>

#include "ui/window/Control.h"
#include "ui/window/MenuTracker.h"
#include "ui/window/PopupMenu.h"

namespace uitest {

enum class Handler { MouseEnter, MouseDown, MouseUp, Click, DblClick, Wheel, KeyDown, KeyUp, MouseLeave, Popup, MenuItem };

// Makes the `handler` of `control` (Popup: of its context menu's OnPopup;
// MenuItem: of the menu's first item) run `act`.
inline void ArmHandler(Handler handler, ui::Control& control, const std::function<void()>& act) {
  switch (handler) {
    case Handler::MouseEnter: control.OnMouseEnter = [act](ui::Control&) { act(); }; break;
    case Handler::MouseLeave: control.OnMouseLeave = [act](ui::Control&) { act(); }; break;
    case Handler::Click: control.OnClick = [act](ui::Control&) { act(); }; break;
    case Handler::DblClick: control.OnDblClick = [act](ui::Control&) { act(); }; break;
    case Handler::MouseDown:
      control.OnMouseDown = [act](ui::Control&, ui::MouseButton, ui::ShiftState, int32_t, int32_t) { act(); };
      break;
    case Handler::MouseUp:
      control.OnMouseUp = [act](ui::Control&, ui::MouseButton, ui::ShiftState, int32_t, int32_t) { act(); };
      break;
    case Handler::Wheel:
      control.OnMouseWheel = [act](ui::Control&, ui::ShiftState, int32_t, ui::Point, bool&) { act(); };
      break;
    case Handler::KeyDown: control.OnKeyDown = [act](ui::Control&, uint16_t&, ui::ShiftState) { act(); }; break;
    case Handler::KeyUp: control.OnKeyUp = [act](ui::Control&, uint16_t&, ui::ShiftState) { act(); }; break;
    case Handler::Popup: control.GetPopupMenu()->OnPopup = [act](ui::PopupMenu&) { act(); }; break;
    case Handler::MenuItem: control.GetPopupMenu()->Items(0)->OnClick = [act](ui::MenuItem&) { act(); }; break;
  }
}

// Chooses the first item of every menu shown, without a menu loop.
class FirstItemTracker : public ui::MenuTracker {
 public:
  FirstItemTracker() : FPrevious(ui::SetMenuTracker(this)) {}
  ~FirstItemTracker() override { ui::SetMenuTracker(FPrevious); }
  ui::MenuItem* Track(ui::PopupMenu&, const std::vector<ui::MenuItem*>& items, ui::Point) override {
    return items.front();
  }

 private:
  ui::MenuTracker* FPrevious;
};

}  // namespace uitest
