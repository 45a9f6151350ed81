// The main window's colours, window style, pictures and button look.
#include "ui/formkit/ButtonLook.h"
#include "ui/mainwindow/MainForm.h"
#include "settings/OtherProductFiles.h"
#include "ui/window/images/GifPicture.h"
#include "ui/window/paint/Style.h"

// Applies the light or dark scheme to the main window, loads its still pictures and one waiting
// spinner, and gives buttons their look. UI_Init_ColorScheme decides FUI_DarkMode, and the style,
// the choice of spinner and the button setup read that flag, so it has to run before them.
// Pictures travel as bytes from the host's picture source through the host's decoder. When either
// is absent, the loaders give an empty image or a null animation instead of failing.
void TMainForm::UI_Init_ColorScheme() {
  FUI_DarkMode = false;
  // FUI_ColorMode keeps the setting as it was loaded, while FUI_DarkMode holds the decision made
  // from it. The amTF mode has its own source for the setting, found through FTFAppDir.
  FUI_ColorMode = FAppMode == amTF ? Setting_Load_ColorModeTF(FTFAppDir) : FSettings->Setting_Load(u"DarkMode", 1);
  FUI_DarkMode = UI_DecideDarkMode(FUI_ColorMode);
  UI_ApplyStyle();

  const TUIPalette& palette = UI_Palette(FUI_DarkMode);
  // The UI_Color_ values used from here on belong to the palette, so this call comes before the
  // first of them is read.
  UI_SetPaletteGlobals(palette);
  const TAppListColors& list = UI_AppListColors(FUI_DarkMode);
  AppsList->SetColor(list.MainBackground);
  AppsList->ColorMainBackground = list.MainBackground;
  AppsList->ColorRowBackground = list.RowBackground;
  AppsList->ColorRowBorder = list.RowBorder;
  AppsList->ColorRowSelected = list.RowSelected;
  AppsList->ColorRowSelectedBorder = list.RowSelectedBorder;
  AppsList->ColorRowHighlighted = list.RowHighlighted;
  AppsList->ColorRowHighlightedBorder = list.RowHighlightedBorder;
  AppsList->FontCaption.Color = UI_Color_Text;
  AppsList->FontText.Color = UI_Color_Text;

  SetColor(UI_Color_Form);
  // The font is a local copy, so the new colour reaches the form only through SetFont. The footer
  // and the title text below follow the same pattern.
  ui::Font font = GetFont();
  font.Color = UI_Color_Text;
  SetFont(font);
  for (ui::Control* c : std::initializer_list<ui::Control*>{vlistBottom, pnlMain, pnlBottomButtons, hlistButtons,
                                                            pnlHeader, hlistTopFilters, pnlFormDesc, pnlTopSearchPos,
                                                            pnlTopSearchNeg, vlistWait, pnlLogo, pnlSubForm,
                                                            alignWaitImg, alignWaitSkip, vlistScan, vlistUninstall}) {
    c->SetColor(UI_Color_Background);
  }
  pnlMainParent->SetColor(UI_Color_Background);
  // The colour its windowless children take.
  static_cast<ui::Control*>(pnlMainParent)->SetColor(UI_Color_Background);
  pnlMainParent->OutsideColor = UI_Color_Background;
  pnlMainParent->Invalidate();
  btnSkipAnal->SetBackgroundColor(UI_Color_Background);
  for (ui::Edit* edit : {edtFilterInclude, edtFilterExclude, edtScanning, edtSoftware, edtFile}) UI_ApplyFieldColors(*edit);
  for (ui::Label* label : {lblStatusBar, lblFormDesc, lblWaiting, lblSoftware, lblFile, lblScanning, lblFilterSearch,
                           lblFilterExclude}) {
    UI_ApplyTextColor(*label);
  }
  ui::Font footer = lblFooter->GetFont();
  footer.Color = UI_Color_Link;
  lblFooter->SetFont(footer);
  lblFooter->SetCursor(ui::crHandPoint);
  btnUninstall->SetDefaultButton(true);

  // The title bar.
  const TColor title = FUI_DarkMode ? UI_Color_Background : UI_Color_TitleBar;
  pnlWindowTitle->SetColor(title);
  for (TKRVWinControlButton* button : {btnWinMin, btnWinMax, btnWinClose}) {
    button->SetColor(title);
    button->SetSymbolColor(palette.TitleSymbol);
    button->SetSymbolFocusColor(ui::clWhite);
  }
  ui::Font bar = lblWindowBar->GetFont();
  bar.Color = FUI_DarkMode ? palette.TitleSymbol : ui::clWhite;
  lblWindowBar->SetFont(bar);
  btnMainMenu->BeginUpdate();
  btnMainMenu->SetColor(title);
  btnMainMenu->SetBorderWidth(0);
  // Read back from btnWinMin so that the menu button matches the window buttons; the loop that
  // colours those has to run first.
  btnMainMenu->SetSymbolColor(btnWinMin->SymbolColor());
  btnMainMenu->SetFocusSymbolColor(btnWinMin->SymbolFocusColor());
  btnMainMenu->SetFocusColorEnabled(false);
  btnMainMenu->SetSymbolSeparation(3);
  btnMainMenu->SetFadeColorSteps(5);
  btnMainMenu->SetFadeColorEffect(true);
  btnMainMenu->SetFadeEnterStepDelay(10);
  btnMainMenu->SetFadeClickStepDelay(10);
  btnMainMenu->EndUpdate();
  ProgressBar->SetBackgroundColor(UI_Color_Background);
}

// Chooses the style from FUI_DarkMode, which must be decided by then. An exception is swallowed,
// so a style that cannot be activated does not stop UI_Init_ColorScheme from setting the colours
// that follow.
void TMainForm::UI_ApplyStyle() {
  try {
    ui::SetActiveStyle(FUI_DarkMode ? TextView(ui::kDarkStyleName) : TextView(ui::kSystemStyleName));
  } catch (...) {
  }
}

// Gives the caller an animation to own, or null when the host has no picture source or no decoder,
// or when the bytes do not decode.
std::unique_ptr<ui::GifAnimation> TMainForm::LoadAnimation(TextView name) {
  TPictureSource* pictures = FHost.Pictures();
  ui::ImageDecoder* decoder = FHost.Decoder();
  if (pictures == nullptr || decoder == nullptr) return nullptr;
  std::optional<ui::GifPicture> picture = ui::DecodeGif(*decoder, pictures->PictureBytes(name));
  if (!picture) return nullptr;
  return std::make_unique<ui::GifAnimation>(std::move(*picture));
}

// Finds the picture's name by comparing FWaitingImg with the four spinner controls, then decodes
// it afresh. The caller gets an animation of its own, not the one the control holds, or null when
// FWaitingImg matches none of them.
std::unique_ptr<ui::GifAnimation> TMainForm::WaitingAnimation() {
  const std::pair<ui::AnimatedImage*, TextView> spinners[] = {{imgSpinner_NM_96, PictureSpinnerNM96},
                                                              {imgSpinner_NM_128, PictureSpinnerNM128},
                                                              {imgSpinner_DM_96, PictureSpinnerDM96},
                                                              {imgSpinner_DM_128, PictureSpinnerDM128}};
  for (const auto& [image, name] : spinners)
    if (image == FWaitingImg) return LoadAnimation(name);
  return nullptr;
}

void TMainForm::UI_Init_Images() {
  const int32_t H = UI_GetUsableHeight();
  TPictureSource* pictures = FHost.Pictures();
  ui::ImageDecoder* decoder = FHost.Decoder();
  // Gives the first decoded image, or an empty one when there is nothing to decode with or nothing
  // came out, so a failed picture does not stop the others.
  auto still = [&](TextView name) {
    if (pictures == nullptr || decoder == nullptr) return ui::PixelImage{};
    const std::vector<uint8_t> bytes = pictures->PictureBytes(name);
    std::vector<ui::PixelImage> images = decoder->Decode(bytes.data(), bytes.size());
    return images.empty() ? ui::PixelImage{} : std::move(images.front());
  };
  imgLogo->SetAutoSize(true);
  imgLogo->SetPicture(still(UI_LogoPicture(H)));
  imgLogoSmall->SetPicture(still(UI_SmallLogoPicture(pnlWindowTitle->Height())));
  imgAppTypes->SetPicture(still(PictureTopAppTypes));
  imgFilters->SetPicture(still(PictureTopFilters));
  imgSort->SetPicture(still(PictureTopSort));
  imgSearch->SetPicture(still(PictureTopSearch));

  // On a repeated call the previous spinner goes back to the form, hidden, so that it does not
  // stay in alignWaitImg beside the new one.
  if (FWaitingImg != nullptr) {
    FWaitingImg->SetParent(this);
    FWaitingImg->Hide();
  }
  const TextView wait = UI_WaitPicture(H, FUI_DarkMode);
  // The last spinner is the fallback: a name that equals none of the three compared here selects
  // imgSpinner_DM_128.
  FWaitingImg = wait == PictureSpinnerNM96    ? imgSpinner_NM_96
                : wait == PictureSpinnerNM128 ? imgSpinner_NM_128
                : wait == PictureSpinnerDM96  ? imgSpinner_DM_96
                                              : imgSpinner_DM_128;
  // Only the spinner shown is decoded: each is a long animation, and the start waits for every decode.
  if (FWaitingImg->Picture() == nullptr) FWaitingImg->SetPicture(LoadAnimation(wait));
  // All four are stopped here; UI_UpdateAppState starts the chosen one in asInit. The try sits
  // inside the loop, so a spinner that throws does not keep the rest from being stopped.
  for (ui::AnimatedImage* spinner : {imgSpinner_NM_96, imgSpinner_NM_128, imgSpinner_DM_96, imgSpinner_DM_128}) {
    try {
      spinner->SetAnimate(false);
    } catch (...) {
    }
  }
  FWaitingImg->SetParent(alignWaitImg);
  FWaitingImg->Show();
  // A spinner with no height still gets its room reserved: with a usable height of 900 that is 96
  // pixels, with 1200 it is 128.
  alignWaitImg->SetHeight(FWaitingImg->Height() > 0 ? FWaitingImg->Height() : (H <= 1000 ? 96 : 128));
  alignWaitImg->AdjustAlignment();
}

// Width and DPI scale come from a single reading of the screen, so the two always belong together.
TButtonMetrics TMainForm::ButtonMetrics(bool defaultButton) {
  const TScreenInfo screen = Screen();
  return UI_ButtonMetrics(::UI_GetUsableWidth(screen), screen.DpiScale, defaultButton);
}

// The leading :: reaches the free function, which this member of the same name would otherwise
// hide. The default flag is read from the button, so SetDefaultButton has to be called before
// this, as UI_Init_ColorScheme does for btnUninstall.
void TMainForm::UI_Helper_Setup_Button(TKRVGlyphButton& Button, TextView Capt) {
  ::UI_Helper_Setup_Button(Button, Capt, ButtonMetrics(Button.DefaultButton()), UI_Palette(FUI_DarkMode),
                           FUI_ButtonFontSize);
}
