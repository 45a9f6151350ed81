#pragma once
// What list boxes and drop-down lists share: their items, in order, and the
// index of the selected one (-1 for none). The window reports the user's
// choices back and OnChange follows them, whether a click or a key made them;
// the program's own changes of ItemIndex raise no event.
// User-interface thread only.
#include <cstdint>
#include <vector>

#include "ui/window/core/Control.h"

namespace ui {

class CustomListControl : public Control {
 public:
  explicit CustomListControl(Component* owner);

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // 0-based; an index outside the items answers an empty text.
  const Text& Item(int32_t index) const;
  const std::vector<Text>& Items() const { return FItems; }
  void AddItem(TextView item);
  void SetItems(const std::vector<Text>& items);
  void ClearItems();

  int32_t ItemIndex() const { return FItemIndex; }
  // An index outside the items selects none.
  void SetItemIndex(int32_t value);

  // The view reports the item the user picked.
  void ItemPickedInView(int32_t index);

  // After the user picked another item.
  NotifyEvent OnChange;

 private:
  void ItemsChanged();

  std::vector<Text> FItems;
  int32_t FItemIndex = -1;
};

}  // namespace ui
