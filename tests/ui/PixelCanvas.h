#pragma once
// A canvas in memory for native paint tests: solid fills and one-pixel lines
// land in a pixel grid (a line stops one pixel short of its end, as on the
// platform), lines and polygons are also recorded, text is measured with
// fixed metrics (words wrap at spaces) and its place recorded, and the
// anti-aliased calls are ignored.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ui/window/paint/Canvas.h"

namespace uitest {

struct DrawnText {
  Text Caption;
  ui::Rect Rect;
  uint32_t Flags = 0;
};

struct DrawnLine {
  ui::Point From, To;
  TColor Color = 0;
  friend bool operator==(const DrawnLine&, const DrawnLine&) = default;
};

struct DrawnPolygon {
  std::vector<ui::Point> Points;
  TColor Pen = 0, Brush = 0;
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
  void Line(ui::Point from, ui::Point to, TColor color) override {
    Lines.push_back({from, to, color});
    Plot(from, to, color);
  }
  // The outline only: the inside keeps what was there.
  void Polygon(const std::vector<ui::Point>& points, TColor pen, TColor brush) override {
    Polygons.push_back({points, pen, brush});
    for (size_t i = 0; i < points.size(); ++i) Plot(points[i], points[(i + 1) % points.size()], pen);
  }
  // Pens wider than one pixel lie half outside the rectangle.
  void Rectangle(const ui::Rect& r, TColor pen, int32_t penWidth, TColor brush) override {
    const int32_t in = std::max(1, (penWidth + 1) / 2);
    FillRect(r, pen);
    FillRect(ui::Rect{r.Left + in, r.Top + in, r.Right - in, r.Bottom - in}, brush);
  }
  int32_t RenderText(TextView text, ui::Rect& rect, uint32_t flags, const ui::Font&) override {
    const std::vector<Text> lines = (flags & ui::dtWordBreak) != 0 ? Wrap(text, rect.Width()) : std::vector<Text>{Text(text)};
    if ((flags & ui::dtCalcRect) != 0) {
      int32_t widest = 0;
      for (const Text& line : lines) widest = std::max(widest, static_cast<int32_t>(line.size()) * kCharWidth);
      rect.Right = rect.Left + widest;
      rect.Bottom = rect.Top + static_cast<int32_t>(lines.size()) * kLineHeight;
    } else {
      Texts.push_back({Text(text), rect, flags});
    }
    return static_cast<int32_t>(lines.size()) * kLineHeight;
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
    Lines.insert(Lines.end(), bitmap.Lines.begin(), bitmap.Lines.end());
    Polygons.insert(Polygons.end(), bitmap.Polygons.begin(), bitmap.Polygons.end());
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
  std::vector<DrawnLine> Lines;
  std::vector<DrawnPolygon> Polygons;
  std::vector<PixelCanvas*> Bitmaps;  // valid only while the painter holds them

 private:
  // Every pixel from `from` up to, not including, `to`.
  void Plot(ui::Point from, ui::Point to, TColor color) {
    const int32_t dx = to.X - from.X, dy = to.Y - from.Y;
    const int32_t n = std::max(std::abs(dx), std::abs(dy));
    for (int32_t i = 0; i < n; ++i) {
      const int32_t x = from.X + static_cast<int32_t>(std::lround(double(dx) * i / n));
      const int32_t y = from.Y + static_cast<int32_t>(std::lround(double(dy) * i / n));
      if (x >= 0 && y >= 0 && x < FWidth && y < FHeight) FPixels[static_cast<size_t>(y * FWidth + x)] = color;
    }
  }
  // Greedy breaking at spaces; a word wider than the line keeps a line of its own.
  static std::vector<Text> Wrap(TextView text, int32_t width) {
    std::vector<Text> lines;
    Text line;
    size_t at = 0;
    while (at <= text.size()) {
      size_t end = text.find(u' ', at);
      if (end == TextView::npos) end = text.size();
      const Text word(text.substr(at, end - at));
      const Text joined = line.empty() ? word : line + u" " + word;
      if (!line.empty() && static_cast<int32_t>(joined.size()) * kCharWidth > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = joined;
      }
      at = end + 1;
    }
    lines.push_back(line);
    return lines;
  }

  int32_t FWidth;
  int32_t FHeight;
  std::vector<TColor> FPixels;
};

}  // namespace uitest
