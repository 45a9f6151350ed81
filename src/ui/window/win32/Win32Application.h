#pragma once
// The running window layer on Windows: it starts GDI+, installs the views,
// the message-queue timers, the screen's text metrics and system colours, a
// listener that moves the views to a new window style, and
// puts the real message pump into the throttled pump's seam. One per process,
// on the user-interface thread; it undoes every installation when it ends.
#include <cstdint>
#include <memory>

#include "platform/win32/Win32MessagePump.h"
#include "ui/window/core/ControlView.h"
#include "ui/window/core/Form.h"
#include "ui/window/core/Timer.h"
#include "ui/window/input/Hints.h"
#include "ui/window/paint/Style.h"
#include "ui/window/text/FaceChoice.h"
#include "ui/window/text/TextMetrics.h"
#include "ui/window/win32/Win32Services.h"

namespace ui::win32 {

class Application : public platform::Win32MessagePump, public ViewFactory {
 public:
  Application();
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The form whose hiding ends Run, and that RepaintMainForm repaints.
  void SetMainForm(Form* form) { FMainForm = form; }
  Form* MainForm() const { return FMainForm; }
  // Shows the main form and pumps until the quit message; answers its code.
  int Run();

  void RepaintMainForm() override;
  std::unique_ptr<ControlView> CreateView(Control& control) override;

 protected:
  // Offers keys to the context menus' shortcuts, then to the preview of
  // their window's form, before the window gets them.
  bool PreDispatch(const MSG& msg) override;

 private:
  class Timers;

  uintptr_t FGdiplusToken = 0;
  Form* FMainForm = nullptr;
  std::unique_ptr<Timers> FTimers;
  std::unique_ptr<HintWindow> FHints;
  platform::MessagePump* FPreviousPump = nullptr;
  ViewFactory* FPreviousFactory = nullptr;
  TimerService* FPreviousTimers = nullptr;
  std::unique_ptr<TextMetrics> FPreviousMetrics;
  StyleListener FPreviousStyleListener = nullptr;
  InterfaceLettersListener FPreviousLettersListener = nullptr;
  FontCatalogue* FPreviousFonts = nullptr;
  std::unique_ptr<Win32Services> FServices;
};

}  // namespace ui::win32
