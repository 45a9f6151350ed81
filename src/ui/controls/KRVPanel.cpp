#include "ui/controls/KRVPanel.h"

TKRVPanel::TKRVPanel(ui::Component* owner) : ui::CustomPanel(owner) {
  OutsideColor = FColor;
  FUpdateLock = 0;
  FCreated = true;
}

void TKRVPanel::Changed(TColor& field, TColor value) {
  if (value == field) return;
  field = value;
  if (FUpdateLock == 0) Invalidate();
}

void TKRVPanel::Changed(int32_t& field, int32_t value) {
  if (value == field) return;
  field = value;
  if (FUpdateLock == 0) Invalidate();
}

void TKRVPanel::SetColor(TColor value) { Changed(FColor, value); }
void TKRVPanel::SetBorderColor(TColor value) { Changed(FBorderColor, value); }
void TKRVPanel::SetBorderWidth(int32_t value) { Changed(FBorderWidth, value); }
void TKRVPanel::SetCornerRadius(int32_t value) { Changed(FCornerRadius, value); }

void TKRVPanel::EndUpdate() {
  if (FUpdateLock <= 0) return;
  if (--FUpdateLock == 0) Invalidate();
}

TKRVPanelShape TKRVPanel::ShapeFor(int32_t cw, int32_t ch, int32_t borderWidth, int32_t cornerRadius) {
  TKRVPanelShape shape;
  if (borderWidth <= 0) return shape;
  if (cornerRadius < 2) {
    shape.ShapeKind = TKRVPanelShape::Outline;
    shape.OutlineRect = ui::RectF{0, 0, static_cast<float>(cw - 1), static_cast<float>(ch - 1)};
    return shape;
  }
  shape.ShapeKind = TKRVPanelShape::Rounded;
  const float r = static_cast<float>(cornerRadius / 2);
  const float right = static_cast<float>(cw) - r - 1;
  const float bottom = static_cast<float>(ch) - r - 1;
  shape.Path.Arcs = {
      {ui::RectF{0, 0, r, r}, 180, 90},
      {ui::RectF{right, 0, r, r}, 270, 90},
      {ui::RectF{right, bottom, r, r}, 0, 90},
      {ui::RectF{0, bottom, r, r}, 90, 90},
  };
  return shape;
}

void TKRVPanel::PrepareDrawingObjects() {
  const Text key = IntToStr(OutsideColor) + u":" + IntToStr(FColor) + u":" + IntToStr(FBorderColor) + u":" +
                   IntToStr(FBorderWidth);
  if (key == FLastInitPaintState) return;
  FOutsideColor = ui::OpaqueArgb(OutsideColor);
  FBackgroundColor = ui::OpaqueArgb(FColor);
  FPen = ui::Pen{ui::OpaqueArgb(FBorderColor), static_cast<float>(FBorderWidth)};
  FLastInitPaintState = key;
}

void TKRVPanel::Paint(ui::Canvas& canvas) {
  if (!FCreated || FUpdateLock > 0) return;
  try {
    ui::CustomPanel::Paint(canvas);
    PrepareDrawingObjects();
    canvas.SetHighQuality(true);
    canvas.Clear(FOutsideColor);
    const ui::Rect client = ClientRect();
    const TKRVPanelShape shape = ShapeFor(client.Width(), client.Height(), FBorderWidth, FCornerRadius);
    switch (shape.ShapeKind) {
      case TKRVPanelShape::OutsideOnly: break;
      case TKRVPanelShape::Outline: canvas.DrawRectangle(shape.OutlineRect, FPen); break;
      case TKRVPanelShape::Rounded:
        canvas.DrawPath(shape.Path, FPen);
        canvas.FillPath(shape.Path, FBackgroundColor);
        break;
    }
  } catch (...) {
  }
}
