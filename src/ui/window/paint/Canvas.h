#pragma once
// The drawing surface that controls paint on: the GDI part (rectangles,
// one-pixel lines, text with the platform's DrawText flags) and the
// anti-aliased part (paths of arcs, pens, solid and linear-gradient brushes,
// off-screen bitmaps drawn scaled). The Windows view implements it over GDI
// and GDI+; controls decide geometry before they call it.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/window/core/Geometry.h"
#include "ui/window/images/PixelImage.h"
#include "ui/window/paint/Color.h"
#include "ui/window/paint/Font.h"

namespace ui {

// The platform's DrawText flags, with the platform's values.
enum DrawTextFlags : uint32_t {
  dtLeft = 0x0,
  dtCenter = 0x1,
  dtRight = 0x2,
  dtVCenter = 0x4,
  dtBottom = 0x8,
  dtWordBreak = 0x10,
  dtSingleLine = 0x20,
  dtExpandTabs = 0x40,
  dtNoClip = 0x100,
  dtCalcRect = 0x400,
  dtNoPrefix = 0x800,
  dtEditControl = 0x2000,
  dtEndEllipsis = 0x8000,
};

struct Pen {
  Argb Color = 0xFF000000;
  float Width = 1;
};

// One elliptic arc inside `Box`, angles in degrees clockwise from the x axis.
struct PathArc {
  RectF Box;
  float StartAngle = 0;
  float SweepAngle = 0;
};

// A closed figure made of arcs joined by straight lines.
struct ArcPath {
  std::vector<PathArc> Arcs;
};

struct LinearGradient {
  PointF From;
  Argb FromColor = 0;
  PointF To;
  Argb ToColor = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual Size GetSize() const = 0;

  // GDI: solid fills, one-pixel lines that end one pixel before `to`, text.
  virtual void FillRect(const Rect& rect, TColor color) = 0;
  virtual void Line(Point from, Point to, TColor color) = 0;
  // Draws (or with dtCalcRect measures into `rect`) and answers the text height.
  virtual int32_t RenderText(TextView text, Rect& rect, uint32_t flags, const Font& font) = 0;
  virtual Size TextExtent(const Font& font, TextView text) = 0;
  // A closed outline in a one-pixel `pen`, its inside filled with `brush`.
  virtual void Polygon(const std::vector<Point>& points, TColor pen, TColor brush) = 0;
  // A rectangle filled with `brush`, outlined by a pen `penWidth` wide.
  virtual void Rectangle(const Rect& rect, TColor pen, int32_t penWidth, TColor brush) = 0;

  // Anti-aliased drawing. High quality switches on smoothing and bicubic scaling.
  virtual void SetHighQuality(bool on) = 0;
  virtual void Clear(Argb color) = 0;
  virtual void DrawPath(const ArcPath& path, const Pen& pen) = 0;
  virtual void FillPath(const ArcPath& path, Argb color) = 0;
  virtual void DrawRectangle(const RectF& rect, const Pen& pen) = 0;
  virtual void FillRectSolid(const RectF& rect, Argb color) = 0;
  virtual void FillRectGradient(const RectF& rect, const LinearGradient& gradient) = 0;
  virtual void DrawLine(PointF from, PointF to, const Pen& pen) = 0;
  virtual void DrawPolygon(const std::vector<PointF>& points, const Pen& pen) = 0;

  // Off-screen bitmaps of the same kind, and drawing one scaled into `dest`.
  virtual std::unique_ptr<Canvas> CreateBitmap(int32_t width, int32_t height) = 0;
  virtual void DrawBitmap(Canvas& source, const Rect& dest) = 0;
  // A decoded picture blended with its alpha at `at`, unscaled, clipped to the canvas.
  virtual void DrawPixels(const PixelImage& image, Point at) = 0;

  // The colour of one pixel as last drawn (tests read bitmaps back this way).
  virtual TColor Pixel(Point point) = 0;
};

// A frame `width` pixels wide just inside `r`, in solid fills.
inline void FillFrame(Canvas& canvas, const Rect& r, int32_t width, TColor color) {
  canvas.FillRect(Rect{r.Left, r.Top, r.Right, r.Top + width}, color);
  canvas.FillRect(Rect{r.Left, r.Bottom - width, r.Right, r.Bottom}, color);
  canvas.FillRect(Rect{r.Left, r.Top + width, r.Left + width, r.Bottom - width}, color);
  canvas.FillRect(Rect{r.Right - width, r.Top + width, r.Right, r.Bottom - width}, color);
}

}  // namespace ui
