#pragma once
// A canvas in memory for native paint tests: solid fills land in a pixel
// grid, text is measured with fixed metrics and its place recorded, and the
// anti-aliased calls are ignored.
#include <algorithm>
#include <memory>
#include <vector>

#include "ui/window/Canvas.h"

namespace uitest {

struct DrawnText {
  Text Caption;
  ui::Rect Rect;
};

class PixelCanvas : public ui::Canvas {
 public:
  static constexpr int32_t kCharWidth = 7;
  static constexpr int32_t kLineHeight = 15;

  PixelCanvas(int32_t width, int32_t height)
      : FWidth(width), FHeight(height), FPixels(static_cast<size_t>(std::max(0, width * height)), 0xFF00FF) {}

  ui::Size GetSize() const override { return {FWidth, FHeight}; }
  void FillRect(const ui::Rect& rect, TColor color) override {
    for (int32_t y = std::max(0, rect.Top); y < std::min(FHeight, rect.Bottom); ++y)
      for (int32_t x = std::max(0, rect.Left); x < std::min(FWidth, rect.Right); ++x)
        FPixels[static_cast<size_t>(y * FWidth + x)] = color;
  }
  void Line(ui::Point, ui::Point, TColor) override {}
  int32_t RenderText(TextView text, ui::Rect& rect, uint32_t, const ui::Font&) override {
    Texts.push_back({Text(text), rect});
    return kLineHeight;
  }
  ui::Size TextExtent(const ui::Font&, TextView text) override {
    return {static_cast<int32_t>(text.size()) * kCharWidth, kLineHeight};
  }
  void SetHighQuality(bool) override {}
  void Clear(ui::Argb) override {}
  void DrawPath(const ui::ArcPath&, const ui::Pen&) override {}
  void FillPath(const ui::ArcPath&, ui::Argb) override {}
  void DrawRectangle(const ui::RectF&, const ui::Pen&) override {}
  void FillRectSolid(const ui::RectF&, ui::Argb) override {}
  void FillRectGradient(const ui::RectF&, const ui::LinearGradient&) override {}
  void DrawLine(ui::PointF, ui::PointF, const ui::Pen&) override {}
  void DrawPolygon(const std::vector<ui::PointF>&, const ui::Pen&) override {}
  std::unique_ptr<ui::Canvas> CreateBitmap(int32_t width, int32_t height) override {
    auto bitmap = std::make_unique<PixelCanvas>(width, height);
    Bitmaps.push_back(bitmap.get());
    return bitmap;
  }
  // Copies unscaled; texts drawn on the bitmap are kept with this canvas.
  void DrawBitmap(ui::Canvas& source, const ui::Rect& dest) override {
    auto& bitmap = static_cast<PixelCanvas&>(source);
    for (int32_t y = 0; y < std::min(bitmap.FHeight, dest.Height()); ++y)
      for (int32_t x = 0; x < std::min(bitmap.FWidth, dest.Width()); ++x)
        FillRect(ui::BoundsRect(dest.Left + x, dest.Top + y, 1, 1), bitmap.Pixel({x, y}));
    Texts.insert(Texts.end(), bitmap.Texts.begin(), bitmap.Texts.end());
  }
  // Blends as the screen would; the grid keeps no alpha.
  void DrawPixels(const ui::PixelImage& image, ui::Point at) override {
    for (int32_t y = std::max(0, at.Y); y < std::min(FHeight, at.Y + image.Dimensions.Height); ++y)
      for (int32_t x = std::max(0, at.X); x < std::min(FWidth, at.X + image.Dimensions.Width); ++x) {
        TColor& pixel = FPixels[static_cast<size_t>(y * FWidth + x)];
        const uint32_t below = 0xFF000000 | (ui::RedOf(pixel) << 16) | (ui::GreenOf(pixel) << 8) | ui::BlueOf(pixel);
        const uint32_t blended = ui::BlendOver(below, image.At(x - at.X, y - at.Y));
        pixel = ui::Rgb(static_cast<uint8_t>(blended >> 16), static_cast<uint8_t>(blended >> 8), static_cast<uint8_t>(blended));
      }
  }
  TColor Pixel(ui::Point p) override { return FPixels[static_cast<size_t>(p.Y * FWidth + p.X)]; }

  std::vector<DrawnText> Texts;
  std::vector<PixelCanvas*> Bitmaps;  // valid only while the painter holds them

 private:
  int32_t FWidth;
  int32_t FHeight;
  std::vector<TColor> FPixels;
};

}  // namespace uitest
