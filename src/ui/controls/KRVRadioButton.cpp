/*
 * Paints a circle, a dot when checked, and the caption, and keeps the choice exclusive among the
 * radio buttons directly under one parent. The circle and the caption offset both pass through
 * ScaledToLine, and the dot and pen width follow from the circle.
 */
#include "ui/controls/KRVRadioButton.h"

#include "ui/window/paint/Canvas.h"

namespace {
// The platform's created height, which the circle size follows.
constexpr int32_t kRadioCreatedHeight = 17;
constexpr int32_t kCircle = 13;
constexpr int32_t kDot = 5;
constexpr int32_t kRadioCaptionLeft = 18;

ui::ArcPath Circle(float x, float y, float size) { return ui::ArcPath{{ui::PathArc{ui::RectF{x, y, size, size}, 0, 360}}}; }
}  // namespace

TKRVRadioButton::TKRVRadioButton(ui::Component* owner) : TKRVAutoSizeButton(owner, kRadioCreatedHeight) {}

void TKRVRadioButton::SetChecked(bool value) {
  if (value == Checked()) return;
  TKRVAutoSizeButton::SetChecked(value);
  // Clearing a button stops here, so the calls made on the siblings below do not walk the parent
  // again. A button without a parent changes only itself.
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
  const int32_t circle = ScaledToLine(kCircle);
  // A circle scaled to 26 gets a dot of 5 * 26 / 13 = 10, a pen 2 wide and a dot inset of 8.
  const float size = static_cast<float>(circle), dot = static_cast<float>(kDot * circle) / kCircle;
  const float top = static_cast<float>(Height() - circle) / 2;
  canvas.DrawPath(Circle(1, top, size), ui::Pen{ui::OpaqueArgb(fore), static_cast<float>(circle) / kCircle});
  if (Checked()) {
    const float inset = (size - dot) / 2;
    canvas.FillPath(Circle(1 + inset, top + inset, dot), ui::OpaqueArgb(fore));
  }
  PaintCaption(canvas, ScaledToLine(kRadioCaptionLeft));
}
