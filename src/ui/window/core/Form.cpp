/*
 * Keeps a form's own state and tells its view, when there is one, about style changes. The setters
 * here return early on an unchanged value, so the view is not bothered for nothing. The client
 * size flows the other way: the view reports it, and it is kept until the border style changes.
 */
#include "ui/window/core/Form.h"

#include "ui/window/core/ControlView.h"

namespace ui {

Form::Form(Component* owner) : Control(owner, true) {
  SetInitiallyHidden();
  SetBounds(0, 0, 640, 480);
}

void Form::SetAlphaBlend(bool value) {
  if (value == FAlphaBlend) return;
  FAlphaBlend = value;
  if (View() != nullptr) View()->FormStyleChanged();
}

void Form::SetAlphaBlendValue(uint8_t value) {
  if (value == FAlphaBlendValue) return;
  FAlphaBlendValue = value;
  if (View() != nullptr && FAlphaBlend) View()->FormStyleChanged();
}

void Form::SetBorderStyle(FormBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  // Forgotten before the view is told, so that a size it reports during FormStyleChanged is not
  // wiped; until then ClientRect falls back to Control's.
  FClientWidth = FClientHeight = -1;
  if (View() != nullptr) View()->FormStyleChanged();
  Realign();
}

Rect Form::ClientRect() const {
  if (FBorderStyle == FormBorderStyle::None || Parent() != nullptr || FClientWidth < 0) return Control::ClientRect();
  return Rect{0, 0, FClientWidth, FClientHeight};
}

void Form::SetClientSizeFromView(int32_t width, int32_t height) {
  if (width == FClientWidth && height == FClientHeight) return;
  FClientWidth = width;
  FClientHeight = height;
  Realign();
}

int32_t Form::PixelsPerInch() const {
  if (FPixelsPerInch > 0) return FPixelsPerInch;
  return View() != nullptr ? View()->PixelsPerInch() : 96;
}

void Form::DpiChanged(int32_t pixelsPerInch, const Rect& suggested) {
  FPixelsPerInch = pixelsPerInch;
  SetBounds(suggested.Left, suggested.Top, suggested.Width(), suggested.Height());
  if (OnDpiChanged) OnDpiChanged(*this);
}

void Form::SetVisible(bool value) {
  if (value == Visible()) return;
  if (value) HandleNeeded();
  Control::SetVisible(value);
  if (value && OnShow) OnShow(*this);
  if (!value && OnHide) OnHide(*this);
}

void Form::Close() {
  // OnCloseQuery may destroy the form, so the token is tested before Hide touches it.
  const LifeToken life = Life();
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(*this, canClose);
  if (canClose && life.Alive()) Hide();
}

}  // namespace ui
