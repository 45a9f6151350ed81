#pragma once
// A canvas over a 32-bit off-screen bitmap: GDI for fills, lines and text,
// GDI+ for anti-aliased paths, gradients and scaled bitmaps. Windows paint
// into one of these and copy it to the screen in one go.
// User-interface thread only.
#include "ui/window/paint/Canvas.h"
#include "ui/window/win32/Win32Gdi.h"

namespace ui::win32 {

class Win32Canvas : public Canvas {
 public:
  Win32Canvas(int32_t width, int32_t height);
  ~Win32Canvas() override;
  Win32Canvas(const Win32Canvas&) = delete;
  Win32Canvas& operator=(const Win32Canvas&) = delete;

  HDC DC() const { return FDC; }
  bool Valid() const { return FBitmap != nullptr; }

  Size GetSize() const override { return Size{FWidth, FHeight}; }
  void FillRect(const Rect& rect, TColor color) override;
  void Line(Point from, Point to, TColor color) override;
  int32_t RenderText(TextView text, Rect& rect, uint32_t flags, const Font& font) override;
  Size TextExtent(const Font& font, TextView text) override;
  void Polygon(const std::vector<Point>& points, TColor pen, TColor brush) override;
  void Rectangle(const Rect& rect, TColor pen, int32_t penWidth, TColor brush) override;
  void SetHighQuality(bool on) override { FHighQuality = on; }
  void Clear(Argb color) override;
  void DrawPath(const ArcPath& path, const Pen& pen) override;
  void FillPath(const ArcPath& path, Argb color) override;
  void DrawRectangle(const RectF& rect, const Pen& pen) override;
  void FillRectSolid(const RectF& rect, Argb color) override;
  void FillRectGradient(const RectF& rect, const LinearGradient& gradient) override;
  void DrawLine(PointF from, PointF to, const Pen& pen) override;
  void DrawPolygon(const std::vector<PointF>& points, const Pen& pen) override;
  std::unique_ptr<Canvas> CreateBitmap(int32_t width, int32_t height) override;
  void DrawBitmap(Canvas& source, const Rect& dest) override;
  void DrawPixels(const PixelImage& image, Point at) override;
  TColor Pixel(Point point) override;

 private:
  class Graphics;

  int32_t FWidth;
  int32_t FHeight;
  HDC FDC = nullptr;
  HBITMAP FBitmap = nullptr;
  HGDIOBJ FOldBitmap = nullptr;
  void* FBits = nullptr;
  bool FHighQuality = false;
};

}  // namespace ui::win32
