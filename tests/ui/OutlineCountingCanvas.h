#pragma once
// A pixel canvas that counts the anti-aliased outlines drawn on it and on the
// bitmaps it makes: how often a rounded face was really painted.
#include <memory>

#include "PixelCanvas.h"

namespace uitest {

class OutlineCountingCanvas : public PixelCanvas {
 public:
  OutlineCountingCanvas(int32_t width, int32_t height, int32_t& outlines)
      : PixelCanvas(width, height), FOutlines(outlines) {}
  void DrawPath(const ui::ArcPath&, const ui::Pen&) override { ++FOutlines; }
  std::unique_ptr<ui::Canvas> CreateBitmap(int32_t width, int32_t height) override {
    return std::make_unique<OutlineCountingCanvas>(width, height, FOutlines);
  }

 private:
  int32_t& FOutlines;
};

}  // namespace uitest
