/*
 * Works out where the main window opens, whether given bounds fit the screen, and which part of
 * the frame a point touches. UI_Init_WindowPlacement takes sizes from UnscaledSizes, scales them
 * for density and then lets saved values override them. UI_FixWindowPlacement replaces bounds that
 * do not fit, whereas UI_KeepInsideMonitor shifts and shrinks them. No state is kept between
 * calls.
 */
#include "ui/formkit/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>

#include "ui/controls/Rounding.h"

namespace {

ui::Rect Centred(int32_t usableWidth, int32_t usableHeight, int32_t width, int32_t height) {
  return ui::BoundsRect(usableWidth / 2 - width / 2, usableHeight / 2 - height / 2, width, height);
}

// The sizes in pixels at 96 pixels per inch, on a screen of `W` × `H` such pixels.
TWindowPlacement UnscaledSizes(int32_t W, int32_t H) {
  TWindowPlacement p;
  // These minimums stand only when a side is under 800; the larger branch below replaces them.
  p.MinSize.MinWidth = std::max(500, RoundHalfEven(0.6 * W));
  p.MinSize.MinHeight = std::max(400, RoundHalfEven(0.6 * H));
  if (W < 800 || H < 800) {
    p.DefaultSize = {RoundHalfEven(0.9 * W), RoundHalfEven(0.9 * H)};
  } else {
    ui::Size min{700, 700};
    // Tested from the largest screen down, first match wins: 1920 by 1040 fails the 2001 test and
    // gets 999 by 999.
    if (W >= 2001 && H >= 1001) {
      min = {1200, 999};
    } else if (W > 1500 && H > 1000) {
      min = {999, 999};
    } else if (W > 1000 && H > 800) {
      min = {800, 800};
    }
    p.MinSize.MinWidth = min.Width;
    p.MinSize.MinHeight = min.Height;
    const int32_t width = std::clamp(RoundHalfEven(0.6 * W), 800, 1800);
    int32_t height = RoundHalfEven(0.8 * width);
    // A wide, low screen cannot hold the 0.8 ratio: 2560 by 900 asks for 1536 by 1229, so the
    // height becomes 810.
    if (H < height) height = RoundHalfEven(0.9 * H);
    p.DefaultSize = {width, height};
  }
  return p;
}

}  // namespace

TWindowPlacement UI_Init_WindowPlacement(const TScreenInfo& screen, const TSavedPlacement& saved) {
  const int32_t W = UI_GetUsableWidth(screen), H = UI_GetUsableHeight(screen);
  // The sizes hold at 96 pixels per inch: at a higher density the window
  // keeps its size on the screen, as far as the screen allows.
  const double scale = std::max(1.0, static_cast<double>(screen.DpiScale));
  // The screen is converted to 96-per-inch pixels and the sizes are scaled back up below: 3840 by
  // 2080 at scale 2 counts as 1920 by 1040, whose default width of 1152 becomes 2304.
  TWindowPlacement p = UnscaledSizes(RoundHalfEven(W / scale), RoundHalfEven(H / scale));
  if (scale > 1) {
    auto scaled = [scale](int32_t value, int32_t limit) { return std::min(limit, RoundHalfEven(value * scale)); };
    p.MinSize.MinWidth = scaled(p.MinSize.MinWidth, W);
    p.MinSize.MinHeight = scaled(p.MinSize.MinHeight, H);
    p.DefaultSize = {scaled(p.DefaultSize.Width, W), scaled(p.DefaultSize.Height, H)};
  }
  p.LoadData = saved.SaveSettings == 1;

  ui::Size size = p.DefaultSize;
  if (saved.SaveWinPos == 1) {
    size.Width = saved.WindowWidth.value_or(p.DefaultSize.Width);
    size.Height = saved.WindowHeight.value_or(p.DefaultSize.Height);
    // A saved size below the minimum falls back to the default, width and height separately.
    if (size.Width < p.MinSize.MinWidth) size.Width = p.DefaultSize.Width;
    if (size.Height < p.MinSize.MinHeight) size.Height = p.DefaultSize.Height;
  }
  // A size saved on a larger screen is cut to 90 % of this one, not to its full width.
  if (size.Width > W) size.Width = RoundHalfEven(0.9 * W);
  if (size.Height > H) size.Height = RoundHalfEven(0.9 * H);

  p.Bounds = Centred(W, H, size.Width, size.Height);
  if (p.LoadData) {
    p.Bounds = ui::BoundsRect(saved.WindowLeft.value_or(p.Bounds.Left), saved.WindowTop.value_or(p.Bounds.Top),
                              size.Width, size.Height);
    p.Maximized = saved.WindowMaximized == 1;
  }
  return p;
}

ui::Rect UI_FixWindowPlacement(const TScreenInfo& screen, const ui::Rect& pending) {
  const int32_t W = UI_GetUsableWidth(screen), H = UI_GetUsableHeight(screen);
  if (pending.Left < screen.WorkArea.Left || pending.Top < screen.WorkArea.Top || pending.Right > W ||
      pending.Bottom > H) {
    return Centred(W, H, RoundHalfEven(0.9 * W), RoundHalfEven(0.9 * H));
  }
  return pending;
}

TKeptWindow UI_KeepInsideMonitor(const TScreenInfo& screen, const TKeptWindow& window) {
  const int32_t W = UI_GetUsableWidth(screen), H = UI_GetUsableHeight(screen);
  TKeptWindow kept = window;
  // The minimum is lowered to at most 80 % of the usable size, so that it does not hold the window
  // larger than this screen; a smaller one stays.
  kept.MinSize.MinWidth = std::min(kept.MinSize.MinWidth, RoundHalfEven(0.8 * W));
  kept.MinSize.MinHeight = std::min(kept.MinSize.MinHeight, RoundHalfEven(0.8 * H));
  int32_t left = window.Bounds.Left, top = window.Bounds.Top;
  int32_t width = window.Bounds.Width(), height = window.Bounds.Height();
  for (const ui::Rect& area : {screen.WorkArea, screen.WindowWorkArea}) {
    if (area.Width() <= 0 || area.Height() <= 0) continue;
    left = std::max(left, area.Left);
    top = std::max(top, area.Top);
  }
  // Must follow the shift above, which moves the right edge too: left 100 and width 1900 on 1920
  // leaves 1820.
  if (left + width > W) width = W - left;
  if (top + height > H) height = H - top;
  kept.Bounds = ui::BoundsRect(left, top, width, height);
  if (kept.RestoreSymbol) {
    const ui::Rect& area = screen.WindowWorkArea.Width() > 0 ? screen.WindowWorkArea : screen.WorkArea;
    // The restore symbol stays only while the window still roughly fills the screen, with 10
    // pixels of slack and 20 for the height.
    if (std::abs(top - area.Top) > 10 || std::abs(left - area.Left) > 10 || std::abs(width - W) > 10 ||
        std::abs(height - H) > 20) {
      kept.RestoreSymbol = false;
    }
  }
  return kept;
}

THitArea BorderlessHitArea(ui::Point point, const ui::Rect& window) {
  // Right and Bottom lie one past the last pixel, hence the - 1: distance 0 is the edge pixel
  // itself, and the band covers distances 0 to 6.
  const int32_t left = point.X - window.Left, right = window.Right - 1 - point.X;
  const int32_t top = point.Y - window.Top, bottom = window.Bottom - 1 - point.Y;
  auto in = [](int32_t distance) { return distance >= 0 && distance <= FrameHitBand; };
  // Corners go first: a corner point also lies in two edge bands and would otherwise be taken for
  // a plain edge.
  if (in(top) && in(left)) return haTopLeft;
  if (in(top) && in(right)) return haTopRight;
  if (in(bottom) && in(left)) return haBottomLeft;
  if (in(bottom) && in(right)) return haBottomRight;
  if (in(top)) return haTop;
  if (in(left)) return haLeft;
  if (in(bottom)) return haBottom;
  if (in(right)) return haRight;
  return haNone;
}
