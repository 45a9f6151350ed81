#pragma once
// The platform's edit control behind an edit box or a memo: the text goes
// both ways, the selection and scrolling are read from the window, and the
// colour questions are answered from the control's colours.
// User-interface thread only.
#include "ui/window/widgets/Edit.h"
#include "ui/window/widgets/Memo.h"
#include "ui/window/win32/Win32ControlColors.h"
#include "ui/window/win32/Win32ControlView.h"

namespace ui::win32 {

class Win32EditView : public Win32ControlView, public EditWindow, public MemoWindow {
 public:
  explicit Win32EditView(CustomEdit& edit);

  void TextChanged() override;
  void ContentChanged() override;
  // A memo's scroll bars take the style's theme.
  void StyleChanged() override;

  void GetSelection(int32_t& start, int32_t& length) override;
  void SetSelection(int32_t start, int32_t length) override;
  int32_t FirstVisibleLine() override;
  void ScrollLines(int32_t lines) override;
  void ScrollPages(int32_t pages) override;

  // The text the window holds now.
  Text WindowText() const;

 protected:
  bool OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void FollowStyle(bool created);

  CustomEdit& FEdit;
  ControlColors FColors;
};

}  // namespace ui::win32
