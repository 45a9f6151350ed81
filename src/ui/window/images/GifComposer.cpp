/*
 * Keeps one running screen that frames are blended onto. Disposal is deferred: Draw first undoes
 * the previous frame as that frame asked, then blends the new one and remembers its info for the
 * next call.
 */
#include "ui/window/images/GifComposer.h"

#include <algorithm>

namespace ui {

namespace {

// A rectangle wholly outside the screen comes out with crossed edges, so loops over it run zero
// times.
Rect Clipped(const Rect& rect, Size screen) {
  return Rect{std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, screen.Width),
              std::min(rect.Bottom, screen.Height)};
}

}  // namespace

GifComposer::GifComposer(Size screen) : FScreen(BlankImage(screen)) {}

void GifComposer::Reset() {
  std::fill(FScreen.Pixels.begin(), FScreen.Pixels.end(), 0u);
  FHasPrevious = false;
}

void GifComposer::Dispose() {
  if (!FHasPrevious) return;
  switch (FPrevious.Disposal) {
    case GifDisposal::Background: {
      // Cleared to transparent rather than the background colour, as browsers
      // do: the picture sits on its control's own colour.
      const Rect area = Clipped(FPrevious.Bounds, FScreen.Dimensions);
      for (int32_t y = area.Top; y < area.Bottom; ++y) {
        for (int32_t x = area.Left; x < area.Right; ++x) FScreen.At(x, y) = 0;
      }
      break;
    }
    case GifDisposal::Previous:
      FScreen = FSaved;
      break;
    case GifDisposal::Unspecified:
    case GifDisposal::Keep:
      break;
  }
}

void GifComposer::Draw(const GifFrameInfo& frame, const PixelImage& pixels) {
  Dispose();
  // Taken after the previous frame's disposal and before this frame's pixels, so restoring removes
  // this frame alone.
  if (frame.Disposal == GifDisposal::Previous) FSaved = FScreen;
  const Rect area = Clipped(frame.Bounds, FScreen.Dimensions);
  // The decoded picture may be smaller than the declared bounds; stopping at its edge keeps the
  // reads below inside it.
  const int32_t right = std::min(area.Right, frame.Bounds.Left + pixels.Dimensions.Width);
  const int32_t bottom = std::min(area.Bottom, frame.Bounds.Top + pixels.Dimensions.Height);
  for (int32_t y = area.Top; y < bottom; ++y) {
    for (int32_t x = area.Left; x < right; ++x) {
      uint32_t& dest = FScreen.At(x, y);
      dest = BlendOver(dest, pixels.At(x - frame.Bounds.Left, y - frame.Bounds.Top));
    }
  }
  FPrevious = frame;
  FHasPrevious = true;
}

}  // namespace ui
