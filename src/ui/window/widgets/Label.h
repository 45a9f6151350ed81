#pragma once
// A windowless text label. With AutoSize (the default) it takes the extent of
// its caption in its font, measured through the installed text metrics; with
// WordWrap as well it keeps its width for breaking lines and takes the
// height (and the widest line's width) of the wrapped caption. It also
// measures other texts in its font for layouts that size labels themselves.
// User-interface thread only.
#include "ui/window/core/GraphicControl.h"
#include "ui/window/text/TextAlignment.h"

namespace ui {

class Label : public GraphicControl {
 public:
  explicit Label(Component* owner);

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  // The extent of `text` in the label's font; broken at blanks to fit
  // `wrapWidth` when that is above 0.
  Size MeasureText(TextView text, int32_t wrapWidth) const;
  LayoutRole Role() const override { return LayoutRole::Label; }
  void Paint(Canvas& canvas) override;

 protected:
  void TextChanged() override { AdjustBounds(); }
  void FontChanged() override { AdjustBounds(); }

 private:
  void AdjustBounds();

  bool FAutoSize = true;
  bool FWordWrap = false;
  TAlignment FAlignment = taLeftJustify;
};

}  // namespace ui
