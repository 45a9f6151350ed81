#pragma once
// A windowless text label. With AutoSize (the default) it takes the extent of
// its caption in its font, measured through the installed text metrics.
// User-interface thread only.
#include "ui/window/GraphicControl.h"

namespace ui {

class Label : public GraphicControl {
 public:
  explicit Label(Component* owner);

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  LayoutRole Role() const override { return LayoutRole::Label; }
  void Paint(Canvas& canvas) override;

 protected:
  void TextChanged() override { AdjustBounds(); }
  void FontChanged() override { AdjustBounds(); }

 private:
  void AdjustBounds();

  bool FAutoSize = true;
  bool FWordWrap = false;
};

}  // namespace ui
