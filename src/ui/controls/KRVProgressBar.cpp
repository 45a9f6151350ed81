/*
 * Paints a value as two adjoining gradient halves over a background colour. SetValue clamps and
 * stores the value, Segments turns it into rectangles and gradients without using object state,
 * and Paint draws them on an off-screen bitmap before a single copy to the canvas.
 */
#include "ui/controls/KRVProgressBar.h"

#include <algorithm>

namespace {
constexpr ui::Argb kStart = ui::MakeArgb(255, 16, 75, 160);
constexpr ui::Argb kMiddle = ui::MakeArgb(255, 255, 20, 100);
constexpr ui::Argb kEnd = ui::MakeArgb(255, 255, 200, 0);
}  // namespace

void TKRVProgressBar::SetBackgroundColor(TColor value) {
  if (value == FBackColor) return;
  FBackColor = value;
  Invalidate();
}

void TKRVProgressBar::SetValue(int32_t value) {
  if (value == FValue) return;
  // Should MinValue exceed MaxValue, MaxValue wins.
  FValue = std::min(std::max(value, MinValue), MaxValue);
  Invalidate();
}

std::array<TKRVProgressSegment, 2> TKRVProgressBar::Segments(int32_t width, int32_t height, int32_t value) {
  const float f = static_cast<float>(width) * static_cast<float>(value) / 100.0f;
  const float half = f / 2;
  const float y = static_cast<float>(height) / 2;
  const float h = static_cast<float>(height);
  // Width 200 and value 50 fill 100 pixels: rectangles 0 to 50 and 50 to 100, with gradients from
  // 0 to 51 and 49 to 102, so both overrun their rectangles slightly.
  return {{
      {ui::RectF{0, 0, half, h}, ui::LinearGradient{ui::PointF{0, y}, kStart, ui::PointF{half + 1, y}, kMiddle}},
      {ui::RectF{half, 0, half, h}, ui::LinearGradient{ui::PointF{half - 1, y}, kMiddle, ui::PointF{f + 2, y}, kEnd}},
  }};
}

void TKRVProgressBar::Paint(ui::Canvas& canvas) {
  std::unique_ptr<ui::Canvas> bitmap = canvas.CreateBitmap(Width(), Height());
  if (!bitmap) return;
  bitmap->Clear(ui::OpaqueArgb(FBackColor));
  for (const TKRVProgressSegment& segment : Segments(Width(), Height(), FValue)) {
    // At value 0 both widths are zero and just the background shows.
    if (segment.Rect.Width > 0) bitmap->FillRectGradient(segment.Rect, segment.Gradient);
  }
  canvas.DrawBitmap(*bitmap, ClientRect());
}
