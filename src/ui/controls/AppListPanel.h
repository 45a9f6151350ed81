#pragma once
// One row of the app list: a rounded card in a normal, highlighted or
// selected look, painted on the list's own colour so that the rows stand as
// cards on it. The row's labels and icon are its children. Nothing of its
// own shows before SetParameters. User-interface thread only.
#include <cstdint>

#include "ui/window/core/CustomPanel.h"
#include "ui/window/paint/Canvas.h"

enum TAppListPanelState : uint8_t { psNormal, psHighligthed, psSelected };

class TAppListPanel : public ui::CustomPanel {
 public:
  explicit TAppListPanel(ui::Component* owner);

  TAppListPanelState State() const { return FCurrentState; }
  void SetState(TAppListPanelState NewState);
  // The list's colours and the card's border; takes effect at the next paint.
  void SetParameters(TColor OutsideColor, TColor MainColor, TColor BorderColor, TColor MainColor_Highlighted,
                     TColor BorderColor_Highlighted, TColor MainColor_Selected, TColor BorderColor_Selected,
                     int32_t BorderWidth, int32_t CornerRadius);
  bool SetupDone() const { return FSetupDone; }

  void Paint(ui::Canvas& canvas) override;

 private:
  bool FCreated = false;
  bool FSetupDone = false;
  TColor FColor_N = ui::clWhite;
  TColor FColor_H = ui::clWhite;
  TColor FColor_S = ui::clWhite;
  int32_t FBorderWidth = 0;
  int32_t FCornerRadius = 0;
  ui::Argb FOutsideColor = 0;
  TAppListPanelState FCurrentState = psNormal;
  ui::Pen FPen_N, FPen_H, FPen_S;
  ui::Argb FBrush_N = 0, FBrush_H = 0, FBrush_S = 0;
};
