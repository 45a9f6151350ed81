#pragma once
// For tests of what a handler may do to the controls around it: the kinds of
// control a handler sits on and what it may destroy, one call that puts an
// action into any of a control's input handlers, and a menu tracker that
// chooses the first item without a menu loop.
#include <functional>
#include <utility>
#include <vector>

#include "UiTestControls.h"
#include "ui/window/core/Control.h"
#include "ui/window/core/GraphicControl.h"
#include "ui/window/menus/MenuTracker.h"
#include "ui/window/menus/PopupMenu.h"
#include "ui/window/widgets/ComboBox.h"
#include "ui/window/widgets/Edit.h"
#include "ui/window/widgets/ListBox.h"

namespace uitest {

enum class TargetKind { Windowless, Windowed, Edit, List, Combo };
inline constexpr std::pair<TargetKind, const char*> kTargetKinds[] = {{TargetKind::Windowless, "windowless control"},
                                                                      {TargetKind::Windowed, "windowed control"},
                                                                      {TargetKind::Edit, "edit"},
                                                                      {TargetKind::List, "list box"},
                                                                      {TargetKind::Combo, "combo box"}};
inline bool IsPlatformControl(TargetKind kind) {
  return kind == TargetKind::Edit || kind == TargetKind::List || kind == TargetKind::Combo;
}

// A control of `kind` placed on `parent`, 50x50 at (10, 10).
inline ui::Control* MakeTarget(TargetKind kind, ui::Control* parent) {
  ui::Control* target = nullptr;
  switch (kind) {
    case TargetKind::Windowless: target = new ui::GraphicControl(parent); break;
    case TargetKind::Windowed: target = new Button(parent, 50, 50); break;
    case TargetKind::Edit: target = new ui::Edit(parent); break;
    case TargetKind::List: target = new ui::ListBox(parent); break;
    case TargetKind::Combo: target = new ui::ComboBox(parent); break;
  }
  target->SetParent(parent);
  target->SetBounds(10, 10, 50, 50);
  return target;
}

// What a handler destroys: the control it sits on, that control's parent, or the form.
enum class Victim { Target, Parent, Form };
inline constexpr std::pair<Victim, const char*> kVictims[] = {
    {Victim::Target, "control"}, {Victim::Parent, "parent"}, {Victim::Form, "form"}};
// The victim among a scene's `target`, `parent` and `form`.
template <typename Scene>
ui::Control* VictimOf(Victim victim, Scene& scene) {
  switch (victim) {
    case Victim::Target: return scene.target;
    case Victim::Parent: return scene.parent;
    case Victim::Form: break;
  }
  return scene.form;
}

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
