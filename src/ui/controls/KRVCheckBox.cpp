#include "ui/controls/KRVCheckBox.h"

#include "ui/window/paint/Canvas.h"

namespace {
// The platform's created height, which the box size follows.
constexpr int32_t kCheckBoxCreatedHeight = 17;
constexpr int32_t kCheckBoxBox = 13;
constexpr int32_t kCheckBoxCaptionLeft = kCheckBoxBox + 5;
constexpr int32_t kTickThickness = 2;
}  // namespace

TKRVCheckBox::TKRVCheckBox(ui::Component* owner) : TKRVAutoSizeButton(owner, kCheckBoxCreatedHeight) {}

ui::Rect TKRVCheckBox::BoxRect() const {
  const int32_t side = ScaledToLine(kCheckBoxBox);
  return ui::BoundsRect(1, (Height() - side) / 2, side, side);
}

void TKRVCheckBox::Paint(ui::Canvas& canvas) {
  const TColor back = Color();
  const TColor fore = ui::ColorToRGB(GetFont().Color);
  canvas.FillRect(ClientRect(), back);
  const ui::Rect box = BoxRect();
  canvas.FillRect(box, fore);
  canvas.FillRect(ui::Rect{box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1}, back);
  if (Checked()) {
    // A tick down to the lower third, then up to the right, drawn for the
    // 13-pixel box and scaled with it.
    const int32_t side = box.Width();
    auto at = [&](int32_t x, int32_t y) {
      return ui::Point{box.Left + (x * side + kCheckBoxBox / 2) / kCheckBoxBox,
                       box.Top + (y * side + kCheckBoxBox / 2) / kCheckBoxBox};
    };
    const int32_t thickness = ScaledToLine(kTickThickness);
    for (int32_t t = 0; t < thickness; ++t) {
      const ui::Point a = at(3, 6), b = at(6, 9), c = at(5, 8), d = at(11, 2);
      canvas.Line(ui::Point{a.X, a.Y + t}, ui::Point{b.X, b.Y + t}, fore);
      canvas.Line(ui::Point{c.X, c.Y + t}, ui::Point{d.X, d.Y + t}, fore);
    }
  }
  PaintCaption(canvas, ScaledToLine(kCheckBoxCaptionLeft));
}
