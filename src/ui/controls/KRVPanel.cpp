/*
 * Keeps a panel's colours, border width and corner radius and paints them as a rounded shape. The
 * setters go through Changed, which asks for a repaint unless an update is open; EndUpdate asks
 * for one when the outermost update closes. Paint first brings the converted colours and pen up to
 * date, then draws through FFace or, failing that, straight onto the canvas.
 */
#include "ui/controls/KRVPanel.h"

#include <typeinfo>

#include "ui/controls/RoundedShape.h"

TKRVPanel::TKRVPanel(ui::Component* owner) : ui::CustomPanel(owner) {
  OutsideColor = FColor;
  // The lock starts at 1 and FCreated at false, so until here setters request no repaint and Paint
  // returns at once.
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
  // An unmatched call is ignored: a count below zero would keep Changed from ever asking for a
  // repaint.
  if (FUpdateLock <= 0) return;
  if (--FUpdateLock == 0) Invalidate();
}

void TKRVPanel::PrepareDrawingObjects() {
  // The corner radius is left out because the cached colours and pen do not use it. The colons
  // keep 1 and 23 distinct from 12 and 3.
  const Text key = IntToStr(OutsideColor) + u":" + IntToStr(FColor) + u":" + IntToStr(FBorderColor) + u":" +
                   IntToStr(FBorderWidth);
  if (key == FLastInitPaintState) return;
  FOutsideColor = ui::OpaqueArgb(OutsideColor);
  FBackgroundColor = ui::OpaqueArgb(FColor);
  FPen = ui::Pen{ui::OpaqueArgb(FBorderColor), static_cast<float>(FBorderWidth)};
  FLastInitPaintState = key;
}

void TKRVPanel::PaintFace(ui::Canvas& canvas) {
  ui::CustomPanel::Paint(canvas);
  const ui::Rect client = ClientRect();
  ui::PaintRoundedShape(canvas, ui::RoundedShapeFor(client.Width(), client.Height(), FBorderWidth, FCornerRadius),
                        FOutsideColor, FPen, FBackgroundColor);
}

void TKRVPanel::Paint(ui::Canvas& canvas) {
  if (!FCreated || FUpdateLock > 0) return;
  try {
    PrepareDrawingObjects();
    const ui::Size size = canvas.GetSize();
    const ui::FaceKey key{typeid(canvas),
                          size,
                          {ui::Control::Color(), OutsideColor, FColor, FBorderColor, FBorderWidth, FCornerRadius}};
    // A canvas larger than the panel takes the outside colour beyond it, as the face cannot.
    if (!(size == ui::Size{Width(), Height()}) ||
        !FFace.Draw(canvas, ui::Point{0, 0}, key, [this](ui::Canvas& face) { PaintFace(face); }))
      PaintFace(canvas);
  } catch (...) {
  }
}
