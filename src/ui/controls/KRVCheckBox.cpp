#include "ui/controls/KRVCheckBox.h"

#include "ui/window/paint/Canvas.h"

namespace {
// The platform's created height, which the box size follows.
constexpr int32_t kCheckBoxCreatedHeight = 17;
constexpr int32_t kCheckBoxBox = 13;
constexpr int32_t kCheckBoxCaptionLeft = kCheckBoxBox + 5;
}  // namespace

TKRVCheckBox::TKRVCheckBox(ui::Component* owner) : TKRVAutoSizeButton(owner, kCheckBoxCreatedHeight) {}

ui::Rect TKRVCheckBox::BoxRect() const { return ui::BoundsRect(1, (Height() - kCheckBoxBox) / 2, kCheckBoxBox, kCheckBoxBox); }

void TKRVCheckBox::Paint(ui::Canvas& canvas) {
  const TColor back = Color();
  const TColor fore = ui::ColorToRGB(GetFont().Color);
  canvas.FillRect(ClientRect(), back);
  const ui::Rect box = BoxRect();
  canvas.FillRect(box, fore);
  canvas.FillRect(ui::Rect{box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1}, back);
  if (Checked()) {
    // A tick two pixels thick: down to the lower third, then up to the right.
    const int32_t x = box.Left + 3, y = box.Top + 6;
    for (int32_t t = 0; t < 2; ++t) {
      canvas.Line(ui::Point{x, y + t}, ui::Point{x + 3, y + 3 + t}, fore);
      canvas.Line(ui::Point{x + 2, y + 2 + t}, ui::Point{x + 8, y - 4 + t}, fore);
    }
  }
  PaintCaption(canvas, kCheckBoxCaptionLeft);
}
