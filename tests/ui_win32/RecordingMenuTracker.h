#pragma once
// A menu tracker that records the menu asked for instead of showing it, for
// the test's duration. One thread.
#include "ui/window/menus/MenuTracker.h"
#include "ui/window/menus/PopupMenu.h"

namespace uitest {

class RecordingTracker : public ui::MenuTracker {
 public:
  RecordingTracker() : FPrevious(ui::SetMenuTracker(this)) {}
  ~RecordingTracker() override { ui::SetMenuTracker(FPrevious); }
  RecordingTracker(const RecordingTracker&) = delete;
  RecordingTracker& operator=(const RecordingTracker&) = delete;
  ui::MenuItem* Track(ui::PopupMenu& menu, const std::vector<ui::MenuItem*>&, ui::Point screen) override {
    Component = menu.PopupComponent();
    At = screen;
    ++Tracked;
    return nullptr;
  }
  // The last menu's control and place, and how many were asked for.
  ui::Control* Component = nullptr;
  ui::Point At;
  int Tracked = 0;

 private:
  ui::MenuTracker* FPrevious;
};

}  // namespace uitest
