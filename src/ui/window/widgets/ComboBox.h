#pragma once
// A drop-down list without typing. User-interface thread only.
#include "ui/window/widgets/CustomListControl.h"

namespace ui {

class ComboBox : public CustomListControl {
 public:
  explicit ComboBox(Component* owner) : CustomListControl(owner) { SetBounds(0, 0, 145, 23); }
};

}  // namespace ui
