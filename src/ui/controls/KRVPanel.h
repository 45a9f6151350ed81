#pragma once
// The main window's outer panel: an outside colour with an optional bordered
// inner shape, rounded when the corner radius allows. User-interface thread only.
#include "ui/window/core/CustomPanel.h"
#include "ui/window/paint/Canvas.h"
#include "ui/window/paint/PaintedFaces.h"

class TKRVPanel : public ui::CustomPanel {
 public:
  explicit TKRVPanel(ui::Component* owner);

  // The inner fill; the platform colour of the control is another thing.
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor value);
  int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int32_t value);
  int32_t CornerRadius() const { return FCornerRadius; }
  void SetCornerRadius(int32_t value);
  void BeginUpdate() { ++FUpdateLock; }
  void EndUpdate();

  // The colour around the shape; read at the next paint.
  TColor OutsideColor = ui::clWhite;

  void Paint(ui::Canvas& canvas) override;

 private:
  void Changed(TColor& field, TColor value);
  void Changed(int32_t& field, int32_t value);
  void PrepareDrawingObjects();
  void PaintFace(ui::Canvas& canvas);

  bool FCreated = false;
  TColor FColor = ui::clWhite;
  TColor FBorderColor = 0xEEE2D8;
  int32_t FBorderWidth = 1;
  int32_t FCornerRadius = 30;
  int32_t FUpdateLock = 1;
  Text FLastInitPaintState;
  ui::Argb FBackgroundColor = 0;
  ui::Argb FOutsideColor = 0;
  ui::Pen FPen;
  // Its size's face: every pump that repaints a part would fill it all again.
  ui::PaintedFaces FFace{1};
};
