/*
 * Pairs each text-bearing control of the settings page with one row of wording. The enumerator is
 * the link: a row names its control by it, and the form's TextControl turns it into the control
 * itself. The table is built at compile time and holds views of string literals, so no row owns
 * memory or can go stale.
 */
#pragma once
// The settings page's texts: for each control its English text and its
// translation key; headings get ":" after translation. Constant data.
#include <array>
#include <cstdint>

#include "foundation/text/Text.h"

// The enumerators stand in the same order as the rows of SettingsPageTexts, so a value is also its
// row's index: spcLblScanMode is 6 and its row is the seventh. A new control needs an enumerator,
// a row at the same place and a higher SettingsPageControlCount.
enum TSettingsPageControl : uint8_t {
  // The English text of this one brings its own ":", so its row is not marked as a heading;
  // marking it would give a second colon.
  spcLblSettingsFile,
  // The wording says that saving the window size is off by default. That holds because
  // "SaveWinPos" has the portable default 0 in SettingsPageBoxKeys; change the two together.
  spcLblPortable,
  spcLblLeftoversMode,
  // The three leftover choices follow the order of the stored "LeftoversMode" values 1, 2 and 3,
  // which Settings_Load turns into lomNormal, lomMinimal and lomNone.
  spcRdLeftoversNormal,
  spcRdLeftoversMinimal,
  spcRdLeftoversNone,
  spcLblScanMode,
  spcRdScanNormal,
  // The translation key of this row ends in "anal-minimal", although the words "Minimal analysis"
  // belong to spcRdScanInstant, whose key ends in "anal-none". Match keys by control, not by
  // wording.
  spcRdScanFast,
  spcRdScanInstant,
  spcLblDarkMode,
  // These three follow the colour mode values: 1 system, 2 always, 3 never.
  spcRdDarkModeSystem,
  spcRdDarkModeAlways,
  spcRdDarkModeNever,
  spcLblGeneralSettings,
  spcChkSaveWindowPos,
  spcChkSaveFilters,
  spcChkRestorePoint,
  spcChkShowAppTypes,
  spcChkShowAppPaths,
  spcChkUseNormalWindow,
  spcChkUseCustomFontSize,
  spcChkAutoReboot,
  spcChkAutoKill,
  spcLblTranslation,
  // Belongs to the restart choice, spcChkAutoReboot; spcLblWarning2 belongs in the same way to
  // spcChkAutoKill.
  spcLblWarning1,
  spcLblWarning2,
  spcLblScanModeInfo,
  spcLblLeftoversInfo,
  spcBtnSave,
  spcBtnClose,
};
// Has to equal the number of enumerators. With more rows than this the table does not compile;
// with fewer, the remaining rows are filled with zeros and would name spcLblSettingsFile with
// empty texts.
inline constexpr size_t SettingsPageControlCount = 31;

struct TSettingsPageText {
  TSettingsPageControl Control;
  TextView English;
  TextView Key;
  // Left out in most rows, which then take false; five rows set it.
  bool Heading = false;
};

inline constexpr std::array<TSettingsPageText, SettingsPageControlCount> SettingsPageTexts{{
    {spcLblSettingsFile, u"Using settings file:", u"Uninstaller.options-using-settings-file"},
    {spcLblPortable,
     u"This program is currently running in Portable mode. It means that the program will not modify or add any data "
     u"to your computer, unless you explicitly tell the program to do so. Therefore, some settings, such as the option "
     u"to save the window size, are disabled by default.",
     u"Uninstaller.options-settings-portable"},
    {spcLblLeftoversMode, u"Leftover scanning mode", u"Uninstaller.options-lo-mode", true},
    {spcRdLeftoversNormal, u"Normal - The recommended level of leftover scanning", u"Uninstaller.options-lo-normal"},
    {spcRdLeftoversMinimal, u"Minimal - Only the most common leftover paths will be analyzed",
     u"Uninstaller.options-lo-minimal"},
    {spcRdLeftoversNone, u"None - No leftover analysis, only each app's own uninstaller is run and nothing else",
     u"Uninstaller.options-lo-none"},
    {spcLblScanMode, u"System analysis mode", u"Uninstaller.options-anal-mode", true},
    {spcRdScanNormal, u"Normal - The recommended level can take up to a few minutes to run",
     u"Uninstaller.options-anal-normal"},
    {spcRdScanFast, u"Fast - Only basic level of system analysis", u"Uninstaller.options-anal-minimal"},
    {spcRdScanInstant, u"Faster - Minimal analysis", u"Uninstaller.options-anal-none"},
    {spcLblDarkMode, u"User interface color mode", u"Uninstaller.options-ui-mode", true},
    {spcRdDarkModeSystem, u"Use the system setting", u"Uninstaller.options-ui-system"},
    {spcRdDarkModeAlways, u"Always use Dark Mode", u"Uninstaller.options-ui-always"},
    {spcRdDarkModeNever, u"Never use Dark Mode", u"Uninstaller.options-ui-never"},
    {spcLblGeneralSettings, u"General user interface settings", u"Uninstaller.lbl-general-settings", true},
    {spcChkSaveWindowPos, u"Save window position and size", u"Uninstaller.options-save-winpos"},
    {spcChkSaveFilters, u"Save last used filters", u"Uninstaller.options-save-filters"},
    {spcChkRestorePoint, u"Attempt to create a System Restore Point before uninstallation",
     u"Uninstaller.options-restore-point"},
    {spcChkShowAppTypes, u"Show app type in the installed software listing", u"Uninstaller.options-show-apptype"},
    {spcChkShowAppPaths, u"Show the app's main installation paths in the software listing",
     u"Uninstaller.options-show-apppaths"},
    {spcChkUseNormalWindow, u"Use standard Windows frame", u"Uninstaller.options-normal-window"},
    {spcChkUseCustomFontSize, u"Use a custom font size", u"Uninstaller.options-custom-font"},
    {spcChkAutoReboot, u"Recommend to automatically restart the computer after software has been uninstalled",
     u"Uninstaller.options-autoreboot"},
    {spcChkAutoKill, u"Recommend to automatically terminate running programs when uninstalling software",
     u"Uninstaller.options-autokill"},
    {spcLblTranslation, u"User interface language", u"Uninstaller.options-language", true},
    {spcLblWarning1,
     u"Warning: Not restarting the computer after uninstalling software can reduce the effectiveness of uninstalling "
     u"software.",
     u"Uninstaller.warning-autoreboot"},
    {spcLblWarning2,
     u"Warning: Not terminating running programs can reduce the effectiveness of uninstalling software.",
     u"Uninstaller.warning-autokill"},
    {spcLblScanModeInfo,
     u"If you only want to see the basic information about the installed apps and have the program start faster, you "
     u"can choose the faster option from here.",
     u"Uninstaller.lbl-scan-mode-info"},
    {spcLblLeftoversInfo,
     u"The deeper the leftover analysis is, the more leftovers are detected but you should also spend more time to "
     u"manually review all the data before removing anything.",
     u"Uninstaller.lbl-leftovers-info"},
    {spcBtnSave, u"Save Settings", u"Uninstaller.btn-save-settings"},
    {spcBtnClose, u"Close", u"Uninstaller.btn-close"},
}};
