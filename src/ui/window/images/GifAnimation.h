#pragma once
// Plays an animated GIF: shows one frame after another on a timer, each for
// its delay, and starts over as often as the loop count says; when the loops
// are done it rests on the last frame. User-interface thread only.
#include <functional>

#include "ui/window/core/Timer.h"
#include "ui/window/images/GifComposer.h"
#include "ui/window/images/GifPicture.h"

namespace ui {

class GifAnimation {
 public:
  // The first frame is shown at once; the animation waits for SetAnimating.
  explicit GifAnimation(GifPicture picture);

  int32_t FrameCount() const { return static_cast<int32_t>(FPicture.Frames.size()); }
  int32_t FrameIndex() const { return FFrameIndex; }
  Size ScreenSize() const { return FPicture.Info.ScreenSize; }
  int32_t LoopCount() const { return FPicture.Info.LoopCount; }
  // How long a frame stays, in milliseconds. Delays of 10 ms or less are
  // shown as 100 ms: such files usually mean "no particular delay", and
  // browsers show them so.
  uint32_t FrameDelay(int32_t index) const;

  bool Animating() const { return FTimer.Enabled(); }
  // Switching on after the last loop ended starts again from the first frame.
  void SetAnimating(bool on);
  // The picture of the frame shown now, on the whole logical screen.
  const PixelImage& Image() const { return FComposer.Image(); }

  // After each new frame.
  std::function<void()> OnChange;

 private:
  void ShowFrame(int32_t index);
  void Advance();
  bool LoopsDone() const;

  GifPicture FPicture;
  GifComposer FComposer;
  Timer FTimer;
  int32_t FFrameIndex = 0;
  int32_t FPlays = 0;  // complete runs through the frames
};

}  // namespace ui
