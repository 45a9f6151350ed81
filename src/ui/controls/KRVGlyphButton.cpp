/*
 * Draws a push button with an optional glyph and caption, and fades its face and border between
 * normal, hover and pressed colours. Mouse events start a transition, timer ticks advance its step
 * and invalidate, and painting turns direction and step into the two colours. Painting also
 * records the glyph width and the content width, which UpdateWidth later uses to size the button.
 * Property setters invalidate at once unless a BeginUpdate is open, in which case the closing
 * EndUpdate repaints for them.
 */
#include "ui/controls/KRVGlyphButton.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "ui/controls/BlendColor.h"
#include "ui/controls/FocusFrame.h"
#include "ui/controls/Rounding.h"
#include "ui/window/paint/Canvas.h"
#include "ui/window/text/TextMetrics.h"

namespace {

// Transitions never take longer than this, whatever their steps and delays.
constexpr uint64_t kTransitionCap = 100;

// Steady rather than wall-clock time: TimerTick subtracts unsigned values, so a clock set back
// would wrap to a huge elapsed time and end the fade at once.
uint64_t SteadyMilliseconds() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

TKRVGlyphButton::TKRVGlyphButton(ui::Component* owner) : ui::CustomPanel(owner), Clock(SteadyMilliseconds) {
  SetTabStop(true);
  BeginUpdate();
  ui::Font font = GetFont();
  font.Name = u"Segoe UI";
  SetFont(font);
  EndUpdate();
}

TKRVGlyphButton::~TKRVGlyphButton() {
  BeginDestroy();
  // The tick handler captures `this`, so the timer must go while the button's members still exist.
  FreeTimer();
}

// Calls nest: after two BeginUpdate calls the first EndUpdate only lowers the count to 1. An
// unmatched call is lifted from -1 back to 0, so it cannot cancel out a later BeginUpdate.
void TKRVGlyphButton::EndUpdate() {
  --FUpdateLock;
  if (FUpdateLock > 0) return;
  FUpdateLock = 0;
  Invalidate();
  Repaint();
}

// An equal value returns early and causes no repaint. During an update the value is stored
// silently, and EndUpdate paints the result.
template <typename T>
void TKRVGlyphButton::Changed(T& field, T value) {
  if (value == field) return;
  field = value;
  if (!Updating()) Invalidate();
}

void TKRVGlyphButton::SetColor(TColor value) { Changed(FColor, value); }
void TKRVGlyphButton::SetBorderColor(TColor value) { Changed(FBorderColor, value); }
void TKRVGlyphButton::SetFocusBorderColor(TColor value) { Changed(FFocusBorderColor, value); }
void TKRVGlyphButton::SetFocusColor(TColor value) { Changed(FFocusColor, value); }
void TKRVGlyphButton::SetClickBorderColor(TColor value) { Changed(FClickBorderColor, value); }
void TKRVGlyphButton::SetClickColor(TColor value) { Changed(FClickColor, value); }
void TKRVGlyphButton::SetBackgroundColor(TColor value) { Changed(FBackgroundColor, value); }
void TKRVGlyphButton::SetDefaultButton(bool value) { Changed(FDefaultButton, value); }
void TKRVGlyphButton::SetBorderWidth(int32_t value) { Changed(FBorderWidth, value); }
void TKRVGlyphButton::SetBorderCornerRadius(int32_t value) { Changed(FBorderCornerRadius, value); }
void TKRVGlyphButton::SetBorderWidthDefaultButton(int32_t value) { Changed(FBorderWidthDef, value); }
// A new margin leaves the cached content width alone; the next paint brings it up to date.
void TKRVGlyphButton::SetLeftMarginGlyph(int32_t value) { Changed(FLeftMarginGlyph, value); }
void TKRVGlyphButton::SetLeftMarginText(int32_t value) { Changed(FLeftMarginText, value); }
void TKRVGlyphButton::SetTopMarginGlyph(int32_t value) { Changed(FTopMarginGlyph, value); }
void TKRVGlyphButton::SetAlignment(TAlignment value) { Changed(FTextAlignment, value); }

void TKRVGlyphButton::SetImageCollection(ui::ImageCollection* value) {
  // The destructor does not delete the collection, and PaintFace uses the pointer at each paint
  // with a glyph name set, so it has to stay valid while it is set here.
  FImageCollection = value;
  if (!Updating()) Invalidate();
}

void TKRVGlyphButton::SetGlyphForcedSize(int32_t value) {
  FGlyphForcedSize = value;
  if (!Updating()) Invalidate();
}

void TKRVGlyphButton::SetGlyphName(TextView value) {
  FGlyphName = Text(value);
  if (!Updating()) Invalidate();
}

// Copies look and timing inside one update, so the button repaints once at the end. Caption, glyph
// and the default-button flag stay this button's own.
void TKRVGlyphButton::CopySettingsFrom(const TKRVGlyphButton& SrcBtn, bool IncludingSize) {
  BeginUpdate();
  SetBorderWidth(SrcBtn.BorderWidth());
  SetBorderWidthDefaultButton(SrcBtn.BorderWidthDefaultButton());
  SetBorderColor(SrcBtn.BorderColor());
  SetBorderCornerRadius(SrcBtn.BorderCornerRadius());
  ClickSteps = SrcBtn.ClickSteps;
  ClickStepDelay = SrcBtn.ClickStepDelay;
  SetClickBorderColor(SrcBtn.ClickBorderColor());
  SetClickColor(SrcBtn.ClickColor());
  SetColor(SrcBtn.Color());
  SetBackgroundColor(SrcBtn.BackgroundColor());
  SetFocusColor(SrcBtn.FocusColor());
  SetFocusBorderColor(SrcBtn.FocusBorderColor());
  FadeInSteps = SrcBtn.FadeInSteps;
  FadeInStepDelay = SrcBtn.FadeInStepDelay;
  FadeOutSteps = SrcBtn.FadeOutSteps;
  FadeOutStepDelay = SrcBtn.FadeOutStepDelay;
  SetLeftMarginGlyph(SrcBtn.LeftMarginGlyph());
  SetLeftMarginText(SrcBtn.LeftMarginText());
  SetAlignment(SrcBtn.Alignment());
  SetAlignWithMargins(SrcBtn.AlignWithMargins());
  SetMargins(SrcBtn.GetMargins());
  if (IncludingSize) SetBounds(Left(), Top(), SrcBtn.Width(), SrcBtn.Height());
  SetFont(SrcBtn.GetFont());
  EndUpdate();
}

// Prefers the width recorded by the last paint. Without one it applies PaintFace's formula, so the
// two must change together: glyph margin 5, glyph 16, text margin 4 and a caption of 60 by 20 give
// 5 + 16 + 4 + 60 + 10 = 95.
int32_t TKRVGlyphButton::GetContentWidth() const {
  if (FContentWidth >= 1) return FContentWidth;
  // Unpainted, the caption is measured as the paint will measure it: a
  // guess by its length cuts wide scripts and large fonts.
  if (Caption().empty()) return 2 * FLeftMarginGlyph + FGlyphSize;
  const ui::Size extent = ui::CurrentTextMetrics().TextExtent(GetFont(), Caption());
  return FLeftMarginGlyph + FGlyphSize + FLeftMarginText + extent.Width + extent.Height / 2;
}

// The last paint's measure belongs to the old caption or font.
void TKRVGlyphButton::TextChanged() {
  // Cleared before the base call, so that code reached from there measures the new caption instead
  // of reading the old width.
  FContentWidth = 0;
  ui::CustomPanel::TextChanged();
}

void TKRVGlyphButton::FontChanged() {
  FContentWidth = 0;
  ui::CustomPanel::FontChanged();
}

// Without a recorded width it acts only if a minimum width is set. Content of 100 becomes 110,
// then 132 for a default button, and a border width of 2 adds 6 to make 138; a button already 133
// to 143 wide is then left alone.
void TKRVGlyphButton::UpdateWidth(int32_t ExtraMargin) {
  const ui::SizeConstraints& limits = Constraints();
  if (FContentWidth <= 0 && limits.MinWidth <= 0) return;
  int32_t w = RoundHalfEven(GetContentWidth() * 1.1);
  if (FDefaultButton) w = RoundHalfEven(w * 1.2);
  w += ExtraMargin;
  if (FBorderWidth > 1) w += 3 * FBorderWidth;
  if (w < limits.MinWidth) w = limits.MinWidth;
  // A maximum of 0 or 1 counts as no limit. Applied after the minimum, the maximum wins if the two
  // conflict.
  if (limits.MaxWidth > 1 && w > limits.MaxWidth) w = limits.MaxWidth;
  // A dead band keeps buttons from twitching when a caption barely changes.
  if (w > 0 && std::abs(w - Width()) > 5) SetWidth(w);
}

void TKRVGlyphButton::FreeTimer() {
  delete FTimer;
  FTimer = nullptr;
}

// Replaces a running transition, so at most one timer exists and the step restarts at 0. It
// deletes the old timer and so must not be called from that timer's own tick.
void TKRVGlyphButton::StartTransition(TKRVGlyphDirection direction, int32_t interval) {
  FreeTimer();
  FDirection = direction;
  FFadeStep = 0;
  FTimerStart = Clock();
  FTimer = new ui::Timer(this, static_cast<uint32_t>(interval));
  FTimer->OnTimer = [this](ui::Timer&) { TimerTick(); };
}

void TKRVGlyphButton::MouseEnter() {
  const ui::LifeToken life = Life();
  ui::CustomPanel::MouseEnter();
  if (!life.Alive()) return;  // its handler destroyed it
  if (FadeInSteps > 0 && FFocusColor != FColor) {
    FMouseEntered = true;
    StartTransition(gdHoverIn, FadeInStepDelay);
  }
}

void TKRVGlyphButton::MouseLeave() {
  const ui::LifeToken life = Life();
  ui::CustomPanel::MouseLeave();
  if (!life.Alive()) return;  // its handler destroyed it
  if (FadeOutSteps > 0 && FFocusColor != FColor && FMouseEntered) {
    FMouseEntered = false;
    // The pressed flag picks the direction, so it is cleared only afterwards.
    StartTransition(FMouseDown ? gdLeftWhilePressed : gdHoverOut, FadeOutStepDelay);
    FMouseDown = false;
  }
}

void TKRVGlyphButton::MouseDown(ui::MouseButton button, ui::ShiftState shift, int32_t x, int32_t y) {
  const ui::LifeToken life = Life();
  ui::CustomPanel::MouseDown(button, shift, x, y);
  if (!life.Alive()) return;  // its handler destroyed it
  if (button != ui::MouseButton::Left) return;
  FMouseDown = true;
  if (ClickSteps > 0 && FClickColor != FColor) {
    // Lets MouseLeave fade out even when no hover fade ran, for instance with FadeInSteps at 0.
    FMouseEntered = true;
    StartTransition(gdPress, ClickStepDelay);
  }
}

void TKRVGlyphButton::MouseUp(ui::MouseButton button, ui::ShiftState shift, int32_t x, int32_t y) {
  const ui::LifeToken life = Life();
  ui::CustomPanel::MouseUp(button, shift, x, y);
  if (!life.Alive()) return;  // its handler destroyed it
  if (button != ui::MouseButton::Left) return;
  FMouseDown = false;
  if (ClickSteps > 0 && FClickColor != FColor) StartTransition(gdRelease, ClickStepDelay);
}

// Advances one step per tick, or jumps to the last when late. With 5 steps of 10 ms the plan is 50
// ms, so a tick at 60 ms goes straight to step 5; with 20 steps the plan is 200 ms, but the cap
// ends the fade after 100.
void TKRVGlyphButton::TimerTick() {
  if (FTimerLock || !Transitioning()) return;
  FTimerLock = true;
  const uint64_t elapsed = Clock() - FTimerStart;
  int32_t steps = 0, delay = 0;
  switch (FDirection) {
    case gdHoverIn: steps = FadeInSteps; delay = FadeInStepDelay; break;
    case gdPress:
    case gdRelease: steps = ClickSteps; delay = ClickStepDelay; break;
    case gdHoverOut: steps = FadeOutSteps; delay = FadeOutStepDelay; break;
    case gdLeftWhilePressed: break;
  }
  if (FFadeStep < steps) {
    ++FFadeStep;
    // A timer that falls behind skips to the end rather than dragging on.
    const uint64_t planned = static_cast<uint64_t>(steps) * static_cast<uint64_t>(delay > 0 ? delay : 0);
    if (elapsed > kTransitionCap || elapsed > planned) FFadeStep = steps;
    Invalidate();
  }
  FTimerLock = false;
  // Stopped, not freed: this runs inside the timer's own handler. The next
  // transition or the button's destruction frees it.
  if (FFadeStep >= steps) FTimer->SetEnabled(false);
}

// Direction and step outlive the timer, so a finished fade keeps its end colour until the next
// transition. Leaving while pressed has no blend and gives the normal colour directly.
TColor TKRVGlyphButton::FaceColor() const {
  switch (FDirection) {
    case gdHoverIn: return BlendColor(FColor, FFocusColor, FFadeStep, FadeInSteps);
    case gdPress: return BlendColor(FFocusColor, FClickColor, FFadeStep, ClickSteps);
    case gdRelease: return BlendColor(FClickColor, FFocusColor, FFadeStep, ClickSteps);
    case gdHoverOut: return BlendColor(FFocusColor, FColor, FFadeStep, FadeOutSteps);
    case gdLeftWhilePressed: break;
  }
  return FColor;
}

// Has to use the same step counts as FaceColor, or border and face would drift apart during a
// fade.
TColor TKRVGlyphButton::FaceBorderColor() const {
  switch (FDirection) {
    case gdHoverIn: return BlendColor(FBorderColor, FFocusBorderColor, FFadeStep, FadeInSteps);
    case gdPress: return BlendColor(FFocusBorderColor, FClickBorderColor, FFadeStep, ClickSteps);
    case gdRelease: return BlendColor(FClickBorderColor, FFocusBorderColor, FFadeStep, ClickSteps);
    case gdHoverOut: return BlendColor(FFocusBorderColor, FBorderColor, FFadeStep, FadeOutSteps);
    case gdLeftWhilePressed: break;
  }
  return FBorderColor;
}

// An exact forced size wins even if it exceeds the box. Otherwise the closest image that fits is
// taken, the earlier one on a tie: for a 30 by 20 box, 16 by 16 is 18 away, 20 by 20 is 10 away
// and wins, and 32 by 32 is skipped. If none fits the result is 0, which is also returned for an
// empty list, so callers check for that first.
size_t TKRVGlyphButton::ChooseImage(const std::vector<ui::Size>& sizes, ui::Size box, int32_t forcedSize) {
  size_t best = 0;
  bool fits = false;
  int32_t bestDistance = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const ui::Size& size = sizes[i];
    if (forcedSize > 0 && size.Width == forcedSize && size.Height == forcedSize) return i;
    if (size.Width > box.Width || size.Height > box.Height) continue;
    const int32_t distance = std::abs(size.Width - box.Width) + std::abs(size.Height - box.Height);
    if (!fits || distance < bestDistance) {
      best = i;
      bestDistance = distance;
      fits = true;
    }
  }
  return best;
}

void TKRVGlyphButton::Paint(ui::Canvas& canvas) {
  if (Updating()) {
    ui::CustomPanel::Paint(canvas);
    return;
  }
  // The face is composed off screen and copied in one go, so the fill, glyph and text stages are
  // not seen separately.
  std::unique_ptr<ui::Canvas> bitmap = canvas.CreateBitmap(Width(), Height());
  if (!bitmap) return;
  PaintFace(*bitmap);
  canvas.DrawBitmap(*bitmap, ClientRect());
}

// Depends on FGlyphSize from the current paint. With width 100, glyph margin 5, glyph 16, text
// margin 4 and text 40 wide, the left edge is 25, 51 or 56 for left, centre and right. Text too
// wide for the button starts at 0.
ui::Rect TKRVGlyphButton::CaptionRect(ui::Size extent) const {
  const int32_t tw = extent.Width, th = extent.Height;
  int32_t x = 0;
  switch (FTextAlignment) {
    case taLeftJustify: x = FLeftMarginGlyph + FGlyphSize + FLeftMarginText; break;
    case taCenter: x = Width() / 2 + FLeftMarginGlyph + FGlyphSize - tw / 2; break;
    case taRightJustify: x = Width() - (FLeftMarginText + tw); break;
  }
  x = std::max(x, 0);
  const int32_t y = (Height() - th) / 2 - 1;
  return ui::BoundsRect(x, y, tw, th);
}

void TKRVGlyphButton::PaintFace(ui::Canvas& canvas) {
  const int32_t W = Width(), H = Height();
  const TColor F = FaceColor(), B = FaceBorderColor();
  const int32_t bw = FDefaultButton ? FBorderWidthDef : FBorderWidth;
  // The whole area takes the border colour first; the smaller face fill on top leaves the frame
  // showing.
  canvas.FillRect(ui::Rect{0, 0, W, H}, bw >= 1 ? B : F);
  // Square corners: the corner radius and background colour only travel with CopySettingsFrom.
  if (bw == 1) {
    canvas.FillRect(ui::BoundsRect(1, 1, W - 2, H - 2), F);
  } else if (bw > 1) {
    // The frame shows one pixel thicker than `bw`: at 2, a button 100 wide has its face from 3 to
    // 97.
    canvas.FillRect(ui::BoundsRect(bw + 1, bw + 1, W - 2 * bw - 2, H - 2 * bw - 2), F);
  }

  // Reset before the lookup, so a removed or unknown glyph no longer shifts the caption or widens
  // the button.
  FGlyphSize = 0;
  const std::vector<ui::Size>* sizes =
      FImageCollection != nullptr && !FGlyphName.empty() ? FImageCollection->ItemSizes(FGlyphName) : nullptr;
  if (sizes != nullptr && !sizes->empty()) {
    const ui::Rect client = ClientRect();
    const ui::Size box{client.Width() - FLeftMarginGlyph, client.Height() - 2 * FTopMarginGlyph};
    const size_t index = ChooseImage(*sizes, box, FGlyphForcedSize);
    const ui::Size image = (*sizes)[index];
    int32_t x = FLeftMarginGlyph;
    if (FGlyphCentered) x += (client.Width() - image.Width) / 2;
    // The top margin only limits which image is chosen; the image itself is centred on the full
    // height.
    FImageCollection->Draw(canvas, FGlyphName, index, ui::Point{x, (client.Height() - image.Height) / 2});
    FGlyphSize = image.Width;
  }

  if (Focused()) {
    const int32_t inset = std::max(bw, 1) + 2;
    PaintFocusFrame(canvas, ui::Rect{inset, inset, W - inset, H - inset}, ui::ColorToRGB(GetFont().Color));
  }
  if (Caption().empty()) {
    FContentWidth = 2 * FLeftMarginGlyph + FGlyphSize;
    return;
  }
  ui::Font font = GetFont();
  const ui::Size extent = canvas.TextExtent(font, Caption());
  const int32_t th = extent.Height, tw = extent.Width;
  const ui::Rect caption = CaptionRect(extent);
  const int32_t x = caption.Left, y = caption.Top;
  // Clipped at the button's right edge.
  canvas.FillRect(ui::Rect{x, y, std::min(W, x + tw), y + th}, F);
  ui::Rect textRect{x, y, W, y + th};
  canvas.RenderText(Caption(), textRect, ui::dtLeft | ui::dtSingleLine | ui::dtNoPrefix, font);
  // Half the line height serves as space after the text.
  FContentWidth = FLeftMarginGlyph + FGlyphSize + FLeftMarginText + tw + th / 2;
}
