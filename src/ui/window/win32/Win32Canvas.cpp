/*
 * Draws into a 32-bit bitmap in memory through two engines, GDI and the flat GDI+ functions, while
 * DrawPixels blends straight into the bitmap's bits. Each GDI+ call opens a short Graphics session
 * that flushes GDI first and is deleted at the end, so output from both lands in call order. Small
 * wrappers own the GDI+ pens, brushes and paths; a failed creation leaves a null handle, which the
 * drawing methods check, so that nothing is drawn instead. The bitmap and its DC come from
 * AcquireDibSurface and go back through ReleaseDibSurface.
 */
#include "ui/window/win32/Win32Canvas.h"

#include "ui/window/win32/Win32DibSurfaces.h"

#include <algorithm>

namespace ui::win32 {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// One GDI+ drawing session on the bitmap; ending it flushes, so GDI and GDI+
// calls keep their order.
class Win32Canvas::Graphics {
 public:
  // GDI batches its calls; without the flush an earlier fill could land on top of what GDI+ draws
  // next.
  explicit Graphics(const Win32Canvas& canvas) {
    GdiFlush();
    if (GdipCreateFromHDC(canvas.FDC, &FGraphics) != Ok) FGraphics = nullptr;
    if (FGraphics == nullptr) return;
    // A new session starts with the GDI+ defaults, so the canvas's quality setting is applied each
    // time.
    if (canvas.FHighQuality) {
      GdipSetSmoothingMode(FGraphics, SmoothingModeHighQuality);
      GdipSetInterpolationMode(FGraphics, InterpolationModeHighQualityBicubic);
    }
  }
  ~Graphics() {
    if (FGraphics != nullptr) GdipDeleteGraphics(FGraphics);
  }
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  GpGraphics* get() const { return FGraphics; }
  explicit operator bool() const { return FGraphics != nullptr; }

 private:
  GpGraphics* FGraphics = nullptr;
};

namespace {

class PenHandle {
 public:
  // UnitPixel makes the pen's width count in pixels.
  explicit PenHandle(const Pen& pen) { GdipCreatePen1(pen.Color, pen.Width, UnitPixel, &FPen); }
  ~PenHandle() {
    if (FPen != nullptr) GdipDeletePen(FPen);
  }
  PenHandle(const PenHandle&) = delete;
  PenHandle& operator=(const PenHandle&) = delete;
  GpPen* get() const { return FPen; }

 private:
  GpPen* FPen = nullptr;
};

// Solid and gradient brushes share GpBrush as their base, so one pointer and one delete call serve
// both.
class BrushHandle {
 public:
  explicit BrushHandle(Argb color) {
    GpSolidFill* fill = nullptr;
    GdipCreateSolidFill(color, &fill);
    FBrush = fill;
  }
  explicit BrushHandle(const LinearGradient& g) {
    GpLineGradient* gradient = nullptr;
    const GpPointF from{g.From.X, g.From.Y};
    const GpPointF to{g.To.X, g.To.Y};
    // Past its end points the gradient repeats: with From at x 0 and To at x 10, the pixels from
    // 10 on run through the colours again.
    GdipCreateLineBrush(&from, &to, g.FromColor, g.ToColor, WrapModeTile, &gradient);
    FBrush = gradient;
  }
  ~BrushHandle() {
    if (FBrush != nullptr) GdipDeleteBrush(FBrush);
  }
  BrushHandle(const BrushHandle&) = delete;
  BrushHandle& operator=(const BrushHandle&) = delete;
  GpBrush* get() const { return FBrush; }

 private:
  GpBrush* FBrush = nullptr;
};

class PathHandle {
 public:
  explicit PathHandle(const ArcPath& path) {
    GdipCreatePath(FillModeAlternate, &FPath);
    if (FPath == nullptr) return;
    // GDI+ joins each arc to the one before with a straight line, and closing the figure joins the
    // last to the first. Four quarter circles thus make a rounded rectangle.
    for (const PathArc& arc : path.Arcs) {
      GdipAddPathArc(FPath, arc.Box.X, arc.Box.Y, arc.Box.Width, arc.Box.Height, arc.StartAngle, arc.SweepAngle);
    }
    GdipClosePathFigure(FPath);
  }
  ~PathHandle() {
    if (FPath != nullptr) GdipDeletePath(FPath);
  }
  PathHandle(const PathHandle&) = delete;
  PathHandle& operator=(const PathHandle&) = delete;
  GpPath* get() const { return FPath; }

 private:
  GpPath* FPath = nullptr;
};

}  // namespace

// Sizes below 1 are raised to 1, as a bitmap cannot be empty: asking for 0 by 5 gives 1 by 5.
// Whether the surface was made at all is told by Valid.
Win32Canvas::Win32Canvas(int32_t width, int32_t height) : FWidth(std::max(width, 1)), FHeight(std::max(height, 1)) {
  const DibSurface surface = AcquireDibSurface(FWidth, FHeight);
  FDC = surface.DC;
  FBitmap = surface.Bitmap;
  FOldBitmap = surface.OldBitmap;
  FBits = surface.Bits;
}

Win32Canvas::~Win32Canvas() { ReleaseDibSurface(DibSurface{FDC, FBitmap, FOldBitmap, FBits, FWidth, FHeight}); }

// The right and bottom edges stay out: a rect from 0 to 10 fills pixels 0 to 9.
void Win32Canvas::FillRect(const Rect& rect, TColor color) {
  const RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
  HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
  ::FillRect(FDC, &r, brush);
  DeleteObject(brush);
}

void Win32Canvas::Line(Point from, Point to, TColor color) {
  HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(color));
  HGDIOBJ old = SelectObject(FDC, pen);
  // LineTo leaves out the end point: from (0, 0) to (5, 0) it paints x 0 to 4.
  MoveToEx(FDC, from.X, from.Y, nullptr);
  LineTo(FDC, to.X, to.Y);
  // The pen must leave the DC before it is deleted.
  SelectObject(FDC, old);
  DeleteObject(pen);
}

int32_t Win32Canvas::RenderText(TextView text, Rect& rect, uint32_t flags, const Font& font) {
  HGDIOBJ old = SelectObject(FDC, FontHandle(font));
  SetTextColor(FDC, ColorToRGB(font.Color));
  RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
  // The length is passed along because a view need not end in NUL.
  const int height = ::DrawTextW(FDC, Wide(text), static_cast<int>(text.size()), &r, flags);
  SelectObject(FDC, old);
  // The caller's rect changes only when it asked for measuring; a drawing call leaves it as it
  // was.
  if ((flags & dtCalcRect) != 0) rect = Rect{r.left, r.top, r.right, r.bottom};
  return height;
}

Size Win32Canvas::TextExtent(const Font& font, TextView text) {
  HGDIOBJ old = SelectObject(FDC, FontHandle(font));
  // Starts as zero, which is then the answer if measuring fails.
  SIZE size{};
  GetTextExtentPoint32W(FDC, Wide(text), static_cast<int>(text.size()), &size);
  SelectObject(FDC, old);
  return Size{size.cx, size.cy};
}

namespace {

// Selects a solid pen and brush into a DC for one GDI figure.
class PenAndBrush {
 public:
  // Members are set in the order they are declared, so the pen and brush exist before they are
  // selected. FOldPen and FOldBrush must stay declared after them.
  PenAndBrush(HDC dc, TColor pen, int32_t penWidth, TColor brush)
      : FDC(dc),
        FPen(CreatePen(PS_SOLID, penWidth, ColorToRGB(pen))),
        FBrush(CreateSolidBrush(ColorToRGB(brush))),
        FOldPen(SelectObject(dc, FPen)),
        FOldBrush(SelectObject(dc, FBrush)) {}
  // The old objects go back first, since GDI objects must not be deleted while selected.
  ~PenAndBrush() {
    SelectObject(FDC, FOldPen);
    SelectObject(FDC, FOldBrush);
    DeleteObject(FPen);
    DeleteObject(FBrush);
  }
  PenAndBrush(const PenAndBrush&) = delete;
  PenAndBrush& operator=(const PenAndBrush&) = delete;

 private:
  HDC FDC;
  HPEN FPen;
  HBRUSH FBrush;
  HGDIOBJ FOldPen;
  HGDIOBJ FOldBrush;
};

}  // namespace

// GDI joins the last point to the first and fills the inside with the brush.
void Win32Canvas::Polygon(const std::vector<Point>& points, TColor pen, TColor brush) {
  if (points.empty()) return;
  std::vector<POINT> gdi;
  for (const Point& p : points) gdi.push_back(POINT{p.X, p.Y});
  PenAndBrush objects(FDC, pen, 1, brush);
  ::Polygon(FDC, gdi.data(), static_cast<int>(gdi.size()));
}

// With a one-pixel pen, a rect from 0 to 10 has its border on pixels 0 and 9.
void Win32Canvas::Rectangle(const Rect& rect, TColor pen, int32_t penWidth, TColor brush) {
  PenAndBrush objects(FDC, pen, penWidth, brush);
  ::Rectangle(FDC, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void Win32Canvas::Clear(Argb color) {
  if (Graphics g(*this); g) GdipGraphicsClear(g.get(), color);
}

void Win32Canvas::DrawPath(const ArcPath& path, const Pen& pen) {
  // Declared first, so the session ends last, after the path and pen are freed.
  Graphics g(*this);
  PathHandle p(path);
  PenHandle h(pen);
  if (g && p.get() != nullptr && h.get() != nullptr) GdipDrawPath(g.get(), h.get(), p.get());
}

void Win32Canvas::FillPath(const ArcPath& path, Argb color) {
  Graphics g(*this);
  PathHandle p(path);
  BrushHandle b(color);
  if (g && p.get() != nullptr && b.get() != nullptr) GdipFillPath(g.get(), b.get(), p.get());
}

void Win32Canvas::DrawRectangle(const RectF& rect, const Pen& pen) {
  Graphics g(*this);
  PenHandle h(pen);
  // Unlike the GDI Rectangle, the outline runs along X + Width itself: from 0 with width 9 it
  // reaches pixel 9.
  if (g && h.get() != nullptr) GdipDrawRectangle(g.get(), h.get(), rect.X, rect.Y, rect.Width, rect.Height);
}

void Win32Canvas::FillRectSolid(const RectF& rect, Argb color) {
  Graphics g(*this);
  BrushHandle b(color);
  if (g && b.get() != nullptr) GdipFillRectangle(g.get(), b.get(), rect.X, rect.Y, rect.Width, rect.Height);
}

// The gradient's points are canvas coordinates, not offsets into the rect.
void Win32Canvas::FillRectGradient(const RectF& rect, const LinearGradient& gradient) {
  Graphics g(*this);
  BrushHandle b(gradient);
  if (g && b.get() != nullptr) GdipFillRectangle(g.get(), b.get(), rect.X, rect.Y, rect.Width, rect.Height);
}

void Win32Canvas::DrawLine(PointF from, PointF to, const Pen& pen) {
  Graphics g(*this);
  PenHandle h(pen);
  if (g && h.get() != nullptr) GdipDrawLine(g.get(), h.get(), from.X, from.Y, to.X, to.Y);
}

void Win32Canvas::DrawPolygon(const std::vector<PointF>& points, const Pen& pen) {
  if (points.empty()) return;
  std::vector<GpPointF> gp;
  for (const PointF& p : points) gp.push_back(GpPointF{p.X, p.Y});
  Graphics g(*this);
  PenHandle h(pen);
  if (g && h.get() != nullptr) GdipDrawPolygon(g.get(), h.get(), gp.data(), static_cast<INT>(gp.size()));
}

// Null when the surface cannot be made, so callers must check.
std::unique_ptr<Canvas> Win32Canvas::CreateBitmap(int32_t width, int32_t height) {
  auto canvas = std::make_unique<Win32Canvas>(width, height);
  if (!canvas->Valid()) return nullptr;
  return canvas;
}

// The source must be a Win32Canvas too; the cast does not check it.
void Win32Canvas::DrawBitmap(Canvas& source, const Rect& dest) {
  auto& bitmap = static_cast<Win32Canvas&>(source);
  // At equal size a plain copy does, without a GDI+ session or any interpolation.
  if (dest.Width() == bitmap.FWidth && dest.Height() == bitmap.FHeight) {
    BitBlt(FDC, dest.Left, dest.Top, dest.Width(), dest.Height(), bitmap.FDC, 0, 0, SRCCOPY);
    return;
  }
  // GDI+ reads the source's bits directly, so pending GDI drawing has to reach them first.
  GdiFlush();
  GpBitmap* image = nullptr;
  // The image refers to the source's memory without copying it, hence its short life here. Rows
  // lie 4 bytes per pixel without padding, so 10 pixels make a stride of 40. The RGB format
  // ignores the alpha byte, and the copy is opaque.
  if (GdipCreateBitmapFromScan0(bitmap.FWidth, bitmap.FHeight, bitmap.FWidth * 4, PixelFormat32bppRGB,
                                static_cast<BYTE*>(bitmap.FBits), &image) != Ok) {
    return;
  }
  if (Graphics g(*this); g) GdipDrawImageRectI(g.get(), image, dest.Left, dest.Top, dest.Width(), dest.Height());
  GdipDisposeImage(image);
}

void Win32Canvas::DrawPixels(const PixelImage& image, Point at) {
  if (FBits == nullptr) return;
  GdiFlush();
  // The bitmap is a top-down 32-bit DIB section: blend straight into its rows.
  auto* rows = static_cast<uint32_t*>(FBits);
  // Clips to the canvas. A 16-pixel-wide image at x -4 gives left 0 and right 12, and its columns
  // 4 to 15 are read. An image wholly outside leaves the loops empty.
  const int32_t left = std::max(at.X, 0);
  const int32_t top = std::max(at.Y, 0);
  const int32_t right = std::min(at.X + image.Dimensions.Width, FWidth);
  const int32_t bottom = std::min(at.Y + image.Dimensions.Height, FHeight);
  for (int32_t y = top; y < bottom; ++y) {
    uint32_t* row = rows + static_cast<size_t>(y) * static_cast<size_t>(FWidth);
    for (int32_t x = left; x < right; ++x) row[x] = BlendOver(row[x], image.At(x - at.X, y - at.Y));
  }
}

TColor Win32Canvas::Pixel(Point point) {
  GdiFlush();
  // Outside the bitmap GetPixel answers CLR_INVALID, which the mask turns into 0xFFFFFF, the same
  // value as white.
  return GetPixel(FDC, point.X, point.Y) & 0xFFFFFF;
}

}  // namespace ui::win32
