#include "ui/controls/KRVAutoSizeButton.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/FocusFrame.h"
#include "ui/window/paint/Canvas.h"
#include "ui/window/text/TextMetrics.h"

namespace {

constexpr uint16_t kSpaceKey = 0x20;
// The tallest caption line of the interface faces at 96 pixels per inch.
constexpr int32_t kLineAt96 = 17;

bool FollowsWidth(TKRVAutoSize mode) { return mode == krvWidth || mode == krvBoth; }
bool FollowsHeight(TKRVAutoSize mode) { return mode == krvHeight || mode == krvBoth; }

}  // namespace

TKRVAutoSizeButton::TKRVAutoSizeButton(ui::Component* owner, int32_t boxSize)
    : ui::Control(owner, true), FSquareSize(boxSize) {
  SetTabStop(true);
  FAutoSizing = true;
  SetBounds(0, 0, 97, boxSize);
  FAutoSizing = false;
  SizeTo(krvBoth);
}

ui::Size TKRVAutoSizeButton::Measure(TKRVAutoSize mode) const {
  ui::TextMetrics& metrics = ui::CurrentTextMetrics();
  const int32_t a = metrics.AverageCharWidth(GetFont());
  const ui::Size extent = metrics.TextExtent(GetFont(), Caption());
  const int32_t cx = extent.Width, cy = extent.Height;
  const int32_t sq = std::max(ScaledToLine(FSquareSize), 16);
  const int32_t width = std::min(a + 1, 10) + sq + cx + 2;
  int32_t extra = 0;
  // A caption that does not fit on one line wraps onto a second.
  if (Width() < cx + sq || Width() < 1.1 * cx) {
    extra = std::max(sq, static_cast<int32_t>(std::nearbyint(0.7 * cy)));
  }
  const int32_t height = extra + std::max(cy, sq) + 2;
  // A dimension the mode does not follow stays as it is: adding the margins
  // to it would grow the control at every font change.
  const ui::Margins& m = GetMargins();
  return {FollowsWidth(mode) ? std::max(MinWidth, m.Left + m.Right + width) : Width(),
          FollowsHeight(mode) ? std::max(MinHeight, m.Top + m.Bottom + height) : Height()};
}

int32_t TKRVAutoSizeButton::ScaledToLine(int32_t size) const {
  const int32_t line = ui::CurrentTextMetrics().TextExtent(GetFont(), u"Ag").Height;
  return std::max(size, static_cast<int32_t>(std::lround(static_cast<double>(size) * line / kLineAt96)));
}

void TKRVAutoSizeButton::SizeTo(TKRVAutoSize mode) {
  if (FAutoSizing) return;
  FAutoSizing = true;
  const ui::Size size = Measure(mode);
  SetBounds(Left(), Top(), size.Width, size.Height);
  FAutoSizing = false;
}

void TKRVAutoSizeButton::AdjustAutoSize() {
  if (FKRVAutoSize != krvNone) SizeTo(FKRVAutoSize);
}

int32_t TKRVAutoSizeButton::GetSuggestedWidth() const { return Measure(krvWidth).Width; }

void TKRVAutoSizeButton::SetKRVAutoSize(TKRVAutoSize value) {
  if (value == FKRVAutoSize) return;
  // Sized through the ordinary check, which still holds what the old mode follows.
  const ui::Size size = Measure(value);
  SetBounds(Left(), Top(), size.Width, size.Height);
  FKRVAutoSize = value;
}

bool TKRVAutoSizeButton::CanResize(int32_t& newWidth, int32_t& newHeight) {
  if (FAutoSizing) return true;
  if (FollowsWidth(FKRVAutoSize)) newWidth = Width();
  if (FollowsHeight(FKRVAutoSize)) newHeight = Height();
  return true;
}

void TKRVAutoSizeButton::FontChanged() {
  ui::Control::FontChanged();
  AdjustAutoSize();
}

void TKRVAutoSizeButton::TextChanged() {
  ui::Control::TextChanged();
  if (FollowsWidth(FKRVAutoSize)) SizeTo(FKRVAutoSize);
  Invalidate();
}

void TKRVAutoSizeButton::SetChecked(bool value) {
  if (value == FChecked) return;
  FChecked = value;
  Invalidate();
}

void TKRVAutoSizeButton::Click() {
  Toggle();
  ui::Control::Click();
}

void TKRVAutoSizeButton::KeyDown(uint16_t& key, ui::ShiftState shift) {
  const ui::LifeToken life = Life();
  ui::Control::KeyDown(key, shift);
  if (!life.Alive()) return;  // its handler destroyed it
  if (key == kSpaceKey && shift == 0) Click();
}

void TKRVAutoSizeButton::PaintCaption(ui::Canvas& canvas, int32_t captionLeft) {
  if (Focused()) PaintFocusFrame(canvas, ClientRect(), ui::ColorToRGB(GetFont().Color));
  if (Caption().empty()) return;
  const ui::Font& font = GetFont();
  ui::Rect rect{captionLeft, 0, Width(), Height()};
  // A caption that fits on one line stays on it, centred beside the box,
  // whatever height the measuring rule gave the control.
  if (canvas.TextExtent(font, Caption()).Width <= rect.Width()) {
    canvas.RenderText(Caption(), rect, ui::dtLeft | ui::dtVCenter | ui::dtNoPrefix | ui::dtSingleLine, font);
    return;
  }
  // A longer one wraps, its lines centred as a block.
  ui::Rect block = rect;
  canvas.RenderText(Caption(), block, ui::dtCalcRect | ui::dtWordBreak | ui::dtNoPrefix, font);
  const int32_t top = std::max(0, (Height() - block.Height()) / 2);
  ui::Rect lines{captionLeft, top, Width(), top + block.Height()};
  canvas.RenderText(Caption(), lines, ui::dtLeft | ui::dtNoPrefix | ui::dtWordBreak, font);
}
