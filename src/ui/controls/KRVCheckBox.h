#pragma once
// A check box that sizes itself to its caption and paints its box and
// caption in its own colours, so it follows a dark scheme. User-interface
// thread only.
#include "ui/controls/KRVAutoSizeButton.h"

class TKRVCheckBox : public TKRVAutoSizeButton {
 public:
  explicit TKRVCheckBox(ui::Component* owner);
  int32_t SquareSize() const { return BoxSize(); }
  // The painted box, centred vertically at the left.
  ui::Rect BoxRect() const;
  void Paint(ui::Canvas& canvas) override;

 protected:
  void Toggle() override { SetChecked(!Checked()); }
};
