/*
 * Mouse and key events become handler calls on the host or a control inside it. A mouse call finds
 * its target by hit test, works out the target's offset, runs the handlers through GuardedCall and
 * asks the life tokens before it goes on. MouseDown leaves the pressed control in members that the
 * next MouseUp reads and clears. Keys pass through the free preview functions first, which offer
 * them to menu shortcuts and the form.
 */
#include "ui/window/input/InputRouter.h"

#include "ui/window/core/CallbackErrors.h"
#include "ui/window/core/Form.h"
#include "ui/window/input/Hints.h"
#include "ui/window/input/MouseTracker.h"
#include "ui/window/menus/PopupMenu.h"

namespace ui {

namespace {

// `target` (the host or a windowless descendant) in the host's client area.
Point OffsetIn(const Control& host, const Control& target) {
  // A control at (10, 5) in a windowless panel at (20, 30) gives (30, 35), so the host's point
  // (34, 40) becomes (4, 5) in that control.
  Point offset;
  for (const Control* c = &target; c != nullptr && c != &host; c = c->Parent()) {
    offset.X += c->Left();
    offset.Y += c->Top();
  }
  return offset;
}

// Whether `candidate` is `root` or one of its windowless descendants, found
// without touching `candidate`, which may have been destroyed.
bool HoldsWindowless(const Control& root, const Control* candidate) {
  if (candidate == &root) return true;
  for (int32_t i = 0; i < root.ControlCount(); ++i) {
    const Control* child = root.Controls(i);
    if (!child->IsWindowed() && HoldsWindowless(*child, candidate)) return true;
  }
  return false;
}

}  // namespace

InputRouter::InputRouter(Control& host) : FHost(host), FHostLife(host.Life()) {}

bool InputRouter::MouseDown(MouseButton button, ShiftState shift, Point at, bool doublePress) {
  // The tokens are copied to the stack because the members they come from go away with the router.
  const Lives lives = Watch();
  HintController::Instance().Cancel();
  Control& target = *FHost.ControlAtPos(at);
  const LifeToken targetLife = target.Life();
  const Point offset = OffsetIn(FHost, target);
  // Recorded before any handler runs: if one destroys the target, the token is dead by the release
  // and MouseUp does nothing.
  FPressed = targetLife;
  FPressedControl = &target;
  FDoublePress = doublePress;
  if (doublePress && button == MouseButton::Left) {
    GuardedCall(u"double click", [&] { target.DblClick(); });
    if (!lives.Alive()) return false;
    // Only the target is gone here, so the press is dropped but the caller may go on using the
    // router.
    if (!targetLife.Alive()) return true;
  }
  const ShiftState pressShift = doublePress ? static_cast<ShiftState>(shift | ssDouble) : shift;
  GuardedCall(u"mouse down", [&] { target.MouseDown(button, pressShift, at.X - offset.X, at.Y - offset.Y); });
  return lives.Alive();
}

bool InputRouter::MouseUp(MouseButton button, ShiftState shift, Point at) {
  const Lives lives = Watch();
  const bool pressed = FPressed.Alive();
  Control* pressedControl = FPressedControl;
  const bool doublePress = FDoublePress;
  // Cleared before the handlers, so that input routed from inside one does not meet the old press.
  FPressed = LifeToken();
  FPressedControl = nullptr;
  if (!pressed) return true;
  Control& target = *FHost.ControlAtPos(at);
  const LifeToken targetLife = target.Life();
  const Point offset = OffsetIn(FHost, target);
  // The click comes first, so that the release's handlers see what it changed
  // (a check box's new state).
  if (button == MouseButton::Left && &target == pressedControl && !doublePress) {
    // A release over another control skips this but still reaches that control's MouseUp. The
    // addresses can be compared because the pressed control was found alive above.
    GuardedCall(u"click", [&] { target.Click(); });
    if (!lives.Alive()) return false;
    if (!targetLife.Alive()) return true;
  }
  GuardedCall(u"mouse up", [&] { target.MouseUp(button, shift, at.X - offset.X, at.Y - offset.Y); });
  return lives.Alive();
}

bool InputRouter::MouseMove(ShiftState shift, Point at) {
  const Lives lives = Watch();
  Control& target = *FHost.ControlAtPos(at);
  const LifeToken targetLife = target.Life();
  // Worked out before the enter and leave handlers, which may destroy the target or its parents.
  const Point offset = OffsetIn(FHost, target);
  // Leaving one control and entering the other run handlers too.
  GuardedCall(u"mouse enter", [&] { MouseTracker::Instance().MoveTo(&target); });
  if (!lives.Alive()) return false;
  if (targetLife.Alive())
    GuardedCall(u"mouse move", [&] { target.MouseMove(shift, at.X - offset.X, at.Y - offset.Y); });
  return lives.Alive();
}

bool InputRouter::MouseLeave() {
  const Lives lives = Watch();
  // The tracker is shared by all hosts and may already point into another window, whose hover must
  // not be cleared from here.
  if (HoldsWindowless(FHost, MouseTracker::Instance().Hovered()))
    GuardedCall(u"mouse leave", [] { MouseTracker::Instance().MoveTo(nullptr); });
  return lives.Alive();
}

bool InputRouter::MouseWheel(ShiftState shift, int32_t delta, Point at, bool bubble,
                             const std::function<Point(Control&)>& clientPoint, bool& handled) {
  const Lives lives = Watch();
  handled = false;
  // Without bubbling the walk stops after the host, so its windowless children under the mouse are
  // still asked first. With bubbling it runs until there is no parent.
  Control* const last = bubble ? nullptr : FHost.Parent();
  for (Control* c = FHost.ControlAtPos(at); c != nullptr && c != last;) {
    // Each control needs its own token, since its parent is read after its handler has run.
    const LifeToken life = c->Life();
    GuardedCall(u"mouse wheel", [&] { handled = c->MouseWheel(shift, delta, clientPoint(*c)); });
    if (!lives.Alive()) return false;
    // A control that went away took the wheel with it.
    if (handled || !life.Alive()) return true;
    c = c->Parent();
  }
  return true;
}

bool InputRouter::ContextMenu(const Point* at, Point screen) {
  const Lives lives = Watch();
  // Parents without a menu of their own were asked already.
  GuardedCall(u"context menu", [&] { ShowContextMenu(at != nullptr ? *FHost.ControlAtPos(*at) : FHost, screen); });
  // Tells whether the router still exists, not whether a menu was found.
  return lives.Alive();
}

bool InputRouter::KeyDown(uint16_t& key, ShiftState shift) {
  const Lives lives = Watch();
  // A host that is itself the previewing form had its KeyDown run in PreviewKeyDown, and a second
  // call here would handle the key twice.
  if (Form* form = FHost.ParentForm(); form != &FHost || !form->KeyPreview())
    GuardedCall(u"key down", [&] { FHost.KeyDown(key, shift); });
  return lives.Alive();
}

bool InputRouter::KeyUp(uint16_t& key, ShiftState shift) {
  const Lives lives = Watch();
  if (Form* form = FHost.ParentForm(); form != &FHost || !form->KeyPreview())
    GuardedCall(u"key up", [&] { FHost.KeyUp(key, shift); });
  return lives.Alive();
}

TCursor InputRouter::CursorAt(Point at) const {
  if (!FHost.Enabled()) return crDefault;
  for (const Control* c = FHost.ControlAtPos(at, false);; c = c->Parent()) {
    // The host ends the walk even when it has no pointer of its own, which is why there is no null
    // check.
    if (c->Cursor() != crDefault || c == &FHost) return c->Cursor();
  }
}

bool PreviewKeyDown(Control& control, uint16_t& key, ShiftState shift) {
  const LifeToken life = control.Life();
  if (IsContextMenuShortCut(control, key, shift)) {
    // Zero marks the key as used for the caller too, who shares it by reference. The control is
    // not touched again, as the item's click may have destroyed it.
    key = 0;
    return false;
  }
  if (!life.Alive()) return false;
  Form* form = control.ParentForm();
  if (form != nullptr && form->KeyPreview()) form->KeyDown(key, shift);
  return key != 0 && life.Alive();
}

bool PreviewKeyUp(Control& control, uint16_t& key, ShiftState shift) {
  const LifeToken life = control.Life();
  Form* form = control.ParentForm();
  if (form != nullptr && form->KeyPreview()) form->KeyUp(key, shift);
  return key != 0 && life.Alive();
}

void DispatchKeyDown(Form& form, Control* focused, uint16_t& key, ShiftState shift) {
  // Without a focused control the form stands in, so its context menu's shortcuts still get the
  // key.
  Control& target = focused != nullptr ? *focused : form;
  if (!PreviewKeyDown(target, key, shift)) return;
  if (&target != &form) target.KeyDown(key, shift);
}

}  // namespace ui
