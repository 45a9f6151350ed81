/*
 * Draws the current frame of a GIF player that the control owns. The player's change callback only
 * invalidates the control, and the frame is read afresh at the next paint.
 */
#include "ui/window/images/AnimatedImage.h"

#include "ui/window/paint/Canvas.h"

namespace ui {

void AnimatedImage::SetPicture(std::unique_ptr<GifAnimation> picture) {
  FPicture = std::move(picture);
  if (FPicture != nullptr) FPicture->OnChange = [this] { Invalidate(); };
  FitToPicture();
  Invalidate();
}

void AnimatedImage::SetAnimate(bool value) {
  if (FPicture != nullptr) FPicture->SetAnimating(value);
}

void AnimatedImage::SetCenter(bool value) {
  if (value == FCenter) return;
  FCenter = value;
  Invalidate();
}

void AnimatedImage::SetAutoSize(bool value) {
  FAutoSize = value;
  FitToPicture();
}

void AnimatedImage::FitToPicture() {
  if (!FAutoSize || FPicture == nullptr) return;
  const Size size = FPicture->ScreenSize();
  SetBounds(Left(), Top(), size.Width, size.Height);
}

void AnimatedImage::Paint(Canvas& canvas) {
  canvas.FillRect(ClientRect(), Color());
  if (FPicture == nullptr) return;
  const PixelImage& image = FPicture->Image();
  Point at{0, 0};
  // A frame 40 wide in a control 100 wide starts at 30; a frame wider than the control gets a
  // negative start and overhangs on both sides.
  if (FCenter) at = Point{(Width() - image.Dimensions.Width) / 2, (Height() - image.Dimensions.Height) / 2};
  canvas.DrawPixels(image, at);
}

}  // namespace ui
