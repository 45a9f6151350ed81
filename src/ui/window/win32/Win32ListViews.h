#pragma once
// The platform's list box and drop-down list behind the layer's list
// controls: items and the selection follow the control, the user's picks
// are reported back, and the colour questions of the list, and of the
// drop-down's field and list, are answered from the control's colours. The
// list box draws its rows itself, each in the face its control names for
// it (a system that draws only from the selected font would show boxes for
// another script's letters), all rows as high as the tallest face needs.
// User-interface thread only.
#include "ui/window/widgets/ComboBox.h"
#include "ui/window/widgets/ListBox.h"
#include "ui/window/win32/Win32ControlColors.h"
#include "ui/window/win32/Win32ControlView.h"

namespace ui::win32 {

// The messages of one of the two platform classes.
struct ListMessages {
  UINT Reset, Add, SetSelection, GetSelection, SelectionChange;
};

class Win32ListView : public Win32ControlView {
 public:
  Win32ListView(CustomListControl& list, const NativeWindowClass& native, const ListMessages& messages);

  void ContentChanged() override;
  // The scroll bars, and a drop-down's field, take the style's themes.
  void StyleChanged() override;
  void FontChanged() override;

 protected:
  bool OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FollowStyle(bool created);
  // A list box's own rows: their height, and one row drawn.
  void FitRowHeight();
  void DrawRow(const DRAWITEMSTRUCT& row);

  CustomListControl& FList;
  ListMessages FMessages;
  ControlColors FColors;
};

std::unique_ptr<ControlView> CreateListBoxView(ListBox& list);
std::unique_ptr<ControlView> CreateComboBoxView(ComboBox& combo);

}  // namespace ui::win32
