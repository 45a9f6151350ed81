#pragma once
// What the user does in the window of one windowed control (the host), routed
// to the host and its windowless children: hit testing, the press that a click
// needs, double clicks, the wheel offered up the parents, the context menu's
// target and the keys. The view only turns window messages into these calls.
//
// Any handler may destroy the control it was called for, its parents or the
// whole form, and with the host the view that owns this router. After every
// handler the router checks the lives it still needs and touches nothing that
// is gone; each call answers whether the router still exists, and a caller
// told no returns at once, touching nothing of the host or its view.
// User-interface thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/window/core/Component.h"
#include "ui/window/core/Control.h"

namespace ui {

class Form;

class InputRouter {
 public:
  explicit InputRouter(Control& host);
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // `at` in the host's client area. The second press of a double click is a
  // press too (`doublePress`, told to the control as ssDouble); a left one
  // double-clicks instead of clicking.
  [[nodiscard]] bool MouseDown(MouseButton button, ShiftState shift, Point at, bool doublePress);
  // Only a live control under the mouse gets the release, and the click when
  // it was also the one pressed.
  [[nodiscard]] bool MouseUp(MouseButton button, ShiftState shift, Point at);
  [[nodiscard]] bool MouseMove(ShiftState shift, Point at);
  // The mouse left the host's window.
  [[nodiscard]] bool MouseLeave();
  // The control under `at` first, then its parents up to the form (with
  // `bubble` off, the host alone); `clientPoint` maps the wheel's place into
  // the client area of the control asked. `handled`: one of them took it.
  [[nodiscard]] bool MouseWheel(ShiftState shift, int32_t delta, Point at, bool bubble,
                                const std::function<Point(Control&)>& clientPoint, bool& handled);
  // The context menu of the control under `at` (in the host's client area),
  // or of the host itself when `at` is null (from the keyboard), opened at
  // `screen`.
  [[nodiscard]] bool ContextMenu(const Point* at, Point screen);
  // A key in the host's window, after PreviewKeyDown or PreviewKeyUp let it
  // through (a form that previews keys has seen it there already).
  [[nodiscard]] bool KeyDown(uint16_t& key, ShiftState shift);
  [[nodiscard]] bool KeyUp(uint16_t& key, ShiftState shift);
  // The pointer for the mouse at `at`: the first that asks for one from the
  // deepest enabled control under it up to the host. crDefault: the window's
  // own. Runs no handler.
  TCursor CursorAt(Point at) const;

 private:
  // Taken on the stack first thing in every call: whether the router and its
  // host still exist, asked without touching either.
  struct Lives {
    std::weak_ptr<const void> Router;
    LifeToken Host;
    bool Alive() const { return !Router.expired() && Host.Alive(); }
  };
  Lives Watch() const { return Lives{FLife, FHostLife}; }

  Control& FHost;
  LifeToken FHostLife;
  std::shared_ptr<const void> FLife = std::make_shared<char>();
  LifeToken FPressed;                  // the control the press under way started on
  Control* FPressedControl = nullptr;  // compared only, never followed
  bool FDoublePress = false;           // the press under way is a double click's second
};

// Offers a key pressed in `control`'s window, before anything else sees it,
// to the shortcuts of the context menus (from `control` up), then to its form
// when that previews keys. Answers whether the key still goes to `control`:
// not when an item took it, the form cleared it, or `control` is gone.
bool PreviewKeyDown(Control& control, uint16_t& key, ShiftState shift);
// A key released in `control`'s window, offered to its form first when that
// previews keys. Answers whether it still goes to `control`.
bool PreviewKeyUp(Control& control, uint16_t& key, ShiftState shift);
// The whole way of a key: the preview from `focused` (the form when nothing
// has focus), then `focused` itself.
void DispatchKeyDown(Form& form, Control* focused, uint16_t& key, ShiftState shift);

}  // namespace ui
