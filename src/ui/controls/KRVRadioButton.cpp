#include "ui/controls/KRVRadioButton.h"

#include "ui/window/paint/Canvas.h"

namespace {
// The platform's created height, which the circle size follows.
constexpr int32_t kRadioCreatedHeight = 17;
constexpr float kCircle = 13;
constexpr float kDot = 5;
constexpr int32_t kRadioCaptionLeft = 18;

ui::ArcPath Circle(float x, float y, float size) { return ui::ArcPath{{ui::PathArc{ui::RectF{x, y, size, size}, 0, 360}}}; }
}  // namespace

TKRVRadioButton::TKRVRadioButton(ui::Component* owner) : TKRVAutoSizeButton(owner, kRadioCreatedHeight) {}

void TKRVRadioButton::SetChecked(bool value) {
  if (value == Checked()) return;
  TKRVAutoSizeButton::SetChecked(value);
  if (!value || Parent() == nullptr) return;
  for (int32_t i = 0; i < Parent()->ControlCount(); ++i) {
    if (auto* other = dynamic_cast<TKRVRadioButton*>(Parent()->Controls(i)); other != nullptr && other != this) {
      other->SetChecked(false);
    }
  }
}

void TKRVRadioButton::Paint(ui::Canvas& canvas) {
  const TColor fore = ui::ColorToRGB(GetFont().Color);
  canvas.FillRect(ClientRect(), Color());
  canvas.SetHighQuality(true);
  const float top = static_cast<float>(Height() - static_cast<int32_t>(kCircle)) / 2;
  canvas.DrawPath(Circle(1, top, kCircle), ui::Pen{ui::OpaqueArgb(fore), 1});
  if (Checked()) {
    const float inset = (kCircle - kDot) / 2;
    canvas.FillPath(Circle(1 + inset, top + inset, kDot), ui::OpaqueArgb(fore));
  }
  PaintCaption(canvas, kRadioCaptionLeft);
}
