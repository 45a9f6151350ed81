/*
 * Paints a three-bar symbol, an optional border, the caption and a focus frame on the bitmap given
 * to PaintContent, and hands a menu its opening point on a click. MenuSymbol supplies the bar
 * geometry, either worked out from the client height or taken from the stored settings. Click runs
 * the inherited handling first and opens the menu only if the button outlives it.
 */
#include "ui/controls/KRVMenuButton.h"

#include <algorithm>

#include "ui/controls/FocusFrame.h"
#include "ui/controls/Rounding.h"
#include "ui/window/core/Form.h"
#include "ui/window/paint/Canvas.h"

TKRVMenuButton::TKRVMenuButton(ui::Component* owner) : ui::ColorFadePanel(owner, taLeftJustify) { SetTabStop(true); }

void TKRVMenuButton::SetBorderWidth(int32_t value) {
  if (value == FBorderWidth) return;
  FBorderWidth = value;
  Invalidate();
}

void TKRVMenuButton::CopySettingsFrom(const TKRVMenuButton& RefBtn) {
  BeginUpdate();
  SetColor(RefBtn.Color());
  SetBorderWidth(RefBtn.BorderWidth());
  CopySharedSettings(RefBtn);
  FOnlyRightBorder = RefBtn.FOnlyRightBorder;
  FAutoSymbolSize = RefBtn.FAutoSymbolSize;
  FSymbolLeftPos = RefBtn.FSymbolLeftPos;
  FSymbolWidth = RefBtn.FSymbolWidth;
  FSymbolSeparation = RefBtn.FSymbolSeparation;
  FSymbolColor = RefBtn.FSymbolColor;
  FFocusSymbolColor = RefBtn.FFocusSymbolColor;
  FTextAlignment = RefBtn.FTextAlignment;
  EndUpdate();
}

TKRVMenuSymbol TKRVMenuButton::MenuSymbol() const {
  if (!FAutoSymbolSize) return TKRVMenuSymbol{FSymbolLeftPos, FSymbolWidth, FSymbolSeparation};
  const ui::Rect client = ClientRect();
  TKRVMenuSymbol symbol;
  // The height sets the width, the width the separation and the separation the left offset. A
  // client height of 50 gives width 25, separation 5 and left 12, since 12.5 rounds to the even
  // number.
  symbol.Width = std::clamp(RoundHalfEven(0.5 * client.Height()), 4, 40);
  symbol.Separation = std::clamp(RoundHalfEven(0.2 * symbol.Width), 3, 9);
  symbol.Left = RoundHalfEven(2.5 * symbol.Separation);
  // Without a caption the symbol is centred: a width of 25 in a client 60 wide starts at 30 - 12 =
  // 18.
  if (!TextDrawEnabled()) symbol.Left = client.Width() / 2 - symbol.Width / 2;
  return symbol;
}

ui::Point TKRVMenuButton::MenuPoint() {
  const ui::Form* form = ParentForm();
  const ui::Point origin = form != nullptr ? ui::Point{form->Left(), form->Top()} : ui::Point{};
  return ui::Point{origin.X + Left() + 3, origin.Y + Height()};
}

void TKRVMenuButton::Click() {
  const ui::LifeToken life = Life();
  ui::ColorFadePanel::Click();
  if (!life.Alive()) return;  // its handler destroyed it
  // An unset OpenMenu is skipped, as calling an empty std::function would throw.
  if (OpenMenu) OpenMenu(MenuPoint());
}

void TKRVMenuButton::PaintContent(ui::Canvas& bitmap, const ui::Rect& client) {
  const int32_t W = client.Width(), H = client.Height();
  if (FBorderWidth > 0) {
    const TColor pen = HoverAware(FBorderColor, FFocusBorderColor);
    const ui::Rect frame = FOnlyRightBorder ? ui::Rect{W - FBorderWidth - 1, 0, W - 1, H} : client;
    bitmap.Rectangle(frame, pen, FBorderWidth, Color());
  }

  DrawCaption(bitmap, client, -1);
  if (Focused()) {
    // Keeps the focus frame two pixels inside the border; a border of 1 gives an inset of 3.
    const int32_t inset = FBorderWidth + 2;
    PaintFocusFrame(bitmap, ui::Rect{client.Left + inset, client.Top + inset, client.Right - inset, client.Bottom - inset},
                    ui::ColorToRGB(GetFont().Color));
  }

  const TColor pen = HoverAware(FSymbolColor, FFocusSymbolColor);
  const TKRVMenuSymbol symbol = MenuSymbol();
  // The bars stop 3 pixels short of the symbol at both ends: left 12 and width 25 give 15 to 34.
  const int32_t x1 = client.Left + symbol.Left + 3, x2 = client.Left + symbol.Left + symbol.Width - 3;
  const int32_t yc = client.Top + H / 2;
  for (int32_t y : {yc - symbol.Separation, yc, yc + symbol.Separation}) {
    bitmap.Line(ui::Point{x1, y}, ui::Point{x2, y}, pen);
  }
}
