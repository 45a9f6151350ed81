#pragma once
// What the main window needs of the system beyond the window layer: the
// screen's measures, the window's maximised state, the message loop, the
// browser, pictures and the error mode. The program installs the Windows
// host; tests give a fake. User-interface thread only.
#include <cstdint>
#include <optional>

#include "foundation/text/Text.h"
#include "ui/mainwindow/MainImages.h"
#include "ui/formkit/ScreenMeasures.h"
#include "ui/window/core/Form.h"
#include "ui/window/images/ImageDecoder.h"

class TMainWindowHost {
 public:
  virtual ~TMainWindowHost() = default;

  // The screen as seen from `window` (its monitor, its density).
  virtual TScreenInfo Screen(ui::Form& window) = 0;

  virtual bool IsMaximized(ui::Form& window) = 0;
  virtual void Maximize(ui::Form& window) = 0;
  virtual void Restore(ui::Form& window) = 0;
  virtual void Minimize(ui::Form& window) = 0;
  // The window's frame changed between borderless and the system's own.
  virtual void FrameChanged(ui::Form& window, bool standardFrame) {}
  // Paints the whole window again, children included (after its transparency ends).
  virtual void Redraw(ui::Form& window) {}
  // The user pressed `button` on `source`, a part of the title bar: the
  // window follows the pointer until the button is released.
  virtual void BeginMove(ui::Form& window, ui::Control& source, ui::MouseButton button) {}

  // Ends the message loop once the present message has been handled.
  virtual void Terminate() = 0;
  virtual bool Terminated() const = 0;
  virtual void ProcessMessages() = 0;

  virtual void OpenWebsite() = 0;
  // A plain message box centred on the screen.
  virtual void ShowMessage(TextView text) = 0;
  // What the user's short dates put between day, month and year.
  virtual Text DateSeparator() = 0;

  // Sets the error mode that fails critical errors without a box; answers the previous one.
  virtual uint32_t SetCriticalErrorMode() = 0;
  virtual void RestoreErrorMode(uint32_t mode) = 0;

  // The removal watchdog's simulated click: the mouse cursor's place on the
  // screen (nothing when unknown), moving it, whether a point shows the
  // desktop itself, and a press and release of the left button where it is.
  virtual std::optional<ui::Point> CursorPos() { return std::nullopt; }
  virtual void SetCursorPos(ui::Point) {}
  virtual bool IsDesktopAt(ui::Point) { return false; }
  virtual void ClickLeftButton() {}

  // Pictures and their decoder; nullptr when the host has none.
  virtual TPictureSource* Pictures() = 0;
  virtual ui::ImageDecoder* Decoder() = 0;
};
