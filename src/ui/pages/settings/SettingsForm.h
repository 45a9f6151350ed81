#pragma once
// The settings page: language, colour mode, scan and leftover depth and the
// switches, shown in the main window while it is in asSettings. It reads the
// settings once and writes them only on "Save Settings"; meanwhile the main
// window's layout reads its boxes directly, so they act before they are saved.
// User-interface thread only.
#include <cstdint>

#include "foundation/text/Text.h"
#include "ui/controls/ColorPanel.h"
#include "ui/controls/GUIPanelHVList.h"
#include "ui/controls/KRVCheckBox.h"
#include "ui/controls/KRVGlyphButton.h"
#include "ui/controls/KRVRadioButton.h"
#include "ui/pages/settings/SettingsPageMap.h"
#include "ui/pages/settings/SettingsPageTexts.h"
#include "ui/window/core/CustomPanel.h"
#include "ui/window/core/Form.h"
#include "ui/window/scroll/ScrollBox.h"
#include "ui/window/scroll/TrackBar.h"
#include "ui/window/widgets/Edit.h"
#include "ui/window/widgets/Label.h"
#include "ui/window/widgets/ListBox.h"

class TSettingsForm : public ui::Form {
 public:
  explicit TSettingsForm(ui::Component* owner);

  // Fills the controls from the settings; once per run.
  void LoadSettings();
  // The page has read its settings once: the main window's layout reads its boxes from then on.
  bool SettingsLoaded() const { return FSettingsLoaded; }
  void UI_Translate();
  void UI_Responsive();
  void PreviewTranslation();
  void btnSaveClick();
  void btnCloseClick();
  // The wheel over the page: scrolls by `delta` pixels while there is something to scroll.
  bool FormMouseWheel(int32_t delta);
  // One page up or down, as the main window's wheel does; false when there is nothing to scroll.
  bool ScrollPage(bool up);

  // The choices the controls show, as a save writes them.
  TSettingsPageChoices Choices() const;
  // The text control of a row of the text table.
  ui::Control& TextControl(TSettingsPageControl control) const;

  TGUIPanelVList* vlistTrans;
  ui::Label* lblTranslation;
  ui::ListBox* lbTranslations;
  int32_t FDefaultTranslationIdx = -1;
  Text FCurTranslatePreview;

  ui::ScrollBox* scrollMain;
  TGUIPanelVList* vlistMain;
  ui::CustomPanel* flowMain;
  TGUIPanelVList *vlistDarkMode, *vlistSettings2, *vlistScanMode, *vlistLeftovers, *vlistSettings3, *vlistLast;
  ui::Label *lblDarkMode, *lblGeneralSettings, *lblScanMode, *lblScanModeInfo, *lblLeftoversMode, *lblLeftoversInfo;
  TKRVRadioButton *rdDarkModeSystem, *rdDarkModeAlways, *rdDarkModeNever;
  TKRVCheckBox *chkSaveWindowPos, *chkSaveFilters, *chkRestorePoint, *chkShowAppPaths, *chkShowAppTypes,
      *chkUseNormalWindow, *chkUseCustomFontSize;
  ui::TrackBar* trackFontSize;
  TKRVRadioButton *rdScanNormal, *rdScanFast, *rdScanInstant;
  TKRVRadioButton *rdLeftoversNormal, *rdLeftoversMinimal, *rdLeftoversNone;
  TKRVCheckBox *chkAutoKill, *chkAutoReboot;
  ui::Label *lblWarning1, *lblWarning2, *lblPortable, *lblSettingsFile;
  ui::Edit* edtSettingsFile;
  TGUIPanelVList* vlistBottomX;
  TColorPanel* pnlBottom;
  TGUIPanelHList* hlistButtons;
  TKRVGlyphButton *btnSave, *btnClose;
  // Hidden; measures radio captions.
  ui::Label* lblDebug;

 private:
  void CreateControls();
  void FormShow();
  // Checks the colour-mode radio button of `colorMode` (1 system, 2 always, anything else never).
  void ShowColorMode(int32_t colorMode);
  // The box of a row of the save order.
  TKRVCheckBox& Box(TSettingsPageBox box) const;
  void FitBoxes(TGUIPanelVList& column);
  void PlaceFlow();

  bool FSettingsLoaded = false;
};
