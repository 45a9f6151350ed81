#pragma once
// What the colour panel and the menu button share: a filled panel whose
// colour changes under the mouse and on a click, at once or in a timed fade,
// a caption drawn with ellipsis or word wrap, border and symbol colours that
// switch while the mouse is inside, and an update bracket that remembers the
// colour to return to. User-interface thread only.
#include <cstdint>
#include <functional>
#include <optional>

#include "ui/window/core/CustomPanel.h"
#include "ui/window/core/Timer.h"
#include "ui/window/text/TextAlignment.h"

namespace ui {

class ColorFadePanel : public CustomPanel {
 public:
  ColorFadePanel(Component* owner, TAlignment alignment);
  ~ColorFadePanel() override;

  void BeginUpdate() { ++FUpdateLock; }
  void EndUpdate();
  int32_t UpdateLockCount() const { return FUpdateLock; }

  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor value) { FBorderColor = value; }
  TColor FocusBorderColor() const { return FFocusBorderColor; }
  void SetFocusBorderColor(TColor value) { FFocusBorderColor = value; }
  TColor FocusSymbolColor() const { return FFocusSymbolColor; }
  void SetFocusSymbolColor(TColor value) { FFocusSymbolColor = value; }
  int32_t BorderWidth() const { return FBorderWidth; }
  bool BorderWithMargins() const { return FBorderWithMargins; }
  void SetBorderWithMargins(bool value) { FBorderWithMargins = value; }

  TColor FocusColor() const { return FFocusColor; }
  void SetFocusColor(TColor value) { FFocusColor = value; }
  TColor ClickColor() const { return FClickColor; }
  void SetClickColor(TColor value) { FClickColor = value; }
  bool FocusColorEnabled() const { return FFocusColorEnabled; }
  void SetFocusColorEnabled(bool value) { FFocusColorEnabled = value; }
  bool ClickColorEnabled() const { return FClickColorEnabled; }
  void SetClickColorEnabled(bool value) { FClickColorEnabled = value; }
  TAlignment Alignment() const { return FTextAlignment; }
  void SetAlignment(TAlignment value) { FTextAlignment = value; }
  bool MouseInside() const { return FMouseInside; }
  TColor PreChangeColor() const { return FPreChangeColor; }
  TColor OrigColor() const { return FOrigColor; }

  bool FadeColorEffect() const { return FFadeColorEffect; }
  void SetFadeColorEffect(bool value) { FFadeColorEffect = value; }
  int32_t FadeColorSteps() const { return FFadeColorSteps; }
  void SetFadeColorSteps(int32_t value) { FFadeColorSteps = value; }
  int32_t FadeEnterStepDelay() const { return FFadeEnterStepDelay; }
  void SetFadeEnterStepDelay(int32_t value) { FFadeEnterStepDelay = value; }
  int32_t FadeClickStepDelay() const { return FFadeClickStepDelay; }
  void SetFadeClickStepDelay(int32_t value) { FFadeClickStepDelay = value; }

  int32_t TextLeftPadding() const { return FTextLeftPadding; }
  void SetTextLeftPadding(int32_t value) { FTextLeftPadding = value; }
  int32_t TextTopPadding() const { return FTextTopPadding; }
  void SetTextTopPadding(int32_t value) { FTextTopPadding = value; }
  bool TextDrawEnabled() const { return FTextDrawEnabled; }
  void SetTextDrawEnabled(bool value) { FTextDrawEnabled = value; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value) { FWordWrap = value; }
  const Text& TagStr() const { return FTagStr; }
  void SetTagStr(TextView value) { FTagStr = Text(value); }

  // The running fades: the hover fade on its own timer, the click fade (there
  // and back) on the other; at most one runs.
  bool EnterFadeRunning() const { return FFadeInTimer->Enabled(); }
  bool ClickFadeRunning() const { return FFadeInOutTimer->Enabled(); }
  int32_t FadeStep() const { return FFadeEffectIdx; }
  bool ClickFadeReturning() const { return FFadeOutEffectIdx != 0; }
  void EnterFadeTick();
  void ClickFadeTick();

  // The pause after a click colour is shown; tests replace it.
  std::function<void(uint32_t milliseconds)> Pause;

  void MouseEnter() override;
  void MouseLeave() override;
  void MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
  // The platform panel's paint, then, outside an update, PaintContent on an
  // off-screen bitmap filled with the colour, copied over it in one go.
  void Paint(Canvas& canvas) final;

 protected:
  virtual void PaintContent(Canvas& bitmap, const Rect& client) = 0;
  // The colour while the mouse is inside and the focus colour is on, when it differs.
  TColor HoverAware(TColor normal, TColor focused) const;
  // Draws the caption into `client`; `besidePicture` >= 0 is the room a
  // picture takes at the left (its margin and size). Answers the rectangle
  // the text was drawn in, or nothing when there was no text to draw.
  std::optional<Rect> DrawCaption(Canvas& canvas, const Rect& client, int32_t besidePicture);
  void ResetFades();
  // What both controls' copies of another's look take alike: border and
  // hover colours, click colour, fade settings, caption switch and wrapping.
  void CopySharedSettings(const ColorFadePanel& source);

  TColor FFocusBorderColor = clBlack;
  TColor FFocusSymbolColor = clWhite;
  TColor FFocusColor = clWhite;
  TColor FClickColor = clWhite;
  TColor FBorderColor = clBlack;
  int32_t FBorderWidth = 1;
  bool FBorderWithMargins = false;
  TColor FPreChangeColor = clBlack;
  TColor FOrigColor = clBlack;
  bool FFocusColorEnabled = false;
  bool FMouseInside = false;
  bool FClickColorEnabled = false;
  TAlignment FTextAlignment;
  int32_t FUpdateLock = 0;

 private:
  void StartFade(Timer& timer, Timer& other, int32_t delay, TColor target);
  // One tick of either fade; answers whether the fade reached its end colour.
  bool StepFade(Timer& timer);

  int32_t FFadeEffectIdx = 0;
  int32_t FFadeOutEffectIdx = 0;
  bool FFadeColorEffect = false;
  int32_t FFadeColorSteps = 5;
  int32_t FFadeEnterStepDelay = 10;
  int32_t FFadeClickStepDelay = 2;
  TColor FFadeStartColor = clBlack;
  TColor FFadeEndColor = clBlack;
  Timer* FFadeInTimer;
  Timer* FFadeInOutTimer;
  int32_t FTextLeftPadding = 1;
  int32_t FTextTopPadding = 1;
  bool FTextDrawEnabled = true;
  bool FWordWrap = false;
  Text FTagStr;
};

}  // namespace ui
