#include "ui/controls/ColorFadePanel.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "ui/controls/BlendColor.h"
#include "ui/window/paint/Canvas.h"

namespace ui {

namespace {

// How long a click colour stays before a click fade takes over.
constexpr uint32_t kClickPause = 10;
// Caption paddings below this are raised to it when drawing.
constexpr int32_t kLeastTextPadding = 2;

void SleepFor(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace

ColorFadePanel::ColorFadePanel(Component* owner, TAlignment alignment)
    : CustomPanel(owner),
      Pause(SleepFor),
      FTextAlignment(alignment),
      FFadeInTimer(new Timer(this, 1, false)),
      FFadeInOutTimer(new Timer(this, 1, false)) {
  BeginUpdate();
  FFadeInTimer->OnTimer = [this](Timer&) { EnterFadeTick(); };
  FFadeInOutTimer->OnTimer = [this](Timer&) { ClickFadeTick(); };
  FPreChangeColor = Color();
  EndUpdate();
}

ColorFadePanel::~ColorFadePanel() {
  BeginDestroy();
  FFadeInTimer->SetEnabled(false);
  FFadeInOutTimer->SetEnabled(false);
}

void ColorFadePanel::EndUpdate() {
  --FUpdateLock;
  FOrigColor = Color();
  if (FUpdateLock > 0) return;
  FUpdateLock = 0;
  Invalidate();
  Repaint();
}

TColor ColorFadePanel::HoverAware(TColor normal, TColor focused) const {
  return FMouseInside && FFocusColorEnabled && focused != normal ? focused : normal;
}

void ColorFadePanel::MouseEnter() {
  const ui::LifeToken life = Life();
  CustomPanel::MouseEnter();
  if (!life.Alive()) return;  // its handler destroyed it
  FMouseInside = true;
  if (FFadeInTimer->Enabled() || FFadeInOutTimer->Enabled()) return;
  // Noted even when the hover changes nothing, so that a later leave (after a
  // click colour, or with the panel enabled meanwhile) returns to this colour
  // and never to one noted long ago, or never.
  FPreChangeColor = Color();
  if (!FFocusColorEnabled || FFocusColor == Color() || !Enabled() || !Visible()) return;
  if (FFadeColorEffect) {
    StartFade(*FFadeInTimer, *FFadeInOutTimer, FFadeEnterStepDelay, FFocusColor);
  } else {
    SetColor(FFocusColor);
    Repaint();
  }
}

void ColorFadePanel::MouseLeave() {
  const ui::LifeToken life = Life();
  CustomPanel::MouseLeave();
  if (!life.Alive()) return;  // its handler destroyed it
  FMouseInside = false;
  if (!FFocusColorEnabled || !Enabled()) return;
  if (FFadeColorEffect) {
    StartFade(*FFadeInTimer, *FFadeInOutTimer, FFadeEnterStepDelay, FPreChangeColor);
  } else {
    SetColor(FPreChangeColor);
    Repaint();
  }
}

void ColorFadePanel::MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  const ui::LifeToken life = Life();
  CustomPanel::MouseUp(button, shift, x, y);
  if (!life.Alive()) return;  // its handler destroyed it
  if (button != MouseButton::Left || !FClickColorEnabled || !Enabled()) return;
  const TColor before = Color();
  if (FFadeColorEffect) {
    StartFade(*FFadeInOutTimer, *FFadeInTimer, FFadeClickStepDelay, FClickColor);
    FFadeOutEffectIdx = 0;
  } else {
    SetColor(FClickColor);
    Repaint();
  }
  Pause(kClickPause);
  if (FFadeColorEffect) {
    // The running click fade paints from its own colours at its next tick.
    SetColor(before);
    Repaint();
  }
}

void ColorFadePanel::StartFade(Timer& timer, Timer& other, int32_t delay, TColor target) {
  FFadeEffectIdx = 0;
  FFadeStartColor = Color();
  FFadeEndColor = target;
  other.SetEnabled(false);
  // A delay of 0 would leave the timer on without ever ticking, blocking every later hover.
  timer.SetInterval(static_cast<uint32_t>(std::max(delay, 1)));
  timer.SetEnabled(true);
}

bool ColorFadePanel::StepFade(Timer& timer) {
  if (!FFadeColorEffect) {
    timer.SetEnabled(false);
    return false;
  }
  SetColor(BlendColor(FFadeStartColor, FFadeEndColor, FFadeEffectIdx, FFadeColorSteps));
  Repaint();
  ++FFadeEffectIdx;
  return FFadeEffectIdx > FFadeColorSteps;
}

void ColorFadePanel::EnterFadeTick() {
  if (StepFade(*FFadeInTimer)) FFadeInTimer->SetEnabled(false);
}

void ColorFadePanel::ClickFadeTick() {
  if (!StepFade(*FFadeInOutTimer)) return;
  if (FFadeOutEffectIdx != 0) {
    FFadeInOutTimer->SetEnabled(false);
    return;
  }
  // At the click colour: now back to where the fade began.
  std::swap(FFadeStartColor, FFadeEndColor);
  FFadeOutEffectIdx = 1;
  FFadeEffectIdx = 0;
}

void ColorFadePanel::ResetFades() {
  FFadeInTimer->SetEnabled(false);
  FFadeInOutTimer->SetEnabled(false);
  FFadeEffectIdx = 0;
}

void ColorFadePanel::Paint(Canvas& canvas) {
  CustomPanel::Paint(canvas);
  if (FUpdateLock > 0) return;
  const Rect client{0, 0, Width(), Height()};
  std::unique_ptr<Canvas> bitmap = canvas.CreateBitmap(client.Right, client.Bottom);
  if (!bitmap) return;
  bitmap->FillRect(client, Color());
  PaintContent(*bitmap, client);
  canvas.DrawBitmap(*bitmap, client);
}

std::optional<Rect> ColorFadePanel::DrawCaption(Canvas& canvas, const Rect& client, int32_t besidePicture) {
  if (Caption().empty() || !FTextDrawEnabled) return std::nullopt;
  FTextLeftPadding = std::max(FTextLeftPadding, 0);
  FTextTopPadding = std::max(FTextTopPadding, 0);
  const int32_t left = std::max(FTextLeftPadding, kLeastTextPadding);
  const int32_t top = std::max(FTextTopPadding, kLeastTextPadding);
  uint32_t flags = dtEndEllipsis | dtEditControl | dtNoPrefix;
  if (FWordWrap) flags |= dtWordBreak;
  if (FTextAlignment == taRightJustify) flags |= dtRight;
  if (FTextAlignment == taCenter) flags |= dtCenter;

  Rect r{client.Left + left, client.Top + top, client.Right - left, client.Bottom - top};
  if (besidePicture >= 0) r.Left = client.Left + besidePicture + left;
  const Font& font = GetFont();
  canvas.RenderText(Caption(), r, flags | dtCalcRect, font);
  r.Right = client.Right;
  if (r.Bottom < client.Bottom) {
    const int32_t down = (client.Bottom - r.Bottom) / 2 - 1;
    r.Top += down;
    r.Bottom += down;
  } else {
    r.Bottom = client.Bottom;
  }
  canvas.RenderText(Caption(), r, flags, font);
  return r;
}

void ColorFadePanel::CopySharedSettings(const ColorFadePanel& source) {
  FBorderWithMargins = source.FBorderWithMargins;
  FBorderColor = source.FBorderColor;
  FFocusBorderColor = source.FFocusBorderColor;
  FFocusColor = source.FFocusColor;
  FClickColor = source.FClickColor;
  FFocusColorEnabled = source.FFocusColorEnabled;
  FClickColorEnabled = source.FClickColorEnabled;
  FTextDrawEnabled = source.FTextDrawEnabled;
  FFadeColorEffect = source.FFadeColorEffect;
  FFadeColorSteps = source.FFadeColorSteps;
  FFadeEnterStepDelay = source.FFadeEnterStepDelay;
  FFadeClickStepDelay = source.FFadeClickStepDelay;
  FWordWrap = source.FWordWrap;
}

}  // namespace ui
