/*
 * Draws one of four window symbols and moves its colour between an idle and a highlighted one.
 * MouseEnter and MouseLeave record where the pointer is and start the timer; FadeTick then walks
 * the phase between 0 and 3, sets the draw colour and stops the timer at either end. Paint takes
 * the geometry from SymbolFor, draws it enlarged on a bitmap and shrinks that into SymbolRect.
 */
#include "ui/controls/KRVWinControlButton.h"

#include <algorithm>

TKRVWinControlButton::TKRVWinControlButton(ui::Component* owner)
    : ui::GraphicControl(owner), fFadeTimer(new ui::Timer(this, 60, false)) {
  fFadeTimer->OnTimer = [this](ui::Timer&) { FadeTick(); };
  SetColor(ui::clGray);
  SetBounds(0, 0, 20, 20);
}

template <typename T>
void TKRVWinControlButton::Changed(T& field, T value) {
  if (value == field) return;
  field = value;
  Invalidate();
}

void TKRVWinControlButton::SetButtonType(TKRVWinControlButtonType value) { Changed(fButtonType, value); }
void TKRVWinControlButton::SetShapeSize(int32_t value) { Changed(fShapeSize, value); }
void TKRVWinControlButton::SetShapeMarginTop(int32_t value) { Changed(fShapeMarginTop, value); }
void TKRVWinControlButton::SetShapeMarginLeft(int32_t value) { Changed(fShapeMarginLeft, value); }

void TKRVWinControlButton::SetSymbolColor(TColor value) {
  if (value == fIdlePaintColor) return;
  fIdlePaintColor = value;
  fActualDrawColor = value;
  // Zero marks the step as not yet worked out, so the next FadeTick derives it from the new pair
  // of colours.
  fFadeStep = 0;
  Invalidate();
}

void TKRVWinControlButton::SetSymbolFocusColor(TColor value) {
  if (value == fHighlightedPaintColor) return;
  fHighlightedPaintColor = value;
  fFadeStep = 0;
  Invalidate();
}

void TKRVWinControlButton::MouseEnter() {
  const ui::LifeToken life = Life();
  ui::GraphicControl::MouseEnter();
  if (!life.Alive()) return;  // its handler destroyed it
  fIsMouseInShape = true;
  fFadeTimer->SetEnabled(true);
}

void TKRVWinControlButton::MouseLeave() {
  const ui::LifeToken life = Life();
  ui::GraphicControl::MouseLeave();
  if (!life.Alive()) return;  // its handler destroyed it
  fIsMouseInShape = false;
  // The phase is not reset, so leaving in mid-fade walks back from the phase reached, such as 2 to
  // 1 to 0.
  fFadeTimer->SetEnabled(true);
}

void TKRVWinControlButton::FadeTick() {
  const TColor idle = ui::ColorToRGB(fIdlePaintColor);
  const TColor focus = ui::ColorToRGB(fHighlightedPaintColor);
  if (fFadeStep == 0) {
    // The largest rise of the three channels sets one step for all: with the default colours 255 -
    // 168 = 87, and 87 / 4 gives 21.
    const int32_t diff = std::max({ui::RedOf(focus) - ui::RedOf(idle), ui::GreenOf(focus) - ui::GreenOf(idle),
                                   ui::BlueOf(focus) - ui::BlueOf(idle)});
    fFadeStep = static_cast<uint8_t>(diff / 4);
  }
  if (fIsMouseInShape) {
    fFadePhase = std::min(fFadePhase + 1, 3);
  } else {
    fFadePhase = std::max(fFadePhase - 1, 0);
  }
  // The ends take the exact colours, because steps alone would miss them: 168 + 3 * 21 is 231, not
  // 255.
  if (fFadePhase == 3 || fFadePhase == 0) {
    fActualDrawColor = fFadePhase == 3 ? fHighlightedPaintColor : fIdlePaintColor;
    fFadeTimer->SetEnabled(false);
  } else {
    auto channel = [&](uint8_t idleChannel) {
      // The clamp stops a bright channel from wrapping: 240 + 2 * 21 = 282 becomes 255.
      return static_cast<uint8_t>(std::clamp(idleChannel + fFadePhase * fFadeStep, 0, 255));
    };
    fActualDrawColor = ui::Rgb(channel(ui::RedOf(idle)), channel(ui::GreenOf(idle)), channel(ui::BlueOf(idle)));
  }
  Repaint();
}

std::vector<ui::PointF> TKRVWinControlButton::Octagon(float o, float s, float c) {
  return {{o, o + c}, {o + c, o}, {o + s - c, o}, {o + s, o + c},
          {o + s, o + s - c}, {o + s - c, o + s}, {o + c, o + s}, {o, o + s - c}};
}

TKRVWinControlSymbol TKRVWinControlButton::SymbolFor(TKRVWinControlButtonType type, int32_t shapeSize) {
  TKRVWinControlSymbol symbol;
  symbol.B = 3 * shapeSize;
  const float b = static_cast<float>(symbol.B);
  // The pen width is in enlarged pixels: shape size 14 gives B 42 and a pen of 5.6, which shrinks
  // to about 1.9 on screen.
  const float p = b * 1.6f / 12;
  symbol.PenWidth = p;
  switch (type) {
    case btMinimize: symbol.Lines.push_back({{0, b / 2 - 1}, {b, b / 2 - 1}}); break;
    // With B 42 the square runs from 3.8 to 38.2; half the pen on either side still leaves one
    // pixel of the bitmap free.
    case btMaximize: symbol.Outlines.push_back(Octagon(p / 2 + 1, b - p - 2, p)); break;
    case btRestore:
      symbol.Outlines.push_back(Octagon(p / 2 + 0.75f, b - 3 * p, 0.65f * p));
      // The second outline has the same size, moved right and down by 1.75 pen widths, 9.8 pixels
      // at B 42.
      symbol.Outlines.push_back(Octagon(p / 2 + 0.75f + 1.75f * p, b - 3 * p, 0.75f * p));
      break;
    case btClose:
      symbol.Lines.push_back({{p / 2, p / 2}, {b - p / 2, b - p / 2}});
      symbol.Lines.push_back({{b - p / 2, p / 2}, {p / 2, b - p / 2}});
      break;
  }
  return symbol;
}

ui::Rect TKRVWinControlButton::SymbolRect() const {
  const int32_t s = fShapeSize;
  // A negative margin means centred: a 14-pixel symbol on a width of 20 starts at 3. A symbol
  // larger than the control starts at 0.
  const int32_t left = fShapeMarginLeft >= 0 ? fShapeMarginLeft : std::max((Width() - s) / 2, 0);
  const int32_t top = fShapeMarginTop >= 0 ? fShapeMarginTop : std::max((Height() - s) / 2, 0);
  return ui::BoundsRect(left, top, s, s);
}

void TKRVWinControlButton::Paint(ui::Canvas& canvas) {
  if (fShapeSize <= 1) return;
  // The converted background is kept until ColorChanged resets it.
  if (!fBackgroundBrush) fBackgroundBrush = ui::OpaqueArgb(Color());
  const TKRVWinControlSymbol symbol = SymbolFor(fButtonType, fShapeSize);
  const ui::Pen pen{ui::OpaqueArgb(fActualDrawColor), symbol.PenWidth};
  std::unique_ptr<ui::Canvas> background = canvas.CreateBitmap(Width(), Height());
  std::unique_ptr<ui::Canvas> glyph = canvas.CreateBitmap(symbol.B, symbol.B);
  // Both bitmaps are needed before anything is drawn, so a failure leaves the canvas untouched.
  if (!background || !glyph) return;
  background->Clear(*fBackgroundBrush);
  glyph->Clear(*fBackgroundBrush);
  glyph->SetHighQuality(true);
  for (const auto& [from, to] : symbol.Lines) glyph->DrawLine(from, to, pen);
  for (const auto& outline : symbol.Outlines) glyph->DrawPolygon(outline, pen);
  canvas.DrawBitmap(*background, ClientRect());
  canvas.SetHighQuality(true);
  canvas.DrawBitmap(*glyph, SymbolRect());
}
