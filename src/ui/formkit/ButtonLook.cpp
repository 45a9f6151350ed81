/*
 * Gives a command button its whole look in one batch: font, margins, width limits, fades and
 * colours are set between BeginUpdate and EndUpdate, and the width is updated last. Metrics,
 * palette and font size come from the caller, so the code here measures no screen and reads no
 * global colour.
 */
#include "ui/formkit/ButtonLook.h"

void UI_Helper_Setup_Button(TKRVGlyphButton& button, TextView caption, const TButtonMetrics& metrics,
                            const TUIPalette& palette, int32_t fontSize) {
  button.BeginUpdate();
  ui::Font font = button.GetFont();
  font.Size = fontSize;
  font.Color = palette.Text;
  button.SetFont(font);
  button.SetAlignment(taCenter);
  button.SetMargins(ui::Margins{0, 0, 0, 0});
  button.SetGlyphName(u"");
  button.SetLeftMarginGlyph(0);
  button.SetLeftMarginText(0);
  button.SetCaption(caption);
  // The default flag is read here and written back once the new width limits are in place.
  const bool isDefault = button.DefaultButton();
  ui::SizeConstraints limits = button.Constraints();
  limits.MinWidth = metrics.MinWidth;
  limits.MaxWidth = metrics.MaxWidth;
  button.SetConstraints(limits);
  button.SetDefaultButton(isDefault);
  button.SetMargins(ui::Margins{metrics.SideMargin, 0, metrics.SideMargin, 0});
  button.MouseLeave();
  button.SetHeight(metrics.Height);
  button.SetBorderWidth(0);
  button.SetBorderWidthDefaultButton(3);
  button.FadeInSteps = 5;
  button.FadeInStepDelay = 10;
  button.FadeOutSteps = 5;
  button.FadeOutStepDelay = 20;
  button.SetColor(palette.Button);
  button.SetBorderColor(palette.ButtonBorder);
  button.SetClickColor(palette.ButtonClick);
  // Ten steps lighter per channel: the light palette's E1E1E1 gives EBEBEB.
  button.SetFocusColor(Color_Lighten(palette.Button, 10));
  button.SetFocusBorderColor(palette.ButtonFocusBorder);
  // A pressed default button keeps its focus border rather than turning black.
  button.SetClickBorderColor(palette.ButtonFocusBorder);
  button.EndUpdate();
  // Comes after EndUpdate, when caption, font, margins and limits are all set.
  button.UpdateWidth(0);
}
