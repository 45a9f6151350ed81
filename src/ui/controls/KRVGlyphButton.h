#pragma once
// The push button of every form: an owner-painted panel with a filled face,
// an optional border, an optional named picture and its caption, blending
// its fill and border between a normal, a hover and a pressed look in a few
// timed steps. It measures the width its content needs and can copy its look
// from another button. User-interface thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/window/core/CustomPanel.h"
#include "ui/window/core/Timer.h"
#include "ui/window/images/ImageCollection.h"
#include "ui/window/text/TextAlignment.h"

// The running colour transition of a glyph button.
enum TKRVGlyphDirection : int32_t {
  gdHoverIn = 1,
  gdPress = 2,
  gdRelease = -2,
  gdHoverOut = -1,
  gdLeftWhilePressed = -10,
};

class TKRVGlyphButton : public ui::CustomPanel {
 public:
  explicit TKRVGlyphButton(ui::Component* owner);
  ~TKRVGlyphButton() override;

  void BeginUpdate() { ++FUpdateLock; }
  void EndUpdate();
  bool Updating() const { return FUpdateLock > 0; }

  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor value);
  TColor FocusBorderColor() const { return FFocusBorderColor; }
  void SetFocusBorderColor(TColor value);
  TColor FocusColor() const { return FFocusColor; }
  void SetFocusColor(TColor value);
  TColor ClickBorderColor() const { return FClickBorderColor; }
  void SetClickBorderColor(TColor value);
  TColor ClickColor() const { return FClickColor; }
  void SetClickColor(TColor value);
  TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TColor value);
  bool DefaultButton() const { return FDefaultButton; }
  void SetDefaultButton(bool value);
  int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int32_t value);
  int32_t BorderCornerRadius() const { return FBorderCornerRadius; }
  void SetBorderCornerRadius(int32_t value);
  int32_t BorderWidthDefaultButton() const { return FBorderWidthDef; }
  void SetBorderWidthDefaultButton(int32_t value);
  int32_t LeftMarginGlyph() const { return FLeftMarginGlyph; }
  void SetLeftMarginGlyph(int32_t value);
  int32_t LeftMarginText() const { return FLeftMarginText; }
  void SetLeftMarginText(int32_t value);
  int32_t TopMarginGlyph() const { return FTopMarginGlyph; }
  void SetTopMarginGlyph(int32_t value);
  TAlignment Alignment() const { return FTextAlignment; }
  void SetAlignment(TAlignment value);

  ui::ImageCollection* ImageCollection() const { return FImageCollection; }
  void SetImageCollection(ui::ImageCollection* value);
  int32_t GlyphForcedSize() const { return FGlyphForcedSize; }
  void SetGlyphForcedSize(int32_t value);
  const Text& GlyphName() const { return FGlyphName; }
  void SetGlyphName(TextView value);
  bool GlyphCentered() const { return FGlyphCentered; }
  void SetGlyphCentered(bool value) { FGlyphCentered = value; }
  int32_t GlyphSize() const { return FGlyphSize; }
  // Where a caption of `extent` is drawn beside the glyph last painted; the
  // face clips it at its right edge.
  ui::Rect CaptionRect(ui::Size extent) const;

  // Transition steps and delays (ms): plain settings, read when a transition starts or ticks.
  int32_t FadeInSteps = 0;
  int32_t FadeInStepDelay = 25;
  int32_t FadeOutSteps = 0;
  int32_t FadeOutStepDelay = 25;
  int32_t ClickSteps = 0;
  int32_t ClickStepDelay = 25;
  Text TagStr;
  // Milliseconds since start-up; tests drive transitions through it.
  std::function<uint64_t()> Clock;

  void CopySettingsFrom(const TKRVGlyphButton& SrcBtn, bool IncludingSize);
  int32_t GetContentWidth() const;
  void UpdateWidth(int32_t ExtraMargin);

  // The present transition and the colours it shows now.
  TKRVGlyphDirection Direction() const { return FDirection; }
  int32_t FadeStep() const { return FFadeStep; }
  bool Transitioning() const { return FTimer != nullptr && FTimer->Enabled(); }
  TColor FaceColor() const;
  TColor FaceBorderColor() const;
  // One tick of the running transition's timer.
  void TimerTick();

  // Which of an item's source images is drawn in a box of the given size.
  static size_t ChooseImage(const std::vector<ui::Size>& sizes, ui::Size box, int32_t forcedSize);

  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(ui::MouseButton button, ui::ShiftState shift, int32_t x, int32_t y) override;
  void Paint(ui::Canvas& canvas) override;

 protected:
  void TextChanged() override;
  void FontChanged() override;

 private:
  template <typename T>
  void Changed(T& field, T value);
  void StartTransition(TKRVGlyphDirection direction, int32_t interval);
  void FreeTimer();
  void PaintFace(ui::Canvas& canvas);

  int32_t FUpdateLock = 0;
  int32_t FFadeStep = 0;
  TKRVGlyphDirection FDirection = gdHoverIn;
  bool FMouseDown = false;
  ui::Timer* FTimer = nullptr;
  uint64_t FTimerStart = 0;
  bool FTimerLock = false;
  bool FMouseEntered = false;
  int32_t FBorderWidth = 0;
  int32_t FBorderCornerRadius = 0;
  TColor FColor = ui::clBlack;
  TColor FBorderColor = ui::clBlack;
  TColor FFocusBorderColor = ui::clBlack;
  TColor FFocusColor = ui::clBlack;
  TColor FClickBorderColor = ui::clBlack;
  TColor FClickColor = ui::clBlack;
  TColor FBackgroundColor = ui::clBlack;
  int32_t FLeftMarginGlyph = 10;
  int32_t FLeftMarginText = 10;
  int32_t FTopMarginGlyph = 0;
  TAlignment FTextAlignment = taLeftJustify;
  Text FGlyphName;
  int32_t FGlyphSize = 0;
  int32_t FGlyphForcedSize = 0;
  ui::ImageCollection* FImageCollection = nullptr;
  int32_t FContentWidth = 0;
  bool FGlyphCentered = false;
  bool FDefaultButton = false;
  int32_t FBorderWidthDef = 0;
};
