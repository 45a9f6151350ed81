/*
 * Looks up the colours and glyph of a dialog type, then draws a filled circle with the glyph
 * centred over it. A null glyph is the one sign for "no icon", and painting then leaves the canvas
 * untouched.
 */
#include "ui/window/dialogs/DialogIcon.h"

namespace ui {

DialogIconLook DialogIconFor(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return {Rgb(255, 185, 0), Rgb(0, 0, 0), u"!"};
    case mtError: return {Rgb(232, 17, 35), Rgb(255, 255, 255), u"\u00D7"};
    case mtInformation: return {Rgb(0, 120, 215), Rgb(255, 255, 255), u"i"};
    case mtConfirmation: return {Rgb(0, 120, 215), Rgb(255, 255, 255), u"?"};
    case mtCustom: break;
  }
  return {clBlack, clBlack, nullptr};
}

void PaintDialogIcon(Canvas& canvas, TMsgDlgType type, const Rect& bounds) {
  const DialogIconLook look = DialogIconFor(type);
  if (look.Glyph == nullptr) return;
  canvas.SetHighQuality(true);
  // The circle spans one pixel less than the bounds each way: a 32-pixel icon gets a circle 31
  // across.
  const RectF box{static_cast<float>(bounds.Left), static_cast<float>(bounds.Top),
                  static_cast<float>(bounds.Width() - 1), static_cast<float>(bounds.Height() - 1)};
  canvas.FillPath(ArcPath{{PathArc{box, 0, 360}}}, OpaqueArgb(look.Badge));
  canvas.SetHighQuality(false);
  Font sign;
  sign.Size = 14;
  sign.Bold = true;
  sign.Color = look.Sign;
  Rect r = bounds;
  canvas.RenderText(look.Glyph, r, dtCenter | dtVCenter | dtSingleLine | dtNoPrefix, sign);
}

}  // namespace ui
