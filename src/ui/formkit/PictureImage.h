#pragma once
// A still picture on a windowless control, such as the logo: drawn unscaled
// at the top left, or centred; with AutoSize the control takes the picture's
// size. User-interface thread only.
#include "ui/window/core/GraphicControl.h"
#include "ui/window/images/PixelImage.h"

class TPictureImage : public ui::GraphicControl {
 public:
  explicit TPictureImage(ui::Component* owner) : ui::GraphicControl(owner) { SetParentColor(true); }

  const ui::PixelImage& Picture() const { return FPicture; }
  void SetPicture(ui::PixelImage picture);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool Center() const { return FCenter; }
  void SetCenter(bool value);

  void Paint(ui::Canvas& canvas) override;

 private:
  void FitToPicture();

  ui::PixelImage FPicture;
  bool FAutoSize = false;
  bool FCenter = false;
};
