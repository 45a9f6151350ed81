#pragma once
// What check boxes and radio buttons share: a box or circle with a caption,
// painted by us so the caption follows the colour scheme, sized to the
// caption in the chosen dimensions, and holding those dimensions against
// resizes from outside. User-interface thread only.
#include <cstdint>

#include "ui/window/core/Control.h"

enum TKRVAutoSize : uint8_t { krvNone, krvWidth, krvHeight, krvBoth };

class TKRVAutoSizeButton : public ui::Control {
 public:
  TKRVAutoSizeButton(ui::Component* owner, int32_t boxSize);

  TKRVAutoSize KRVAutoSize() const { return FKRVAutoSize; }
  virtual void SetKRVAutoSize(TKRVAutoSize value);
  int32_t MinHeight = 0;
  int32_t MinWidth = 0;

  bool Checked() const { return FChecked; }
  virtual void SetChecked(bool value);

  void AdjustAutoSize();
  int32_t GetSuggestedWidth() const;

  // The size the caption asks for in `mode`, margins and minimums included.
  ui::Size Measure(TKRVAutoSize mode) const;

  void Click() override;
  void KeyDown(uint16_t& key, ui::ShiftState shift) override;

 protected:
  int32_t BoxSize() const { return FSquareSize; }
  // `size`, made for the caption line of a 9-point face at 96 pixels per
  // inch, grown in proportion to a taller line (a denser screen, a larger
  // font), so that the box keeps to its caption.
  int32_t ScaledToLine(int32_t size) const;
  bool CanResize(int32_t& newWidth, int32_t& newHeight) override;
  void FontChanged() override;
  void TextChanged() override;
  // A click's effect on the checked state.
  virtual void Toggle() = 0;
  // The caption's left edge and the box's place, for painting.
  void PaintCaption(ui::Canvas& canvas, int32_t captionLeft);

 private:
  void SizeTo(TKRVAutoSize mode);

  TKRVAutoSize FKRVAutoSize = krvBoth;
  bool FAutoSizing = false;
  int32_t FSquareSize;
  bool FChecked = false;
};
