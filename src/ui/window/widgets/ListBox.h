#pragma once
// A list box of text rows with one selected row. Each row is drawn in a face
// that has its letters, so that a list naming languages each in its own
// script shows every name whole. User-interface thread only.
#include "ui/window/widgets/CustomListControl.h"

namespace ui {

class ListBox : public CustomListControl {
 public:
  explicit ListBox(Component* owner) : CustomListControl(owner) { SetBounds(0, 0, 121, 97); }

  // The face row `index` is drawn in: the one the list's font resolves to
  // for the row's letters (ChooseFace); the list's own face without a
  // catalogue of fonts.
  Text ItemFace(int32_t index) const;
};

}  // namespace ui
