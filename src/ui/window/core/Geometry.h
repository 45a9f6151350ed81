#pragma once
// Plain geometry records of the window layer, in pixels, as the platform's
// records name their members. Value types: safe to copy across threads.
#include <cstdint>

namespace ui {

struct Point {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct PointF {
  float X = 0;
  float Y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct Size {
  int32_t Width = 0;
  int32_t Height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool Contains(Point p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct RectF {
  float X = 0;
  float Y = 0;
  float Width = 0;
  float Height = 0;
  friend bool operator==(const RectF&, const RectF&) = default;
};

// The space a control keeps around itself when it aligns with margins; the
// platform's default is 3 on every side.
struct Margins {
  int32_t Left = 3;
  int32_t Top = 3;
  int32_t Right = 3;
  int32_t Bottom = 3;
  friend bool operator==(const Margins&, const Margins&) = default;
};

// A length given at 96 pixels per inch, in the pixels of `pixelsPerInch`,
// rounded; an unknown density (0 or less) leaves it.
constexpr int32_t ScaleForDpi(int32_t value, int32_t pixelsPerInch) {
  if (pixelsPerInch <= 0) return value;
  return static_cast<int32_t>((int64_t{value} * pixelsPerInch + 48) / 96);
}

inline Rect BoundsRect(int32_t left, int32_t top, int32_t width, int32_t height) {
  return Rect{left, top, left + width, top + height};
}

}  // namespace ui
