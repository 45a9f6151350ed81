/*
 * Steps through decoded frames on a timer and hands each to a composer that builds the visible
 * picture. Every tick shows the next frame or counts a finished run, then sets the interval to the
 * delay of the frame now showing.
 */
#include "ui/window/images/GifAnimation.h"

namespace ui {

GifAnimation::GifAnimation(GifPicture picture)
    : FPicture(std::move(picture)), FComposer(FPicture.Info.ScreenSize), FTimer(nullptr, 100, false) {
  FTimer.OnTimer = [this](Timer&) { Advance(); };
  if (FrameCount() > 0) ShowFrame(0);
}

uint32_t GifAnimation::FrameDelay(int32_t index) const {
  if (index < 0 || index >= FrameCount()) return 0;
  // A stored delay of 0 or 1 becomes 100 ms, while 2 stays 20 ms.
  const uint32_t delay = FPicture.Info.Frames[static_cast<size_t>(index)].DelayCs * 10u;
  return delay <= 10 ? 100 : delay;
}

bool GifAnimation::LoopsDone() const {
  const int32_t loops = FPicture.Info.LoopCount;
  if (loops == 0) return false;
  // A loop count of 2 means three runs in all.
  return FPlays >= (loops == kGifPlayOnce ? 1 : loops + 1);
}

void GifAnimation::SetAnimating(bool on) {
  if (on == Animating()) return;
  if (on && FrameCount() < 2) return;  // nothing to animate
  if (on && LoopsDone()) {
    FPlays = 0;
    FComposer.Reset();
    ShowFrame(0);
  }
  if (on) FTimer.SetInterval(FrameDelay(FFrameIndex));
  FTimer.SetEnabled(on);
}

void GifAnimation::ShowFrame(int32_t index) {
  FFrameIndex = index;
  FComposer.Draw(FPicture.Info.Frames[static_cast<size_t>(index)], FPicture.Frames[static_cast<size_t>(index)]);
  if (OnChange) OnChange();
}

void GifAnimation::Advance() {
  if (FFrameIndex + 1 < FrameCount()) {
    ShowFrame(FFrameIndex + 1);
  } else {
    ++FPlays;
    if (LoopsDone()) {
      FTimer.SetEnabled(false);
      return;
    }
    // Without the reset, the first frame would blend over what the last run left.
    FComposer.Reset();
    ShowFrame(0);
  }
  FTimer.SetInterval(FrameDelay(FFrameIndex));
}

}  // namespace ui
