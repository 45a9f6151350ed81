#pragma once
// The scan's progress bar: a percentage painted as a two-part colour gradient.
// User-interface thread only.
#include <array>

#include "ui/window/core/CustomPanel.h"
#include "ui/window/paint/Canvas.h"

// One filled part of the bar: its rectangle and its gradient.
struct TKRVProgressSegment {
  ui::RectF Rect;
  ui::LinearGradient Gradient;
};

class TKRVProgressBar : public ui::CustomPanel {
 public:
  explicit TKRVProgressBar(ui::Component* owner) : ui::CustomPanel(owner) {}

  TColor BackgroundColor() const { return FBackColor; }
  void SetBackgroundColor(TColor value);
  int32_t Value() const { return FValue; }
  void SetValue(int32_t value);
  // Only clamp Value; the bar always shows a percentage.
  int32_t MinValue = 0;
  int32_t MaxValue = 100;

  static std::array<TKRVProgressSegment, 2> Segments(int32_t width, int32_t height, int32_t value);
  void Paint(ui::Canvas& canvas) override;

 private:
  TColor FBackColor = ui::clBtnFace;
  int32_t FValue = 0;
};
