/*
 * Keeps one picture by value and paints it over a plain fill. The setters store their value and
 * then refit or repaint as needed; those for AutoSize and Center return early when nothing
 * changes.
 */
#include "ui/formkit/PictureImage.h"

#include <utility>

#include "ui/window/paint/Canvas.h"

void TPictureImage::SetPicture(ui::PixelImage picture) {
  FPicture = std::move(picture);
  FitToPicture();
  Invalidate();
}

void TPictureImage::SetAutoSize(bool value) {
  if (value == FAutoSize) return;
  FAutoSize = value;
  FitToPicture();
}

void TPictureImage::SetCenter(bool value) {
  if (value == FCenter) return;
  FCenter = value;
  Invalidate();
}

void TPictureImage::FitToPicture() {
  // An empty picture leaves the size alone instead of collapsing the control to 0 by 0.
  if (FAutoSize && !FPicture.Empty()) SetBounds(Left(), Top(), FPicture.Dimensions.Width, FPicture.Dimensions.Height);
}

void TPictureImage::Paint(ui::Canvas& canvas) {
  canvas.FillRect(ClientRect(), ui::ColorToRGB(Color()));
  if (FPicture.Empty()) return;
  ui::Point at;
  // A picture larger than the control overhangs both sides evenly: 100 wide in 60 starts at -20.
  if (FCenter) at = ui::Point{(Width() - FPicture.Dimensions.Width) / 2, (Height() - FPicture.Dimensions.Height) / 2};
  canvas.DrawPixels(FPicture, at);
}
