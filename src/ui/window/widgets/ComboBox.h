#pragma once
// A drop-down list without typing: OnChange follows the user's picks only.
// User-interface thread only.
#include "ui/window/widgets/CustomListControl.h"

namespace ui {

class ComboBox : public CustomListControl {
 public:
  explicit ComboBox(Component* owner) : CustomListControl(owner) { SetBounds(0, 0, 145, 23); }

  NotifyEvent OnChange;

 protected:
  void UserSelectionChanged() override {
    if (OnChange) OnChange(*this);
  }
};

}  // namespace ui
