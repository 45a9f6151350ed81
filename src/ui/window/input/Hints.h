#pragma once
// Tooltips: when the mouse rests on a control that shows hints and has one,
// its hint appears after a pause and goes after a while, when the mouse
// leaves the control or when a button is pressed. The mouse tracker reports
// the control under the mouse; a hint window installed by the Windows view
// shows the text. User-interface thread only.
#include <cstdint>

#include "foundation/text/Text.h"
#include "ui/window/core/Timer.h"

namespace ui {

class Control;

class HintWindow {
 public:
  virtual ~HintWindow() = default;
  virtual void ShowHint(const Text& text) = 0;
  virtual void HideHint() = 0;
};

class HintController {
 public:
  // The platform's tooltip timing: shown after half a second, for five.
  static constexpr uint32_t kShowPause = 500;
  static constexpr uint32_t kHidePause = 5000;

  static HintController& Instance();
  // Installs `window` (not owned) and answers the previous one; installing
  // nullptr also stops what runs.
  HintWindow* SetWindow(HintWindow* window);
  // The control under the mouse, or nullptr.
  void HoverChanged(Control* control);
  // A mouse button went down: the hint goes and does not come back until the mouse moves on.
  void Cancel();
  bool HintShown() const { return FShown; }

 private:
  HintController();
  void Show();
  void Hide();

  HintWindow* FWindow = nullptr;
  Control* FControl = nullptr;
  bool FShown = false;
  Timer FShowTimer;
  Timer FHideTimer;
};

}  // namespace ui
