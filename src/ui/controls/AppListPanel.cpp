#include "ui/controls/AppListPanel.h"

#include "ui/controls/RoundedShape.h"

TAppListPanel::TAppListPanel(ui::Component* owner) : ui::CustomPanel(owner) {
  SetColor(ui::clWhite);
  FCreated = true;
}

void TAppListPanel::SetState(TAppListPanelState NewState) {
  if (NewState == FCurrentState) return;
  FCurrentState = NewState;
  Invalidate();
}

void TAppListPanel::SetParameters(TColor OutsideColor, TColor MainColor, TColor BorderColor,
                                  TColor MainColor_Highlighted, TColor BorderColor_Highlighted,
                                  TColor MainColor_Selected, TColor BorderColor_Selected, int32_t BorderWidth,
                                  int32_t CornerRadius) {
  FBorderWidth = BorderWidth;
  FCornerRadius = CornerRadius;
  FOutsideColor = ui::OpaqueArgb(OutsideColor);
  const float width = static_cast<float>(BorderWidth);
  FPen_N = ui::Pen{ui::OpaqueArgb(BorderColor), width};
  FPen_H = ui::Pen{ui::OpaqueArgb(BorderColor_Highlighted), width};
  FPen_S = ui::Pen{ui::OpaqueArgb(BorderColor_Selected), width};
  FColor_N = MainColor;
  FColor_H = MainColor_Highlighted;
  FColor_S = MainColor_Selected;
  FBrush_N = ui::OpaqueArgb(MainColor);
  FBrush_H = ui::OpaqueArgb(MainColor_Highlighted);
  FBrush_S = ui::OpaqueArgb(MainColor_Selected);
  FSetupDone = true;
}

void TAppListPanel::Paint(ui::Canvas& canvas) {
  const ui::Pen* pen = &FPen_N;
  ui::Argb brush = FBrush_N;
  TColor fill = FColor_N;
  if (FCurrentState == psHighligthed) {
    pen = &FPen_H;
    brush = FBrush_H;
    fill = FColor_H;
  } else if (FCurrentState == psSelected) {
    pen = &FPen_S;
    brush = FBrush_S;
    fill = FColor_S;
  }
  // The row's labels take their parent's colour, so they follow the look; the
  // look's own colour also makes a card the same whichever card came before.
  if (FCreated && FSetupDone) SetColor(fill);
  // The plain fill stands for the erase that precedes every paint.
  ui::CustomPanel::Paint(canvas);
  if (!FCreated || !FSetupDone) return;
  try {
    const ui::Rect client = ClientRect();
    ui::PaintRoundedShape(canvas, ui::RoundedShapeFor(client.Width(), client.Height(), FBorderWidth, FCornerRadius),
                          FOutsideColor, *pen, brush);
  } catch (...) {
    // A failed drawing leaves the plain fill; the next paint tries again.
  }
}
