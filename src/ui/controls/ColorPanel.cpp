/*
 * Paints a flat panel's content and keeps the settings behind it. The setters that alter the
 * picture, border width or symbol pass through Changed, which stores a new value and asks for a
 * repaint unless updates are locked. PaintContent works in layers: picture, caption indented past
 * the picture, a line symbol where no picture was drawn, then borders. SymbolShape computes
 * geometry without touching a canvas or a member, so PaintContent supplies rectangle, size and
 * colours. Sizing is a separate path: CaptionExtent measures the caption, and GetRecommendedWidth
 * and AutoSizeByCaption turn that measure into panel dimensions.
 */
#include "ui/controls/ColorPanel.h"

#include <algorithm>
#include <cstdlib>

#include "ui/controls/Rounding.h"
#include "ui/window/paint/Canvas.h"
#include "ui/window/widgets/Label.h"

namespace {

using ui::Point;

// A caption's measured size is stretched by this for the panel's size.
constexpr double kCaptionRoom = 1.3;
// Arrows and triangles sit at the right of a panel wider than this.
constexpr int32_t kRightAlignedSymbolWidth = 64;

void AddLine(TDrawSymbolShape& shape, Point from, Point to) { shape.Lines.emplace_back(from, to); }

// The pixels x0..x1 (or y0..y1) of a horizontal (vertical) run, without those
// inside the closed box; each remaining piece as a line one past its end.
void AddRunOutside(TDrawSymbolShape& shape, bool horizontal, int32_t fixed, int32_t from, int32_t to,
                   const ui::Rect& box) {
  // The axes are swapped here once, so the cutting below is the same for rows and columns:
  // fixedLow..fixedHigh spans the box across the run, low..high along it.
  const int32_t fixedLow = horizontal ? box.Top : box.Left, fixedHigh = horizontal ? box.Bottom : box.Right;
  const int32_t low = horizontal ? box.Left : box.Top, high = horizontal ? box.Right : box.Bottom;
  auto add = [&](int32_t a, int32_t b) {
    // An empty piece is dropped; this happens when the box covers that end of the run.
    if (a > b) return;
    if (horizontal) {
      AddLine(shape, Point{a, fixed}, Point{b + 1, fixed});
    } else {
      AddLine(shape, Point{fixed, a}, Point{fixed, b + 1});
    }
  };
  // A run that passes beside the box, not through it, is kept whole.
  if (fixed < fixedLow || fixed > fixedHigh) {
    add(from, to);
    return;
  }
  // With a box spanning 10..20, a run 5..15 leaves 5..9 here; the second piece would be 21..15 and
  // is dropped.
  add(from, std::min(to, low - 1));
  add(std::max(from, high + 1), to);
}

}  // namespace

TColorPanel::TColorPanel(ui::Component* owner) : ui::ColorFadePanel(owner, taCenter) {}

// The value is stored even while updates are locked; just the repaint is held back. An equal value
// returns early, so setting the same thing repeatedly costs no repaint.
template <typename T>
void TColorPanel::Changed(T& field, T value) {
  if (value == field) return;
  field = value;
  if (FUpdateLock <= 0) Invalidate();
}

void TColorPanel::SetGlyphCollection(ui::ImageCollection* value) { Changed(FImageCollection, value); }
void TColorPanel::SetGlyphName(TextView value) { Changed(FGlyphName, Text(value)); }
void TColorPanel::SetGlyphLeftMargin(int32_t value) { Changed(FGlyphLeftMargin, value); }
void TColorPanel::SetGlyphTopPadding(int32_t value) { Changed(FGlyphTopPadding, value); }
void TColorPanel::SetGlyphResizing(bool value) { Changed(FGlyphResizing, value); }
void TColorPanel::SetGlyphSizeMin(int32_t value) { Changed(FGlyphSizeMin, value); }
void TColorPanel::SetGlyphSizeMax(int32_t value) { Changed(FGlyphSizeMax, value); }
void TColorPanel::SetBorderWidth(int32_t value) { Changed(FBorderWidth, value); }
void TColorPanel::SetDrawSymbol(TDrawSymbol value) { Changed(FDrawSymbol, value); }
void TColorPanel::SetDrawSymbolSize(int32_t value) { Changed(FDrawSymbolSize, value); }

// Padding moves the children, not the painted content, so this realigns instead of invalidating;
// AdjustClientRect then applies the new margins.
void TColorPanel::SetPadding(const ui::Margins& value) {
  if (value == FPadding) return;
  FPadding = value;
  Realign();
}

void TColorPanel::AdjustClientRect(ui::Rect& rect) {
  rect.Left += FPadding.Left;
  rect.Top += FPadding.Top;
  rect.Right -= FPadding.Right;
  rect.Bottom -= FPadding.Bottom;
}

void TColorPanel::CopySettingsFrom(const TColorPanel& Panel) {
  BeginUpdate();
  SetFont(Panel.GetFont());
  // The side flags and the symbol colour are copied straight into the fields, as their setters are
  // plain assignments that request no repaint.
  FBorderTop = Panel.FBorderTop;
  FBorderBottom = Panel.FBorderBottom;
  FBorderLeft = Panel.FBorderLeft;
  FBorderRight = Panel.FBorderRight;
  SetBorderWidth(Panel.BorderWidth());
  CopySharedSettings(Panel);
  SetDrawSymbol(Panel.DrawSymbol());
  FDrawSymbolColor = Panel.FDrawSymbolColor;
  SetDrawSymbolSize(Panel.DrawSymbolSize());
  SetGlyphCollection(Panel.GlyphCollection());
  SetGlyphName(Panel.GlyphName());
  SetGlyphLeftMargin(Panel.GlyphLeftMargin());
  SetGlyphTopPadding(Panel.GlyphTopPadding());
  SetGlyphResizing(Panel.GlyphResizing());
  SetTextLeftPadding(Panel.TextLeftPadding());
  SetTextTopPadding(Panel.TextTopPadding());
  SetTag(Panel.Tag());
  SetTagStr(Panel.TagStr());
  EndUpdate();
}

ui::Size TColorPanel::CaptionExtent() const {
  // Measured as a hidden, self-sizing, one-line label in the panel's font.
  ui::Label label(nullptr);
  label.SetVisible(false);
  label.SetFont(GetFont());
  label.SetCaption(Caption());
  return ui::Size{label.Width(), label.Height()};
}

int32_t TColorPanel::GetRecommendedWidth() const {
  // The stretch applies to the caption alone, not to the padding: a caption 100 wide with padding
  // 4 on both sides gives 130 + 8 = 138.
  return RoundHalfEven(CaptionExtent().Width * kCaptionRoom + FPadding.Left + FPadding.Right);
}

void TColorPanel::AutoSizeByCaption() {
  const ui::TAlign align = Align();
  // Docking fixes one or both dimensions, so just the free ones are set: width for left and right,
  // height for top and bottom, both for an undocked panel and none for one filling its parent.
  if (align == ui::alClient) return;
  const ui::Size extent = CaptionExtent();
  if (align == ui::alNone || align == ui::alLeft || align == ui::alRight) {
    SetWidth(RoundHalfEven(extent.Width * kCaptionRoom + FPadding.Left + FPadding.Right));
  }
  if (align == ui::alNone || align == ui::alTop || align == ui::alBottom) {
    SetHeight(RoundHalfEven(extent.Height * kCaptionRoom + FPadding.Top + FPadding.Bottom));
  }
}

void TColorPanel::ResetColors() {
  ResetFades();
  // Clears the lock outright instead of lowering it by one, so an update still open no longer
  // holds back the repaints in Changed.
  FUpdateLock = 0;
  SetColor(FOrigColor);
  FMouseInside = false;
  Repaint();
}

TDrawSymbolShape TColorPanel::SymbolShape(TDrawSymbol symbol, const ui::Rect& client, int32_t S) {
  TDrawSymbolShape shape;
  const int32_t L = client.Left, T = client.Top, w = client.Width(), h = client.Height();
  // E is an inset from the client's edges, not an edge length. In a 30 by 30 client with S = 20 it
  // is min(10, 24) = 10, which puts the box at 10..20 both ways.
  const int32_t E = std::min(std::max(w - S, 1), RoundHalfEven(0.8 * w));
  const int32_t yc = T + h / 2;
  // x0 is the left end of an arrow or triangle 2 * S wide. With S = 5 a panel 100 wide gives 100 -
  // 16 - 5 = 79, while one 40 wide gives 20 - 5 = 15, centred on 20.
  const int32_t x0 = w > kRightAlignedSymbolWidth ? L + w - RoundHalfEven(3.2 * S) - 5 : L + w / 2 - S;
  // The box of the maximise symbol, also the front box of the restore symbol.
  const ui::Rect box{L + E, T + E, L + w - E, T + h - E};
  auto addBox = [&shape](const ui::Rect& b) {
    AddLine(shape, Point{b.Left, b.Top}, Point{b.Right, b.Top});
    AddLine(shape, Point{b.Left, b.Top}, Point{b.Left, b.Bottom});
    AddLine(shape, Point{b.Left, b.Bottom}, Point{b.Right, b.Bottom});
    // Lines leave out their end pixel, so this one runs a pixel further to fill the bottom right
    // corner, which the bottom line does not reach.
    AddLine(shape, Point{b.Right, b.Top}, Point{b.Right, b.Bottom + 1});
  };
  auto addBars = [&shape](int32_t x1, int32_t x2, int32_t y, int32_t gap) {
    for (int32_t i = 0; i < 3; ++i) AddLine(shape, Point{x1, y + i * gap}, Point{x2, y + i * gap});
  };

  switch (symbol) {
    case dsNone:
      break;
    case dsClose: {
      int32_t e = std::max(RoundHalfEven(0.6 * S), 1);
      // An even span gives equal halves on both sides of the centre: S = 12 gives 7, raised to 8,
      // so the cross reaches 4 pixels each way.
      if (e % 2 != 0) ++e;
      const int32_t cx = L + w / 2, cy = T + h / 2;
      const int32_t left = cx - e / 2, top = cy - e / 2, right = cx + e / 2, bottom = cy + e / 2;
      // Both strokes end one step past their corner, since the end pixel is not drawn; the second
      // climbs, so its extra step is top - 1.
      AddLine(shape, Point{left, top}, Point{right + 1, bottom + 1});
      AddLine(shape, Point{left, bottom}, Point{right + 1, top - 1});
      break;
    }
    case dsMinimize: {
      const int32_t e = RoundHalfEven(0.5 * S);
      const int32_t y = T + RoundHalfEven(0.75 * h) - 2;
      AddLine(shape, Point{L + w / 2 - e / 2, y}, Point{L + w / 2 + e / 2, y});
      break;
    }
    case dsMaximize:
      addBox(box);
      break;
    case dsUnMaximize: {
      addBox(box);
      // The offset of the back box, up and to the right, grows with the inset but stays within
      // 2..5. For a front box at 10..20 with E = 10, d is 3 and the back box spans 13..23 across
      // and 7..17 down.
      const int32_t d = std::clamp(RoundHalfEven(0.3 * E), 2, 5);
      const ui::Rect back{box.Left + d, box.Top - d, box.Right + d, box.Bottom - d};
      // The back box's outline as the pixel runs the front box's outline would
      // cover, less what lies within the front box.
      AddRunOutside(shape, true, back.Top, back.Left, back.Right - 1, box);
      // With those numbers the left side, 7..16, is cut to 7..9, and the bottom side, 13..22, to
      // 21..22. The top and right sides lie outside the front box and stay whole.
      AddRunOutside(shape, false, back.Left, back.Top, back.Bottom - 1, box);
      AddRunOutside(shape, true, back.Bottom, back.Left, back.Right - 1, box);
      // This side includes back.Bottom, unlike the others, which stop one short; it supplies the
      // corner pixel just as the right side does in addBox.
      AddRunOutside(shape, false, back.Right, back.Top, back.Bottom, box);
      break;
    }
    case dsArrowDown:
      // The start is moved in by one pixel because the second stroke omits its end pixel; both
      // upper ends then finish on the same row.
      AddLine(shape, Point{x0 + 1, yc - S + 1}, Point{x0 + S, yc + S});
      AddLine(shape, Point{x0 + S, yc + S}, Point{x0 + 2 * S, yc - S});
      break;
    case dsArrowUp:
      AddLine(shape, Point{x0, yc + S}, Point{x0 + S, yc - S});
      // Here the omitted end pixel is made up by extending the stroke instead, so that both feet
      // stand on row yc + S.
      AddLine(shape, Point{x0 + S, yc - S}, Point{x0 + 2 * S + 1, yc + S + 1});
      break;
    case dsTriangleDown:
      shape.Polygon = {Point{x0, yc - S}, Point{x0 + 2 * S, yc - S}, Point{x0 + S, yc + S}};
      break;
    case dsTriangleUp:
      shape.Polygon = {Point{x0, yc + S}, Point{x0 + 2 * S, yc + S}, Point{x0 + S, yc - S}};
      break;
    case dsMenuBoxLeft: {
      int32_t e = RoundHalfEven(0.2 * S);
      // A panel too narrow for the scaled step gets a smaller one, and the floor of 4 keeps the
      // bars apart. With S = 50 a width of 100 keeps e = 10, but a width of 30 computes -6 and
      // ends at 4.
      if (w < 2 * e + 16) e = RoundHalfEven(w / 3.0 - 16);
      e = std::max(e, 4);
      addBars(L + 2 * e + 3, L + 2 * e + RoundHalfEven(4.1 * e), yc - e, e);
      break;
    }
    case dsMenuBoxRight:
      // The bars keep a fixed distance of 17 pixels from the right edge at their start and are S -
      // 6 long; S = 16 gives 10 pixels. The rows are yc - 4, yc and yc + 4.
      addBars(L + w - 17, L + w - 23 + S, yc - 4, 4);
      break;
  }
  return shape;
}

// The result decides the rest of PaintContent: false lets the symbol appear and removes the
// caption's indent. FGlyphSize is left behind for that indent, so this must run before the caption
// is drawn.
bool TColorPanel::PaintGlyph(ui::Canvas& canvas, int32_t width, int32_t height) {
  if (FImageCollection == nullptr || FGlyphName.empty()) return false;
  const std::vector<ui::Size>* sizes = FImageCollection->ItemSizes(FGlyphName);
  FGlyphSize = 0;
  if (sizes == nullptr) return false;

  if (FGlyphResizing) {
    int32_t dx = 0, dy = 0;
    // A maximum of 1 or more shrinks the box around the middle. For height 60, maximum 32 and top
    // padding 4, dy is 10, so the box runs from 14 to 46, 32 high.
    if (FGlyphSizeMax >= 1) {
      dx = (width - FGlyphSizeMax - 2 * FGlyphLeftMargin) / 2;
      dy = (height - FGlyphSizeMax - 2 * FGlyphTopPadding) / 2;
    }
    const ui::Rect box{FGlyphLeftMargin + dx, FGlyphTopPadding + dy, width - dx, height - FGlyphTopPadding - dy};
    FImageCollection->DrawScaled(canvas, FGlyphName, box);
    FGlyphSize = box.Height();
    return true;
  }

  const int32_t wanted = height - 2 * FGlyphTopPadding;
  // An index equal to the number of sizes means that none has been accepted yet.
  size_t chosen = sizes->size();
  for (size_t i = 0; i < sizes->size(); ++i) {
    const ui::Size& s = (*sizes)[i];
    if (s.Width > width - FGlyphLeftMargin || s.Height > wanted) continue;
    // A minimum or maximum of 0 or less, such as the default -1, sets no limit.
    if (FGlyphSizeMin > 0 && (s.Width < FGlyphSizeMin || s.Height < FGlyphSizeMin)) continue;
    if (FGlyphSizeMax > 0 && (s.Width > FGlyphSizeMax || s.Height > FGlyphSizeMax)) continue;
    // Taller pictures were skipped above, so the nearest height is the tallest that fits; among
    // equals the first wins. With wanted = 24 and square sizes 16, 24 and 32, the 24 is taken.
    if (chosen == sizes->size() || std::abs(s.Height - wanted) < std::abs((*sizes)[chosen].Height - wanted)) chosen = i;
  }
  if (chosen == sizes->size()) return false;
  FGlyphSize = (*sizes)[chosen].Height;
  Point at{FGlyphLeftMargin, height / 2 - FGlyphSize / 2};
  // Centring applies just when no caption text is drawn beside the picture. The height stands in
  // for the width here, so a square picture is assumed.
  if (FGlyphCentered && !TextDrawEnabled()) {
    at = Point{width / 2 - FGlyphSize / 2, height / 2 - FGlyphSize / 2};
  } else if (FGlyphTopPadding < -1) {
    // A top padding below -1 is read as a fixed position: -5 puts the picture at Y = 5 instead of
    // centring it vertically.
    at.Y = -FGlyphTopPadding;
  }
  FImageCollection->Draw(canvas, FGlyphName, chosen, at);
  return true;
}

void TColorPanel::PaintBorders(ui::Canvas& canvas, int32_t w, int32_t h) {
  const TColor pen = HoverAware(FBorderColor, FFocusBorderColor);
  // Ends are exclusive: x1 = w reaches the last column, while the right side stops above the
  // bottom row, whose corner belongs to the bottom line.
  int32_t x0 = 0, y0 = 0, x1 = w, yb = h - 1, xr = w - 1, leftEnd = h, rightEnd = h - 1;
  if (FBorderWithMargins) {
    const ui::Margins& m = GetMargins();
    x0 = m.Left;
    y0 = m.Top;
    x1 = w - m.Right - 1;
    yb = h - m.Bottom - 1;
    leftEnd = rightEnd = yb;
    xr = w - m.Right - 1;
  }
  // Each pass moves one pixel inwards, so thickness grows into the panel and not beyond its edge.
  for (int32_t i = 0; i < FBorderWidth; ++i) {
    if (FBorderTop) canvas.Line(Point{x0, y0 + i}, Point{x1, y0 + i}, pen);
    if (FBorderLeft) canvas.Line(Point{x0 + i, y0}, Point{x0 + i, leftEnd}, pen);
    if (FBorderBottom) canvas.Line(Point{x0, yb - i}, Point{x1, yb - i}, pen);
    if (FBorderRight) canvas.Line(Point{xr - i, y0}, Point{xr - i, rightEnd}, pen);
  }
}

void TColorPanel::PaintContent(ui::Canvas& bitmap, const ui::Rect& client) {
  const bool picture = PaintGlyph(bitmap, client.Width(), client.Height());
  // The caption is told where the picture ends, or -1 when there is none. If no caption is drawn,
  // the previous text rectangle stays recorded.
  if (const auto drawn = DrawCaption(bitmap, client, picture ? FGlyphLeftMargin + FGlyphSize : -1)) {
    FDebug_TextRect = *drawn;
  }

  if (FDrawSymbolSize > 0 && !picture) {
    const TColor pen = HoverAware(FDrawSymbolColor, FFocusSymbolColor);
    const TDrawSymbolShape shape = SymbolShape(FDrawSymbol, client, FDrawSymbolSize);
    for (const auto& [from, to] : shape.Lines) bitmap.Line(from, to, pen);
    if (!shape.Polygon.empty()) bitmap.Polygon(shape.Polygon, pen, Color());
  }

  if (FBorderWidth > 0) PaintBorders(bitmap, client.Width(), client.Height());
}
