#pragma once
// A list box of text rows with one selected row. User-interface thread only.
#include "ui/window/widgets/CustomListControl.h"

namespace ui {

class ListBox : public CustomListControl {
 public:
  explicit ListBox(Component* owner) : CustomListControl(owner) { SetBounds(0, 0, 121, 97); }
};

}  // namespace ui
