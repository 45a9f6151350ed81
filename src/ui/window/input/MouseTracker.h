#pragma once
// Which control the mouse is over. Moving to another control tells the one
// left and then the one entered; a destroyed control is forgotten.
// User-interface thread only.
namespace ui {

class Control;

class MouseTracker {
 public:
  static MouseTracker& Instance();
  // `target`: the control under the mouse, or nullptr when it left them all.
  void MoveTo(Control* target);
  Control* Hovered() const { return FHovered; }
  void Forget(Control* control);

 private:
  Control* FHovered = nullptr;
};

}  // namespace ui
