#pragma once
// A radio button that sizes itself to its caption and paints its circle and
// caption in its own colours; checking it clears the other radio buttons of
// its parent. User-interface thread only.
#include "ui/controls/KRVAutoSizeButton.h"

class TKRVRadioButton : public TKRVAutoSizeButton {
 public:
  explicit TKRVRadioButton(ui::Component* owner);
  int32_t CircleSize() const { return BoxSize(); }
  void SetChecked(bool value) override;
  void Paint(ui::Canvas& canvas) override;

 protected:
  void Toggle() override { SetChecked(true); }
};
