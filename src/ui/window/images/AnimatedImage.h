#pragma once
// A picture control for an animated GIF, such as the wait animation: it
// shows the animation's current frame, top-left or centred, and repaints on
// every new frame. It takes its parent's colour by default, as the ground
// that transparent pixels show. User-interface thread only.
#include <memory>

#include "ui/window/core/GraphicControl.h"
#include "ui/window/images/GifAnimation.h"

namespace ui {

class AnimatedImage : public GraphicControl {
 public:
  explicit AnimatedImage(Component* owner) : GraphicControl(owner) { SetParentColor(true); }

  // Takes `picture` (nullptr: none); with AutoSize the control takes its size.
  void SetPicture(std::unique_ptr<GifAnimation> picture);
  GifAnimation* Picture() const { return FPicture.get(); }
  // Switches the picture's animation; without a picture nothing happens.
  bool Animate() const { return FPicture != nullptr && FPicture->Animating(); }
  void SetAnimate(bool value);
  bool Center() const { return FCenter; }
  void SetCenter(bool value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);

  void Paint(Canvas& canvas) override;

 private:
  void FitToPicture();

  std::unique_ptr<GifAnimation> FPicture;
  bool FCenter = false;
  bool FAutoSize = false;
};

}  // namespace ui
