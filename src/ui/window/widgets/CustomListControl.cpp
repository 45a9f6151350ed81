/*
 * Holds the rows and the selected index, which is -1 or a valid row. Changes by the program go
 * through ItemsChanged to the view, while a pick in the view comes back through ItemPickedInView
 * and raises OnChange.
 */
#include "ui/window/widgets/CustomListControl.h"

#include "ui/window/core/ControlView.h"

namespace ui {

CustomListControl::CustomListControl(Component* owner) : Control(owner, true) {
  SetColor(clWindow);
  SetTabStop(true);
}

const Text& CustomListControl::Item(int32_t index) const {
  // Static, so that the reference answered for a bad index stays valid.
  static const Text empty;
  return index >= 0 && index < Count() ? FItems[static_cast<size_t>(index)] : empty;
}

void CustomListControl::AddItem(TextView item) {
  FItems.emplace_back(item);
  ItemsChanged();
}

void CustomListControl::SetItems(const std::vector<Text>& items) {
  FItems = items;
  // The old index could now name another row or none.
  FItemIndex = -1;
  ItemsChanged();
}

void CustomListControl::ClearItems() { SetItems({}); }

void CustomListControl::SetItemIndex(int32_t value) {
  if (value < 0 || value >= Count()) value = -1;
  if (value == FItemIndex) return;
  FItemIndex = value;
  ItemsChanged();
}

void CustomListControl::ItemPickedInView(int32_t index) {
  if (index < 0 || index >= Count()) index = -1;
  if (index == FItemIndex) return;
  FItemIndex = index;
  // The view made this choice itself, so it is not told to reload.
  if (OnChange) OnChange(*this);
}

void CustomListControl::ItemsChanged() {
  if (View() != nullptr) View()->ContentChanged();
  Invalidate();
}

}  // namespace ui
