#pragma once
// The main window: a borderless form with its own title bar and frame that
// shows the wait panel of a scan, the list of software or one of the hosted
// pages, lays itself out by the room it has, follows the colour scheme and
// the loaded language, and ends the program on every closing path.
// User-interface thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/containers/FastStringCache.h"
#include "foundation/containers/StringList.h"
#include "engine/discovery/scan/ScanProgress.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "foundation/text/Text.h"
#include "ui/applist/AppIcons.h"
#include "ui/applist/AppList.h"
#include "ui/applist/AppListFilter.h"
#include "ui/applist/LazyFinalizeQueues.h"
#include "ui/applist/PathCaseCache.h"
#include "ui/applist/ScanSummary.h"
#include "ui/applist/SearchDebounce.h"
#include "ui/controls/GUIPanelAligner.h"
#include "ui/controls/GUIPanelHVList.h"
#include "ui/controls/KRVCheckBox.h"
#include "ui/controls/KRVGlyphButton.h"
#include "ui/controls/KRVMenuButton.h"
#include "ui/controls/KRVPanel.h"
#include "ui/controls/KRVProgressBar.h"
#include "ui/controls/KRVRadioButton.h"
#include "ui/controls/KRVWinControlButton.h"
#include "ui/mainwindow/AppState.h"
#include "ui/formkit/ColorScheme.h"
#include "ui/mainwindow/KeyRouting.h"
#include "ui/mainwindow/MainWindowHost.h"
#include "ui/mainwindow/PageForms.h"
#include "ui/formkit/PictureImage.h"
#include "tools/uninstall/UninstallWarnings.h"
#include "ui/formkit/WindowPlacement.h"
#include "settings/AppMode.h"
#include "settings/MainSettings.h"
#include "settings/SettingsStore.h"
#include "ui/translation/TransLoader.h"
#include "ui/window/core/CustomPanel.h"
#include "ui/window/core/Form.h"
#include "ui/window/core/Timer.h"
#include "ui/window/images/AnimatedImage.h"
#include "ui/window/menus/PopupMenu.h"
#include "ui/window/shell/TaskbarProgress.h"
#include "ui/window/widgets/Edit.h"
#include "ui/window/widgets/Label.h"

// The program's version as the footer shows it.
inline constexpr TextView ProgramVersion = u"2.1";
inline constexpr TextView ProgramTitle = u"Sweepnova";

class TApp;

class TMainForm : public ui::Form {
 public:
  // `host` is not owned and outlives the window; the pages are created beside it.
  TMainForm(ui::Component* owner, TMainWindowHost& host, TSettingsForm& settingsForm, TNewAppForm& newAppForm,
            TFixInfoForm& fixInfoForm, TShowDataForm& showDataForm);
  ~TMainForm() override;

  // Creation: folders, mode, layout, colours, placement, pictures, first state.
  void FormCreate();

  // States.
  void UI_UpdateAppState();
  // The wait panel's text of the present state, in the loaded language.
  void UI_WaitingText();

  // Layout.
  void UI_Init();
  void UI_Init_WindowPlacement();
  void UI_FixWindowPlacement();
  void UI_KeepInsideMonitor();
  void UI_Responsive();
  void UI_Responsive_Visibility();
  void UI_Responsive_Sizing();
  // The steps of the layout that read the settings page's boxes, once it has loaded them.
  void UI_Responsive_SettingsPage(int32_t room);
  // The window's font size: the settings page's custom size while its box is checked, else 9.
  void UI_SettingsPageFontSize();
  void UI_Helper_SetFontSize();
  void UI_Helper_SetLabelHeight(ui::Label& Lbl);
  void UI_Helper_SetBiggerFont(ui::Label& Lbl);
  // One line of the search boxes' font, which the top bar's heights follow.
  int32_t TopBarLineHeight();
  int32_t UI_GetUsableWidth();
  int32_t UI_GetUsableHeight();
  float UI_GetDPIScale();
  // The answer of the window-frame hit test for a point in screen terms,
  // given the system's default answer.
  THitArea WMNCHitTest(ui::Point screen) const;
  // The wheel over the window: in asSettings it scrolls the settings page a page at a time.
  bool FormMouseWheel(int32_t delta);

  // Colours and pictures.
  void UI_Init_ColorScheme();
  void UI_ApplyStyle();
  void UI_Init_Images();
  void UI_Helper_Setup_Button(TKRVGlyphButton& Button, TextView Capt);

  // Translation.
  void Init_Translation();
  void Init_Translation_FromInternal(TextView TransName);
  void UI_Translate();

  // Settings.
  void Settings_Load();
  void Settings_Save();
  void UI_Init_AfterSettingsChange(bool bRedoColorScheme);

  // Closing.
  bool FormCloseQuery();
  void FormClose();
  void FormDestroy();
  void btnWinCloseClick();
  void btnCloseClick();
  void btnWinMinClick();
  void btnWinMaxClick();

  // Keys.
  void FormKeyDown(uint16_t& Key, ui::ShiftState Shift);
  TKeyContext KeyContext(uint16_t key, ui::ShiftState shift);

  void KeyDown(uint16_t& key, ui::ShiftState shift) override;
  void KeyUp(uint16_t& key, ui::ShiftState shift) override;

  // Public fields.
  Text FAppDir;
  bool FUI_DarkMode = false;
  int32_t FUI_ColorMode = 1;
  TAppState FAppState = asInit;
  TAppMode FAppMode = amSetup;
  std::unique_ptr<TStringList> FAppInitShow;
  Text FTempDir;
  std::unique_ptr<TStringList> FMainLog;
  ui::AnimatedImage* FWaitingImg = nullptr;
  // A copy of the waiting picture in use, for another page's own spinner; nullptr without one.
  std::unique_ptr<ui::GifAnimation> WaitingAnimation();
  Text FSettingsFile;
  TTranslationLoader FTranslation;
  std::unique_ptr<TSettingsStore> FSettings;
  TMainSettings FMainSettings;

  // Own fields.
  Text FTFAppDir;
  TSearchDebounce FSearchDebounce;
  Text FLastApplySearchState;
  Text FScanResultDesc;
  bool FAppClosing = false;
  int32_t FAppCount = 0;
  uint64_t FAppSum_Size = 0, FAppSum_Files = 0, FAppSum_Dirs = 0, FAppSum_Keys = 0, FAppSum_Entries = 0;
  uint64_t FAppStartTime = 0;
  int32_t FScanTime_SEC = 0;
  uint64_t FAppStatsLastDone = 0;
  int32_t FAppStatsLastDoneQueue = 0;
  bool FLoadData = false;
  int32_t FUI_UseWidth = 0, FUI_UseHeight = 0, FUI_UseLeft = 0, FUI_UseTop = 0;
  int32_t FUI_MainDirNotFound = 0, FUI_MainExeNotFound = 0, FUI_MainIconNotFound = 0, FUI_MainPubNotFound = 0;
  bool FVersionCheckToWebsite = false;
  int32_t FUI_ButtonFontSize = 12;
  bool FShowDataFormShown = false, FFixFormShown = false;
  uint64_t FLastSettingSave = 0;
  Text FLastSaveDir;
  bool FFeatureUsed_Save = false, FFeatureUsed_Copy = false;
  bool FDebugPreviewShown = false;
  uint32_t FOrigErrorMode = 0;
  TScanSettings FScanSettingsVisible = ssAvailableOpen;
  bool FScanPathsVisible = true;
  uint64_t FLastMouseAutoMove = 0;
  uint64_t FLastLogAutoSave = 0;
  uint64_t FUninstallStarted = 0, FUninstallStartedEx = 0;
  uint64_t FLastKeyDownEsc = 0;
  // The Alt key went down alone: its release opens the window menu, unless
  // another key came between (Alt+F4 closes the window instead).
  bool FAltMenuArmed = false;
  TLeftoversMode FLeftoverMode = lomNormal;
  bool FMinimalAnalysis = false;
  // The description label's text width, caption and wrapped height at its last measure.
  int32_t FLastDescWidthSet = 0;
  Text FLastDescCaption;
  int32_t FLastDescHeight = 0;
  int32_t FVlistWaitOrigHeight = 0;
  bool FSettingsFormInitDone = false;
  // Absent where the host decodes no pictures: rows then show no icon.
  std::unique_ptr<TAppIcons> FAppIcons;
  TLazyFinalizeQueues FLazyFinalize;
  // The rows filled without their size, and how far UI_MeasureSizes got.
  std::vector<Text> FSizesPending;
  size_t FSizesMeasured = 0;
  TPathCaseCache FPathCase;
  TScanSummaryGate FSummaryGate;
  TScanMode FScanMode = TScanMode::smNormal;
  bool FScanPrepared = false;  // Scan_Init ran and no scan started since
  bool FListPending = false;   // a scan's end is switching to its list
  Text FStatusTextMain, FStatusTextFilters;
  bool FChangeHidesAppTypePanel = true;
  bool FLock_tmrUninstallTimeout = false, FLock_tmrAfterShow = false, FLock_tmrAfterResponsive = false,
       FLock_tmrAutoSearch = false, FLock_ApplyFilters = false, FLock_UpdateCounts = false,
       FLock_LazyFinalize = false;
  uint64_t FLock_LazyFinalizeLast = 0;
  Text FbtnCapt_ShowData_Short, FbtnCapt_Monitor_Short, FbtnCapt_Fix_Short, FbtnCapt_ShowData, FbtnCapt_Monitor,
      FbtnCapt_Fix;
  Text FTopFilterStr1, FTopFilterStr2, FTopFilterStr3;
  // The system image list of 32-pixel icons, fetched once by the program icons; 0 until then.
  uintptr_t FIdxImgList32 = 0;
  // The top bar's boxes in list order and the box under the app-type menu; made by the top bar.
  std::vector<TKRVCheckBox*> FTopBarAppTypes, FTopBarFilters;
  std::vector<TKRVRadioButton*> FTopBarSort;
  TKRVCheckBox* FMnuOnlyShowChk = nullptr;
  // Whether the maximise button shows the restore symbol.
  bool FRestoreSymbol = false;

  // Controls.
  ui::CustomPanel* pnlWindowTitle;
  TPictureImage* imgLogoSmall;
  ui::Label* lblWindowBar;
  TKRVMenuButton* btnMainMenu;
  TKRVWinControlButton* btnWinMin;
  TKRVWinControlButton* btnWinMax;
  TKRVWinControlButton* btnWinClose;
  TKRVPanel* pnlMainParent;
  ui::CustomPanel* pnlMain;
  ui::CustomPanel* pnlHeader;
  ui::CustomPanel* pnlLogo;
  TPictureImage* imgLogo;
  ui::CustomPanel* pnlFormDesc;
  ui::Label* lblFormDesc;
  TGUIPanelHList* hlistTopFilters;
  ui::CustomPanel* pnlTopSearchPos;
  ui::Label* lblFilterSearch;
  ui::Edit* edtFilterInclude;
  ui::CustomPanel* pnlTopSearchNeg;
  ui::Label* lblFilterExclude;
  ui::Edit* edtFilterExclude;
  TKRVGlyphButton *btnTopAppTypes, *btnTopFilters, *btnTopSort;
  TPictureImage *imgAppTypes, *imgFilters, *imgSort, *imgSearch;
  // Hidden; measures the top bar buttons' captions in their font.
  ui::Label* lblDebugTopBarBtn;
  // The drop-downs: the app types in two columns, the filters, the sort choices.
  ui::CustomPanel* pnlAppTypes;
  TGUIPanelVList *vlistAppTypes1, *vlistAppTypes2, *vlistFilters, *vlistSort;
  TAppList* AppsList;
  TGUIPanelVList* vlistBottom;
  ui::CustomPanel* pnlBottomButtons;
  TGUIPanelHList* hlistButtons;
  TKRVGlyphButton* btnShowData;
  TKRVGlyphButton* btnFixInfo;
  TKRVGlyphButton* btnInstallnew;
  TKRVGlyphButton* btnUninstall;
  TKRVGlyphButton* btnClose;
  ui::Label* lblStatusBar;
  ui::CustomPanel* pnlSubForm;
  TGUIPanelVList* vlistWait;
  ui::Label* lblWaiting;
  TKRVProgressBar* ProgressBar;
  TGUIPanelAligner* alignWaitImg;
  TGUIPanelVList* vlistUninstall;
  ui::Label* lblSoftware;
  ui::Edit* edtSoftware;
  ui::Label* lblFile;
  ui::Edit* edtFile;
  TGUIPanelVList* vlistScan;
  ui::Label* lblScanning;
  ui::Edit* edtScanning;
  TGUIPanelAligner* alignWaitSkip;
  TKRVGlyphButton* btnSkipAnal;
  ui::Label* lblFooter;
  ui::Label* lblDebugNormal;
  ui::Label* lblDebugBig;
  ui::Label* lblDebugX1;
  ui::Label* lblDebugX2;
  // The four wait animations and the two logo sizes, hidden; the chosen ones are shown.
  ui::AnimatedImage* imgSpinner_NM_96;
  ui::AnimatedImage* imgSpinner_NM_128;
  ui::AnimatedImage* imgSpinner_DM_96;
  ui::AnimatedImage* imgSpinner_DM_128;
  ui::PopupMenu* PopupMenuMain;
  ui::PopupMenu* PopupMenuAppTypes;
  ui::PopupMenu* PopupMenuFilters;
  ui::MenuItem *mnuShowalldata, *mnuUninstall, *mnuFix, *mnuMonitor, *mnuCopySummary, *mnuSelectAll,
      *mnuSelectNone, *mnuSelectInverse, *mnuSaveToFile, *mnuCopyToClipboard, *mnuShowSoftware, *mnuRegenerate,
      *mnuSettings, *mnuExit;
  ui::MenuItem *N0, *N1, *N2, *N3;
  ui::MenuItem *mnuSelectAllAppTypes, *mnuSelectNoneAppTypes, *mnuSelectInverseAppTypes, *mnuOnlyShowFilters;
  ui::MenuItem *mnuSelectAllFilters, *mnuSelectNoneFilters, *mnuSelectInverseFilters;
  ui::Timer* tmrAfterShow;
  ui::Timer* tmrAfterScanStart;
  ui::Timer* tmrLazyFinalize;
  ui::Timer* tmrPrepareShown;
  ui::Timer* tmrUninstallTimeout;
  ui::Timer* tmrAutoSearch;
  ui::Timer* tmrUpdateSelection;
  ui::Timer* tmrRebuildAppsList;
  std::unique_ptr<ui::TaskbarProgress> GLOB_Taskbar;

  TSettingsForm& SettingsForm() { return FSettingsForm; }
  TShowDataForm& ShowDataForm() { return FShowDataForm; }
  TMainWindowHost& Host() { return FHost; }

  // A scan: Scan_Init shows the wait panel and leaves the start to tmrAfterShow,
  // unless the caller goes on to Scan_Start.
  void Scan_Init();
  void Scan_Start();
  // The removal's progress display: the window in asUninstalling, then the
  // program and item being removed with the percentage done (also on the
  // taskbar button), each report letting the window process its messages.
  void UI_UninstallProgress_Start();
  void UI_UninstallProgress_Report(TextView appName, TextView item, int32_t percent);
  // The taskbar button without progress, when there is a taskbar object.
  void UI_UninstallProgress_TaskbarNone();
  void tmrUninstallTimeoutTimer();

  // Uninstall and show-all-data; `fromMenu`: the command came through a menu item
  // (its shortcut and the Delete key included), not the button.
  void btnUninstallClick(bool fromMenu);
  void btnShowDataClick(bool fromMenu);
  // The warnings before an uninstallation: true when it may go on.
  bool Uninstall_CheckSimilarity();
  bool Uninstall_CheckSimilarity_Platform(bool& Asked);
  bool Uninstall_CheckSimilarity_Paths(bool& Asked);
  bool Uninstall_CheckSimilarity_Names(bool& Asked);
  bool Uninstall_CheckAV();
  bool Uninstall_CheckSystem();

  // Menus and their commands.
  void PopupMenuPopup();
  void btnMainMenuClick();
  // `tag` 1: to a file, 2: to the clipboard.
  void mnuSaveToFileClick(int32_t tag);
  void mnuCopySummaryClick();
  void mnuSelectAllClick();
  void mnuSelectNoneClick();
  void mnuSelectInverseClick();
  void PopupMenuAppTypesPopup();
  // `tag` 1 checks every box, 2 unchecks every box, 3 inverts them.
  void mnuSelectAllAppTypesClick(int32_t tag);
  void mnuSelectAllFiltersClick(int32_t tag);
  void mnuOnlyShowFiltersClick();
  void mnuSettingsClick();
  void mnuShowSoftwareClick();
  void btnInstallnewClick();
  void mnuRegenerateClick();
  void mnuExitClick();
  // A press on the title bar, its logo or caption, or the header's summary.
  void pnlWindowTitleMouseDown(ui::Control& sender, ui::MouseButton button, ui::ShiftState shift);
  void btnSkipAnalClick();

  // The discrepancy fixer: compares every program's uninstall key with the
  // scan's findings and shows the differences on the fixer's page.
  void btnFixInfoClick();
  static bool Version_Differs(TextView RegVersion, TextView AppVersion) {
    return ::Version_Differs(RegVersion, AppVersion);
  }

  // The version line: the update check on its first click, the product site after.
  void lblFooterClick();
  void lblFooterMouseEnter();
  void lblFooterMouseLeave();

  // The list and its top bar.
  void ApplyFilters();
  void AppsList_Sort();
  void UI_UpdateCounts(int32_t Action);
  void UI_Init_TopBar();
  void UI_Init_TopBar_AppTypes();
  void UI_Init_TopBar_Filters();
  void UI_Init_TopBar_Sort();
  void UI_Responsive_TopBar();
  void UI_HideTopPanels();
  void imgSearchClick();
  void btnTopAppTypesClick();
  void btnTopFiltersClick();
  void btnTopSortClick();
  // A key-up on a box, or a mouse-up (`clicked`, with its shift state) on one.
  void BoxChanged(TKRVAutoSizeButton* clicked, ui::ShiftState shift);
  void edtResultsSearchChange();
  void tmrAutoSearchTimer();
  void tmrUpdateSelectionTimer();
  // The boxes' checks, the sort choice and the search texts as filtering reads them.
  TAppListFilterSettings Filter_Settings() const;
  std::optional<int32_t> CheckedSortMode() const;

  // The show handler's scan preparation; the program sets it to Scan_Init, a window
  // shown without it stays scanless.
  std::function<void()> OnScanInit;
  // The icon index of a program's row, from the program icons; 0 (none) without them.
  std::function<int32_t(TApp& App)> OnAppIconID;
  // Makes the icon collection and hooks it to the list, where the host decodes pictures.
  void UI_Init_AppIcons();
  int32_t UI_AppIcons_GetAppIconID(TApp& App);

 private:
  void Scan_Finalize(bool finishingScan);
  void Scan_BuildSummary();
  // The data review of the programs the new-software monitor named.
  void Scan_ShowNewAppData();
  void AppsList_Populate();
  // The app-type boxes' captions with the counts of the listed rows' types.
  void AppsList_CountTypes();
  // The row of a program; `prepared` adds what waits for its preparation (icon, the folder's case).
  // Unless `measureSize`, a size not measured yet waits for UI_MeasureSizes.
  TAppListItem AppsList_ItemFor(TApp& App, bool prepared, bool measureSize = true);
  // Measures the sizes the rows were filled without, in list order, for at
  // most `budgetMs` (at least one); true while some remain. The last one
  // brings the summary up to date.
  bool UI_MeasureSizes(uint64_t budgetMs);
  // The listed program of that AppID in the current scan, or none.
  std::shared_ptr<TApp> ListedApp(const Text& appID) const;
  bool Filter_ShowsApp(TApp& App, const TAppListFilterSettings& settings, TDateTime now);
  void UI_LazyFinalize();
  // Finalises a program for display and brings its row, filter state and type counts up to date.
  void UI_PrepareRow(TApp& App);
  // Prepares the waiting rows on screen for up to `budgetMs`; true when some still wait.
  bool UI_PrepareRowsInView(uint64_t budgetMs);
  void tmrPrepareShownTimer();
  void tmrAfterShowTimer();
  void tmrAfterScanStartTimer();
  void tmrLazyFinalizeTimer();
  uint64_t Now() const;

  // The window's progress controls as the scan sees them; published by Scan_Init.
  std::unique_ptr<TProgressBarSink> FProgressBarSink;
  std::unique_ptr<TProgressEditSink> FProgressEditSink;
  std::unique_ptr<TTaskbarSink> FTaskbarSink;

  void CreateControls();
  void CreateTitleBar();
  ui::MouseEvent TitleBarMouseDown();
  void CreateMainArea();
  void CreateWaitPanel();
  void CreateMenus();
  // The top bar's panels and boxes open their own menus.
  void AttachTopBarMenus();
  // The checks' view of the selected programs and of the others, in list order.
  std::vector<TCheckedApp> CheckedSelection();
  std::vector<TCheckedApp> CheckedOthers();
  bool AskToGoOn(TextView question);
  // Adds the chosen programs to the data review; false when nothing was chosen.
  bool AddChosenToDataReview(bool fromMenu, bool withProgress);
  // The top-bar boxes changed by a menu: under one list update, then filtered.
  void ChangeTopBarBoxes(const std::function<void()>& change);
  void CopyDataReviewText();
  void CreateTopBar();
  void TopBar_FromSettings();
  void TopBar_ToSettings();
  void ToggleTopPanel(ui::Control& panel, ui::Control& image);
  void SearchBoxClick(ui::Edit& box);
  void FormShow();
  void FormHide();
  void ApplyPart(TStatePart part, TPartVisibility visibility);
  void PlacePage(ui::Form& page);
  // Loads the settings page once, off screen, so that it opens at once: when
  // the list has shown, or before the page first shows, whichever comes first.
  void PreloadSettingsPage();
  void ApplyBounds(const ui::Rect& bounds);
  void DoKeyAction(TKeyAction action, uint16_t& key, ui::ShiftState shift = 0);
  // What Tab steps through, in order: the search boxes, the top-bar buttons,
  // the list (the window itself, whose key preview feeds it) and the bottom buttons.
  std::vector<ui::Control*> FocusCycle();
  void MoveFocus(bool forward);
  ui::Control* FocusedButton();
  // The page shown over the list (settings, monitor, fixer, review), or nullptr.
  ui::Form* ShownPage();
  void TypeIntoSearch(ui::Edit& box, char16_t ch);
  TScreenInfo Screen();
  TButtonMetrics ButtonMetrics(bool defaultButton);
  std::unique_ptr<ui::GifAnimation> LoadAnimation(TextView name);

  TMainWindowHost& FHost;
  TSettingsForm& FSettingsForm;
  TNewAppForm& FNewAppForm;
  TFixInfoForm& FFixInfoForm;
  TShowDataForm& FShowDataForm;
  bool FTopBarPanelOpen = false;
  // Pages hidden by the window itself (state changes, the settings page's
  // pre-load) do not send it back to the list.
  bool FQuietPageHides = false;
  bool FPreloadingSettings = false;
};

// The one main window, set while it exists.
extern TMainForm* MainForm;
