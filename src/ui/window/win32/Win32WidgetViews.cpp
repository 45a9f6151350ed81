/*
 * Picks the native view by the control's dynamic type, tested in turn with the first match
 * winning; a class derived from a tested one matches too, so it gets its base's view.
 */
#include "ui/window/win32/Win32WidgetViews.h"

#include "ui/window/win32/Win32EditView.h"
#include "ui/window/win32/Win32ListViews.h"
#include "ui/window/win32/Win32TrackBarView.h"

namespace ui::win32 {

std::unique_ptr<ControlView> CreateWidgetView(Control& control) {
  if (auto* edit = dynamic_cast<CustomEdit*>(&control)) return std::make_unique<Win32EditView>(*edit);
  if (auto* list = dynamic_cast<ListBox*>(&control)) return CreateListBoxView(*list);
  if (auto* combo = dynamic_cast<ComboBox*>(&control)) return CreateComboBoxView(*combo);
  if (auto* bar = dynamic_cast<TrackBar*>(&control)) return std::make_unique<Win32TrackBarView>(*bar);
  return nullptr;
}

}  // namespace ui::win32
