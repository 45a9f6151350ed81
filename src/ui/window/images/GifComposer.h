#pragma once
// Builds the pictures an animated GIF shows, frame after frame, on its
// logical screen: before each frame it undoes the previous one as that
// frame's disposal asks (keep it, clear its area, or restore what was there).
// User-interface thread only.
#include "ui/window/images/GifStructure.h"
#include "ui/window/images/PixelImage.h"

namespace ui {

class GifComposer {
 public:
  explicit GifComposer(Size screen);

  // A transparent screen, as before the first frame.
  void Reset();
  // `pixels` is the frame's own picture, placed at `frame.Bounds`.
  void Draw(const GifFrameInfo& frame, const PixelImage& pixels);
  const PixelImage& Image() const { return FScreen; }

 private:
  void Dispose();

  PixelImage FScreen;
  PixelImage FSaved;
  GifFrameInfo FPrevious;
  bool FHasPrevious = false;
};

}  // namespace ui
