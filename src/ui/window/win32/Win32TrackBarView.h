#pragma once
// The platform's track bar behind the layer's one: range, page and position
// follow the control, the user's moves are reported back, and its
// background takes the control's colour. User-interface thread only.
#include "ui/window/scroll/TrackBar.h"
#include "ui/window/win32/Win32ControlColors.h"
#include "ui/window/win32/Win32ControlView.h"

namespace ui::win32 {

class Win32TrackBarView : public Win32ControlView {
 public:
  explicit Win32TrackBarView(TrackBar& bar);

  void ContentChanged() override;

 protected:
  bool OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  TrackBar& FBar;
  ControlColors FColors;
};

}  // namespace ui::win32
