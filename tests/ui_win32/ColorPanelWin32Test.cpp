// The colour panel and the menu button on a (virtual) display: painted in
// the light and the dark scheme through GDI into bitmaps read back, with the
// platform's own text layout, and driven by real mouse messages and timers.
#include <gtest/gtest.h>

#include <vector>

#include "Win32WindowLayerFixture.h"
#include "ui/controls/ColorPanel.h"
#include "ui/controls/KRVMenuButton.h"

namespace {

using ui::win32::Win32ControlView;
using uitest::ExpectPixels;
using uitest::Win32WindowLayer;

// Places the panel at the parent's top left corner, so the coordinates in the tests depend only on
// the width and height passed here. The tests that loop over the schemes delete their panel at the
// end of each round.
TColorPanel* NewPanel(ui::Control* parent, int32_t width, int32_t height, TColor colour) {
  auto* panel = new TColorPanel(parent);
  panel->SetParent(parent);
  panel->SetBounds(0, 0, width, height);
  panel->SetColor(colour);
  return panel;
}

// One scheme's colours. Background and Text serve the search box test, TitleBar and Symbol the
// tests that draw symbols.
struct PanelScheme {
  const char* Name;
  TColor Background, Text, TitleBar, Symbol;
};
constexpr PanelScheme kPanelSchemes[] = {
    {"light", ui::Rgb(0xFF, 0xFF, 0xFF), ui::Rgb(0x1D, 0x1D, 0x1D), ui::Rgb(0x55, 0x69, 0x91), ui::Rgb(0xE5, 0xE5, 0xE5)},
    {"dark", ui::Rgb(0x18, 0x1F, 0x2A), ui::Rgb(0xFA, 0xFA, 0xFA), ui::Rgb(0x18, 0x1F, 0x2A), ui::Rgb(0xA8, 0xA8, 0xA8)},
};

// Pixels in the rectangle that differ from `background`.
int Ink(ui::Canvas& canvas, const ui::Rect& r, TColor background) {
  // Right and Bottom are exclusive: a rectangle from 2 to 60 counts columns 2 to 59. The
  // comparison is exact, so the blended edge pixels of smoothed text count as ink as well.
  int inked = 0;
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x) inked += canvas.Pixel({x, y}) != background ? 1 : 0;
  return inked;
}

// Changes a copy of the control's font and sets it back, which keeps the face and size and
// replaces only the colour.
TColor TextColoured(ui::Control& control, TColor colour) {
  ui::Font font = control.GetFont();
  font.Color = colour;
  control.SetFont(font);
  return colour;
}

// With a border of 2 on a panel of 200 by 40, columns 0, 1, 198 and 199 are silver, and the
// background begins at column 2 and ends at 197.
TEST_F(Win32WindowLayer, ColorPanelSearchBoxPaintsBorderAndCaptionInBothSchemes) {
  for (const PanelScheme& scheme : kPanelSchemes) {
    auto* panel = NewPanel(form, 200, 40, scheme.Background);
    // As the forms set up a search box.
    panel->SetBorderWidth(2);
    // Silver differs from both backgrounds, so one set of border probes serves both schemes.
    panel->SetBorderColor(ui::clSilver);
    panel->SetTextLeftPadding(0);
    panel->SetTextTopPadding(0);
    panel->SetAlignment(taLeftJustify);
    TextColoured(*panel, scheme.Text);
    panel->SetCaption(u"Search");
    auto shot = Snapshot(*panel);
    ExpectPixels(*shot, {{{0, 20}, ui::clSilver, 0, scheme.Name},
                         {{1, 20}, ui::clSilver, 0, scheme.Name},
                         {{2, 20}, scheme.Background, 0, scheme.Name},
                         {{100, 0}, ui::clSilver, 0, scheme.Name},
                         {{100, 38}, ui::clSilver, 0, scheme.Name},
                         {{199, 39}, ui::clSilver, 0, scheme.Name},
                         {{198, 20}, ui::clSilver, 0, scheme.Name},
                         {{197, 20}, scheme.Background, 0, scheme.Name},
                         {{150, 20}, scheme.Background, 0, scheme.Name}});
    const ui::Rect text = panel->Debug_TextRect();
    // With no left padding the text starts right after the border, at 2. Its right side is the
    // panel's full width, 200, and not the border's inner edge at 198.
    EXPECT_EQ(text.Left, 2);
    EXPECT_EQ(text.Right, 200);
    // Ink is required in columns 2 to 59 and ruled out in 70 to 189, which together show that the
    // caption is drawn and keeps to the left. The second rectangle stops short of the border,
    // which would count as ink.
    EXPECT_GT(Ink(*shot, ui::Rect{2, text.Top, 60, text.Bottom}, scheme.Background), 10) << scheme.Name;
    EXPECT_EQ(Ink(*shot, ui::Rect{70, 2, 190, 37}, scheme.Background), 0) << scheme.Name;
    delete panel;
  }
}

// Uses one panel for both symbols: the second snapshot must show the new size and symbol with
// nothing left of the X.
TEST_F(Win32WindowLayer, ColorPanelSymbolsUseThePlatformsLinesAndPolygons) {
  for (const PanelScheme& scheme : kPanelSchemes) {
    auto* panel = NewPanel(form, 100, 30, scheme.TitleBar);
    panel->SetBorderWidth(0);
    panel->SetDrawSymbolColor(scheme.Symbol);
    panel->SetDrawSymbol(dsClose);
    panel->SetDrawSymbolSize(10);
    auto shot = Snapshot(*panel);
    // The panel's centre is (50,15) and the strokes reach 3 pixels from it each way: 47 to 53
    // across and 12 to 18 down. The point (54,19) is the next one on the diagonal and must be
    // untouched.
    ExpectPixels(*shot, {{{47, 12}, scheme.Symbol, 0, "X, top left"},
                         {{50, 15}, scheme.Symbol, 0, "X, centre"},
                         {{53, 18}, scheme.Symbol, 0, "X, bottom right"},
                         {{53, 12}, scheme.Symbol, 0, "X, top right"},
                         {{50, 12}, scheme.TitleBar, 0, "between the strokes"},
                         {{54, 19}, scheme.TitleBar, 0, "past the end"}});

    // A filled triangle: its outline in the symbol colour, its inside in the panel's.
    panel->SetBounds(0, 0, 40, 30);
    panel->SetDrawSymbol(dsTriangleDown);
    panel->SetDrawSymbolSize(4);
    shot = Snapshot(*panel);
    // In a 40 by 30 panel the centre is (20,15). At size 4 the triangle's left corner is at 20 - 4
    // = 16 and its top edge at 15 - 4 = 11.
    ExpectPixels(*shot, {{{16, 11}, scheme.Symbol, 0, "triangle corner"},
                         {{20, 11}, scheme.Symbol, 0, "triangle top edge"},
                         {{20, 13}, scheme.TitleBar, 0, "triangle inside"},
                         {{20, 22}, scheme.TitleBar, 0, "below the triangle"}});
    delete panel;
  }
}

// Draws one caption twice in the same panel, first on a single line and then wrapped. The single
// line's rectangle is kept, as the wrapped checks measure against its height.
TEST_F(Win32WindowLayer, ColorPanelLongCaptionEndsInOneLineOrWrapsOntoTheNext) {
  auto* panel = NewPanel(form, 120, 40, ui::clWhite);
  panel->SetBorderWidth(0);
  TextColoured(*panel, ui::clBlack);
  panel->SetAlignment(taLeftJustify);
  panel->SetCaption(u"Remove the selected programs and their leftovers");
  auto shot = Snapshot(*panel);
  const ui::Rect oneLine = panel->Debug_TextRect();
  EXPECT_LT(oneLine.Bottom, 40);
  EXPECT_GT(oneLine.Top, 2);  // centred
  // The caption is too long for 120 pixels, so the cut line still has to leave ink near the right
  // edge, in columns 100 to 117.
  EXPECT_GT(Ink(*shot, ui::Rect{100, oneLine.Top, 118, oneLine.Bottom}, ui::clWhite), 0) << "the ellipsis at the end";
  // Two rows of slack below the text rectangle, then no ink down to the panel's bottom: the rest
  // of the caption must not spill onto another line.
  EXPECT_EQ(Ink(*shot, ui::Rect{0, oneLine.Bottom + 2, 120, 40}, ui::clWhite), 0) << "nothing below the line";

  panel->SetWordWrap(true);
  panel->Repaint();
  shot = Snapshot(*panel);
  const ui::Rect wrapped = panel->Debug_TextRect();
  // Wrapped text that fills the panel starts at the top, at 2, instead of being centred.
  EXPECT_EQ(wrapped.Top, 2);
  EXPECT_EQ(wrapped.Bottom, 40);  // taller than the panel: down to its bottom
  // Looks only below the first line's height, so the ink found there belongs to a later line.
  EXPECT_GT(Ink(*shot, ui::Rect{0, 2 + oneLine.Height(), 120, 40}, ui::clWhite), 10) << "a second line";
}

// Takes the button from rest through the hover fade to a click, checking its colour at the end of
// each stage. The click is made while hovered, so its fade has to return to the hover colour and
// not to the title bar's.
TEST_F(Win32WindowLayer, MenuButtonFadesOnHoverAndOpensItsMenuOnAClick) {
  for (const PanelScheme& scheme : kPanelSchemes) {
    auto* button = new TKRVMenuButton(form);
    button->SetParent(form);
    button->SetBounds(20, 10, 30, 30);
    // As the colour scheme sets it up, with a hover colour besides.
    button->SetColor(scheme.TitleBar);
    button->SetBorderWidth(0);
    button->SetSymbolColor(scheme.Symbol);
    button->SetFocusSymbolColor(ui::clWhite);
    button->SetSymbolSeparation(3);
    button->SetFadeColorSteps(5);
    button->SetFadeColorEffect(true);
    button->SetFadeEnterStepDelay(10);
    button->SetFadeClickStepDelay(10);
    button->SetTextDrawEnabled(false);
    // Unlike every colour in either scheme, so a button still at rest cannot pass for a hovered
    // one.
    const TColor hover = ui::Rgb(0x80, 0x40, 0x20);
    button->SetFocusColor(hover);
    button->SetFocusColorEnabled(true);
    button->SetClickColor(ui::clWhite);
    button->SetClickColorEnabled(true);

    auto shot = Snapshot(*button);
    // sw 15, sep 3, centred at 15 - 7: bars from x 11 to 19 at y 12, 15 and 18.
    ExpectPixels(*shot, {{{11, 15}, scheme.Symbol, 0, scheme.Name},
                         {{19, 12}, scheme.Symbol, 0, scheme.Name},
                         {{15, 18}, scheme.Symbol, 0, scheme.Name},
                         {{20, 15}, scheme.TitleBar, 0, scheme.Name},
                         {{15, 14}, scheme.TitleBar, 0, scheme.Name},
                         {{2, 2}, scheme.TitleBar, 0, scheme.Name}});

    HWND window = Win32ControlView::HandleOf(*button);
    // The middle of the 30 by 30 button in client coordinates. ClientToScreen converts the point
    // in place, and the cursor is really moved there so that its position agrees with the message
    // sent next.
    POINT centre{15, 15};
    ClientToScreen(window, &centre);
    SetCursorPos(centre.x, centre.y);
    // Sent, so that the fade's start is seen before any of its ticks.
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(15, 15));
    // SendMessageW returns after the window has handled the move, and no timer message has been
    // pumped yet. The fade is therefore running while the colour is still the one at rest.
    EXPECT_TRUE(button->EnterFadeRunning()) << scheme.Name;
    EXPECT_EQ(button->Color(), scheme.TitleBar) << "a fade, not a swap";
    ASSERT_TRUE(PumpUntil([&] { return !button->EnterFadeRunning(); })) << scheme.Name;
    EXPECT_EQ(button->Color(), hover);
    ExpectPixels(*Snapshot(*button), {{{2, 2}, hover, 0, "hovered"}, {{11, 15}, ui::clWhite, 0, "hovered symbol"}});

    // The handlers below hold references to these locals, which end with this round of the loop,
    // as does the button.
    std::vector<ui::Point> opened;
    int clicks = 0;
    button->OnClick = [&](ui::Control&) { ++clicks; };
    button->OpenMenu = [&](ui::Point at) { opened.push_back(at); };
    // Posted, so both messages wait in the queue until PumpUntil handles them.
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 15));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(15, 15));
    // A stopped click fade alone would also be true before the press is handled. Asking for the
    // click and for the returning half as well makes the wait last until the fade has gone out and
    // come back.
    ASSERT_TRUE(PumpUntil([&] { return clicks == 1 && button->ClickFadeReturning() && !button->ClickFadeRunning(); }))
        << scheme.Name;
    EXPECT_EQ(button->Color(), hover) << "a click fade ends where it began";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].X, form->Left() + 20 + 3);
    EXPECT_EQ(opened[0].Y, form->Top() + 30);
    delete button;
  }
}

}  // namespace
