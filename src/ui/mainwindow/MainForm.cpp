/*
 * Builds the main window with its controls, wires their events and carries it through start,
 * showing, settings and closing. The constructor makes the controls; FormCreate must follow before
 * the window is shown, since it creates the settings store that FormShow and FormHide use.
 * FAppState holds what the window is doing, and UI_UpdateAppState is called after it is set here
 * to bring the controls into line. The four pages belong to someone else and are only borrowed,
 * while FAppClosing keeps the resize handler quiet during the end.
 */
#include "ui/mainwindow/MainForm.h"

#include <limits>

#include "engine/knowledge/globals/ScanMode.h"
#include "platform/Machine.h"
#include "ui/formkit/ChildControl.h"
#include "ui/mainwindow/MainMenus.h"
#include "ui/startup/AppDirs.h"
#include "ui/startup/Unsetup.h"
#include "ui/translation/TransCaches.h"
#include "ui/translation/TransTranslate.h"

TMainForm* MainForm = nullptr;

// The host and the pages are kept as references and must outlive the window; the destructor still
// reaches into the pages.
TMainForm::TMainForm(ui::Component* owner, TMainWindowHost& host, TSettingsForm& settingsForm,
                     TNewAppForm& newAppForm, TFixInfoForm& fixInfoForm, TShowDataForm& showDataForm)
    : ui::Form(owner),
      FHost(host),
      FSettingsForm(settingsForm),
      FNewAppForm(newAppForm),
      FFixInfoForm(fixInfoForm),
      FShowDataForm(showDataForm) {
  MainForm = this;
  SetKeyPreview(true);
  SetCaption(ProgramTitle);
  CreateControls();
  OnShow = [this](ui::Control&) { FormShow(); };
  OnHide = [this](ui::Control&) { FormHide(); };
  OnCloseQuery = [this](ui::Form&, bool& canClose) { canClose = FormCloseQuery(); };
  OnResize = [this](ui::Control&) {
    if (FAppClosing) return;
    UI_HideTopPanels();
    UI_Responsive();
  };
  OnMouseWheel = [this](ui::Control&, ui::ShiftState, int32_t delta, ui::Point, bool& handled) {
    handled = FormMouseWheel(delta);
  };
  // The pages give the window back when they are hidden.
  FSettingsForm.OnHide = [this](ui::Control&) {
    // With this flag set a page can be hidden without the window going back to asMain.
    if (FQuietPageHides) return;
    FAppState = asMain;
    UI_UpdateAppState();
  };
  FFixInfoForm.OnHide = FSettingsForm.OnHide;
  FShowDataForm.OnHide = [this](ui::Control&) {
    // While uninstalling, the page may go away but the state has to stay: asMain here would end
    // the uninstall's view early.
    if (FQuietPageHides || FAppState == asUninstalling) return;
    FAppState = asMain;
    UI_UpdateAppState();
  };
  FNewAppForm.OnHide = [this](ui::Control&) {
    if (!FQuietPageHides) FNewAppForm.FormHide();
  };
}

TMainForm::~TMainForm() {
  FDestroying = true;
  FormDestroy();
  // The scan must not report into controls that are gone.
  if (::GLOB_ProgressBar == FProgressBarSink.get()) ::GLOB_ProgressBar = nullptr;
  // As above, only this window's own sink is withdrawn; one that another owner has set stays.
  if (::GLOB_ProgressEdit == FProgressEditSink.get()) ::GLOB_ProgressEdit = nullptr;
  if (::GLOB_Taskbar == FTaskbarSink.get()) ::GLOB_Taskbar = nullptr;
  // The pages belong to their owner: they leave the sub-form panel rather than die with it.
  for (ui::Form* page : std::initializer_list<ui::Form*>{&FSettingsForm, &FNewAppForm, &FFixInfoForm, &FShowDataForm}) {
    // The handlers capture this window, so a page hidden later would call into a destroyed object.
    // They are removed before the parent is changed.
    page->OnHide = nullptr;
    if (page->Parent() == pnlSubForm) page->SetParent(nullptr);
  }
  if (MainForm == this) MainForm = nullptr;
}

// The order matters: the main area copies the click handler of the logo in the title bar, the view
// handler is hung on AppsList once CreateMainArea has made it, and the menus are attached only
// after both they and the top bar are created.
void TMainForm::CreateControls() {
  CreateTitleBar();
  pnlMainParent = NewChild<TKRVPanel>(this);
  CreateMainArea();
  CreateWaitPanel();
  lblFooter = NewChild<ui::Label>(pnlMainParent);
  lblFooter->SetAlign(ui::alBottom);
  lblFooter->SetAlignment(taCenter);
  lblFooter->SetAlignWithMargins(true);
  // A narrow window or a large font breaks the version line rather than cutting it.
  lblFooter->SetWordWrap(true);
  lblFooter->OnClick = [this](ui::Control&) { lblFooterClick(); };
  lblFooter->OnMouseEnter = [this](ui::Control&) { lblFooterMouseEnter(); };
  lblFooter->OnMouseLeave = [this](ui::Control&) { lblFooterMouseLeave(); };

  // Hidden labels that measure texts for the layout.
  for (ui::Label** label : {&lblDebugNormal, &lblDebugBig, &lblDebugX1, &lblDebugX2}) {
    *label = NewChild<ui::Label>(this);
    (*label)->Hide();
  }
  for (ui::AnimatedImage** image : {&imgSpinner_NM_96, &imgSpinner_NM_128, &imgSpinner_DM_96, &imgSpinner_DM_128}) {
    *image = NewChild<ui::AnimatedImage>(this);
    (*image)->SetAutoSize(true);
    (*image)->Hide();
  }
  tmrAfterShow = new ui::Timer(this, 1000, false);
  tmrAfterShow->OnTimer = [this](ui::Timer&) { tmrAfterShowTimer(); };
  tmrAfterScanStart = new ui::Timer(this, 1000, false);
  tmrAfterScanStart->OnTimer = [this](ui::Timer&) { tmrAfterScanStartTimer(); };
  tmrLazyFinalize = new ui::Timer(this, 666, false);
  tmrLazyFinalize->OnTimer = [this](ui::Timer&) { tmrLazyFinalizeTimer(); };
  tmrPrepareShown = new ui::Timer(this, 50, false);
  tmrPrepareShown->OnTimer = [this](ui::Timer&) { tmrPrepareShownTimer(); };
  // The work is put off to the timer, so it runs after the list has finished its change and not
  // inside the notification.
  AppsList->OnViewChanged = [this] { tmrPrepareShown->SetEnabled(true); };
  tmrUninstallTimeout = new ui::Timer(this, 6666, false);
  tmrUninstallTimeout->OnTimer = [this](ui::Timer&) { tmrUninstallTimeoutTimer(); };
  CreateMenus();
  CreateTopBar();
  AttachTopBarMenus();
}

void TMainForm::CreateTitleBar() {
  pnlWindowTitle = NewChild<ui::CustomPanel>(this);
  pnlWindowTitle->SetAlign(ui::alTop);
  pnlWindowTitle->SetHeight(32);
  pnlWindowTitle->OnMouseDown = TitleBarMouseDown();
  pnlWindowTitle->OnDblClick = [this](ui::Control&) { btnWinMaxClick(); };
  btnWinClose = NewChild<TKRVWinControlButton>(pnlWindowTitle);
  btnWinClose->SetButtonType(btClose);
  btnWinMax = NewChild<TKRVWinControlButton>(pnlWindowTitle);
  btnWinMax->SetButtonType(btMaximize);
  btnWinMin = NewChild<TKRVWinControlButton>(pnlWindowTitle);
  btnWinMin->SetButtonType(btMinimize);
  // Right-aligned in the order of their places: minimise, maximise, close.
  int32_t left = 1000;
  for (TKRVWinControlButton* button : {btnWinMin, btnWinMax, btnWinClose}) {
    // The lefts 1000, 1001 and 1002 only rank the buttons from left to right; the right alignment
    // then gives them their real places.
    button->SetBounds(left++, 0, 46, 32);
    button->SetAlign(ui::alRight);
  }
  btnWinClose->OnClick = [this](ui::Control&) { btnWinCloseClick(); };
  btnWinMax->OnClick = [this](ui::Control&) { btnWinMaxClick(); };
  btnWinMin->OnClick = [this](ui::Control&) { btnWinMinClick(); };
  btnMainMenu = NewChild<TKRVMenuButton>(pnlWindowTitle);
  btnMainMenu->SetAlign(ui::alLeft);
  btnMainMenu->SetWidth(32);
  imgLogoSmall = NewChild<TPictureImage>(pnlWindowTitle);
  imgLogoSmall->SetCenter(true);
  imgLogoSmall->OnClick = [this](ui::Control&) {
    // Under a debugger the click does nothing. The large logo in the header uses this same
    // handler.
    if (!platform::Current().debugger().IsAttached()) FHost.OpenWebsite();
  };
  imgLogoSmall->OnMouseDown = TitleBarMouseDown();
  lblWindowBar = NewChild<ui::Label>(pnlWindowTitle);
  lblWindowBar->OnMouseDown = TitleBarMouseDown();
}

// The own title bar moves the window with any button, from its logo, its
// caption and the header's summary too; the host keeps their clicks for a
// press that does not move.
ui::MouseEvent TMainForm::TitleBarMouseDown() {
  return [this](ui::Control& sender, ui::MouseButton button, ui::ShiftState shift, int32_t, int32_t) {
    pnlWindowTitleMouseDown(sender, button, shift);
  };
}

void TMainForm::pnlWindowTitleMouseDown(ui::Control& sender, ui::MouseButton button, ui::ShiftState shift) {
  UI_HideTopPanels();
  // A double click's second press maximised or restored the window, which
  // then no longer lies under the pointer as it did.
  if ((shift & ui::ssDouble) == 0) FHost.BeginMove(*this, sender, button);
}

void TMainForm::CreateMainArea() {
  pnlMain = NewChild<ui::CustomPanel>(pnlMainParent);
  pnlHeader = NewChild<ui::CustomPanel>(pnlMain);
  pnlHeader->SetAlign(ui::alTop);
  pnlLogo = NewChild<ui::CustomPanel>(pnlHeader);
  pnlLogo->SetAlign(ui::alLeft);
  imgLogo = NewChild<TPictureImage>(pnlLogo);
  imgLogo->OnClick = imgLogoSmall->OnClick;
  hlistTopFilters = NewChild<TGUIPanelHList>(pnlHeader);
  hlistTopFilters->SetAlign(ui::alBottom);
  hlistTopFilters->SetHeight(55);
  hlistTopFilters->SetSortByTags(true);
  pnlTopSearchPos = NewChild<ui::CustomPanel>(hlistTopFilters);
  pnlTopSearchNeg = NewChild<ui::CustomPanel>(hlistTopFilters);
  pnlTopSearchNeg->SetTag(1);
  lblFilterSearch = NewChild<ui::Label>(pnlTopSearchPos);
  edtFilterInclude = NewChild<ui::Edit>(pnlTopSearchPos);
  lblFilterExclude = NewChild<ui::Label>(pnlTopSearchNeg);
  edtFilterExclude = NewChild<ui::Edit>(pnlTopSearchNeg);
  for (ui::CustomPanel* panel : {pnlTopSearchPos, pnlTopSearchNeg}) panel->SetBounds(0, 0, 260, 30);
  for (ui::Label* label : {lblFilterSearch, lblFilterExclude}) label->SetBounds(0, 6, 60, 18);
  for (ui::Edit* edit : {edtFilterInclude, edtFilterExclude}) edit->SetBounds(64, 3, 190, 24);
  pnlFormDesc = NewChild<ui::CustomPanel>(pnlHeader);
  pnlFormDesc->SetAlign(ui::alClient);
  lblFormDesc = NewChild<ui::Label>(pnlFormDesc);
  lblFormDesc->SetAlign(ui::alClient);
  // The context menu opened on the summary offers to copy it.
  pnlFormDesc->SetTag(SummaryControlTag);
  lblFormDesc->SetTag(SummaryControlTag);
  lblFormDesc->OnClick = [this](ui::Control&) {
    // Hiding the page runs its OnHide, which takes care of the way back to asMain, so the state is
    // not touched here.
    if (FShowDataForm.Visible()) FShowDataForm.Hide();
  };
  lblFormDesc->OnMouseDown = TitleBarMouseDown();

  vlistBottom = NewChild<TGUIPanelVList>(pnlMain);
  vlistBottom->SetSortByTags(true);
  vlistBottom->SetResizeControls(true);
  pnlBottomButtons = NewChild<ui::CustomPanel>(vlistBottom);
  hlistButtons = NewChild<TGUIPanelHList>(pnlBottomButtons);
  hlistButtons->SetAlign(ui::alRight);
  hlistButtons->SetAutoSizeW(true);
  hlistButtons->SetSortByTags(true);
  int32_t tag = 0;
  // The loop goes over the addresses of the fields, so each new button lands in its own member.
  // Tags run from 0 for btnShowData to 4 for btnClose.
  for (TKRVGlyphButton** button : {&btnShowData, &btnFixInfo, &btnInstallnew, &btnUninstall, &btnClose}) {
    *button = NewChild<TKRVGlyphButton>(hlistButtons);
    (*button)->SetTag(tag++);
    (*button)->SetAlignWithMargins(true);
  }
  btnClose->OnClick = [this](ui::Control&) { btnCloseClick(); };
  btnShowData->OnClick = [this](ui::Control&) { btnShowDataClick(false); };
  btnFixInfo->OnClick = [this](ui::Control&) { btnFixInfoClick(); };
  btnInstallnew->OnClick = [this](ui::Control&) { btnInstallnewClick(); };
  btnUninstall->OnClick = [this](ui::Control&) { btnUninstallClick(false); };
  lblStatusBar = NewChild<ui::Label>(vlistBottom);
  lblStatusBar->SetTag(1);

  AppsList = NewChild<TAppList>(pnlMain);
  AppsList->SetAlign(ui::alClient);
  pnlSubForm = NewChild<ui::CustomPanel>(pnlMain);
  // AppsList and this panel both claim the client area, so they are meant to be visible in turn;
  // at the start the list has the room.
  pnlSubForm->SetAlign(ui::alClient);
  pnlSubForm->Hide();
}

// Stacks the wait view by tag: text 0, progress bar 1, picture 2, uninstall details 3, scan
// details 4, skip button 5. A new part needs a tag that fits into this order.
void TMainForm::CreateWaitPanel() {
  vlistWait = NewChild<TGUIPanelVList>(pnlMainParent);
  vlistWait->SetSortByTags(true);
  vlistWait->SetAutoSizeH(true);
  vlistWait->SetMarginVertical(12);
  lblWaiting = NewChild<ui::Label>(vlistWait);
  lblWaiting->SetAlignment(taCenter);
  lblWaiting->SetAutoSize(false);
  lblWaiting->SetWordWrap(true);
  ProgressBar = NewChild<TKRVProgressBar>(vlistWait);
  ProgressBar->SetTag(1);
  alignWaitImg = NewChild<TGUIPanelAligner>(vlistWait);
  alignWaitImg->SetTag(2);
  alignWaitImg->SetAlignment(alpHorizontalCenter);
  vlistUninstall = NewChild<TGUIPanelVList>(vlistWait);
  vlistUninstall->SetTag(3);
  vlistScan = NewChild<TGUIPanelVList>(vlistWait);
  vlistScan->SetTag(4);
  int32_t tag = 0;
  for (TGUIPanelVList* list : {vlistUninstall, vlistScan}) {
    list->SetSortByTags(true);
    list->SetResizeControls(true);
    list->SetAutoSizeH(true);
  }
  lblSoftware = NewChild<ui::Label>(vlistUninstall);
  edtSoftware = NewChild<ui::Edit>(vlistUninstall);
  lblFile = NewChild<ui::Label>(vlistUninstall);
  edtFile = NewChild<ui::Edit>(vlistUninstall);
  for (ui::Control* c : std::initializer_list<ui::Control*>{lblSoftware, edtSoftware, lblFile, edtFile}) c->SetTag(tag++);
  lblScanning = NewChild<ui::Label>(vlistScan);
  edtScanning = NewChild<ui::Edit>(vlistScan);
  edtScanning->SetTag(1);
  for (ui::Edit* edit : {edtSoftware, edtFile, edtScanning}) {
    edit->SetReadOnly(true);
    edit->SetHeight(24);
  }
  alignWaitSkip = NewChild<TGUIPanelAligner>(vlistWait);
  alignWaitSkip->SetTag(5);
  alignWaitSkip->SetAlignment(alpHorizontalCenter);
  btnSkipAnal = NewChild<TKRVGlyphButton>(alignWaitSkip);
  btnSkipAnal->OnClick = [this](ui::Control&) { btnSkipAnalClick(); };
}

// Runs in steps that build on each other: fields get their start values, then come the folders and
// the command line, from the folders the mode, from both the settings store, and the look of the
// window last.
void TMainForm::FormCreate() {
  FAppClosing = false;
  FDebugPreviewShown = false;
  FMainLog = std::make_unique<TStringList>();
  FAppInitShow = std::make_unique<TStringList>();
  FAppInitShow->SetCaseSensitive(false);
  Init_TranslationCaches();
  UI_Init_AppIcons();
  FWaitingImg = nullptr;
  GLOB_Taskbar.reset();
  FLeftoverMode = lomNormal;
  FScanTime_SEC = 0;
  FAppStatsLastDone = 0;
  FAppStatsLastDoneQueue = std::numeric_limits<int32_t>::max();
  FUI_MainDirNotFound = FUI_MainExeNotFound = FUI_MainIconNotFound = FUI_MainPubNotFound = 0;
  FLazyFinalize.Clear();
  FLock_tmrUninstallTimeout = FLock_tmrAfterShow = FLock_tmrAfterResponsive = FLock_tmrAutoSearch =
      FLock_ApplyFilters = FLock_UpdateCounts = FLock_LazyFinalize = false;
  FLock_LazyFinalizeLast = 0;
  FSettingsFormInitDone = false;
  FAppState = asInit;
  FAppInitShow->Clear();

  // Folders, command line, mode.
  platform::Machine& machine = platform::Current();
  Text tempPath;
  // Without a temp folder the portable mode's settings have no file; the steps go on.
  if (machine.knownFolders().Path(platform::KnownFolder::Temp, tempPath) != platform::Status::Ok) tempPath.clear();
  const Text exePath = machine.self().ExecutablePath();
  const TAppDirs dirs = Init_AppDirs(tempPath, exePath, machine.debugger().IsAttached());
  FTempDir = dirs.FTempDir;
  FAppDir = dirs.FAppDir;
  FTFAppDir = dirs.FTFAppDir;
  // No return follows: if Terminate comes back, the mode, the store and the controls are still set
  // up, so later events find them in place.
  if (Init_CommandLine(machine.self().CommandLine(), FTempDir)) FHost.Terminate();
  FAppMode = Init_AppMode(dirs, exePath);
  FSettings = std::make_unique<TSettingsStore>(FAppMode, FTempDir, FAppDir, FTFAppDir);

  // The former mode is kept for FormDestroy, which puts it back.
  FOrigErrorMode = FHost.SetCriticalErrorMode();

  UI_Init();
  UI_Init_ColorScheme();
  UI_Init_WindowPlacement();
  UI_Init_Images();
  UI_UpdateAppState();
}

// The top bar is set up before Settings_Load, which fills it through TopBar_FromSettings.
// OnScanInit may be unset; it is called after the settings are loaded, so a scan started from it
// can rely on them.
void TMainForm::FormShow() {
  tmrAfterShow->SetEnabled(true);
  UI_KeepInsideMonitor();
  UI_FixWindowPlacement();
  UI_Init_TopBar();
  Settings_Load();
  if (OnScanInit) OnScanInit();
  UI_KeepInsideMonitor();
}

// The closing paths that call Hide store the settings through this handler too, without a save of
// their own.
void TMainForm::FormHide() { Settings_Save(); }

// The free function of the same name fills FMainSettings; from there the values are copied to the
// top bar, the list's model and FLeftoverMode. A later change to FMainSettings has to be copied
// again to reach them.
void TMainForm::Settings_Load() {
  ::Settings_Load(*FSettings, FMainSettings);
  TopBar_FromSettings();
  AppsList->Model().ShowPaths = FMainSettings.ShowPaths;
  AppsList->Model().ShowAppTypes = FMainSettings.ShowAppTypes;
  FLeftoverMode = FMainSettings.LeftoverMode;
}

// Gathers the window's present place, the top bar and the data page's flag before writing.
// ShowPaths, ShowAppTypes and LeftoverMode are not fetched back here, so a change to them must be
// made in FMainSettings to be saved.
void TMainForm::Settings_Save() {
  FMainSettings.WindowMaximized = FHost.IsMaximized(*this);
  FMainSettings.WindowLeft = Left();
  FMainSettings.WindowTop = Top();
  FMainSettings.WindowWidth = Width();
  FMainSettings.WindowHeight = Height();
  FMainSettings.ShowDataFormShown = FShowDataFormShown;
  TopBar_ToSettings();
  ::Settings_Save(*FSettings, FMainSettings);
  FLastSettingSave = FSettings->FLastSettingSave;
  FSettingsFile = FSettings->SettingsFile();
}

// A new colour scheme is not applied in place: the user is told, the window turns transparent and
// the program is asked to end. Other changes are applied at once by setting up colours, pictures
// and texts anew.
void TMainForm::UI_Init_AfterSettingsChange(bool bRedoColorScheme) {
  if (bRedoColorScheme) {
    FHost.ShowMessage(Trans_TranslateOne(u"Please restart the program to apply the changes.",
                                         u"Uninstaller.settings-restart"));
    SetAlphaBlendValue(0);
    SetAlphaBlend(true);
    FHost.Terminate();
    return;
  }
  UI_Init_ColorScheme();
  UI_Init_Images();
  UI_Translate();
  // The list is rebuilt under the new settings; the last scan's time stands.
  FLastApplySearchState.clear();
  if (FAppState != asInit) Scan_Finalize(false);
}

// Does not refuse the close: the result is true on every path. FAppClosing is set first because
// hiding and ProcessMessages can run other handlers, and a failure while hiding is swallowed so
// that Terminate is still reached.
bool TMainForm::FormCloseQuery() {
  FAppClosing = true;
  try {
    SetAlphaBlendValue(0);
    SetAlphaBlend(true);
    Hide();
    FHost.ProcessMessages();
  } catch (...) {
  }
  // A scan under way skips the rest of its analysis, so its call returns soon.
  GLOB_ScanMode = TScanMode::smInstant;
  FHost.Terminate();
  return true;
}

void TMainForm::FormClose() {
  FAppClosing = true;
  try {
    SetAlphaBlendValue(255);
    SetAlphaBlend(true);
    FHost.Terminate();
  } catch (...) {
  }
}

// Also called from the destructor, where an exception that got out would end the program, hence
// the catch.
void TMainForm::FormDestroy() {
  FAppClosing = true;
  try {
    FHost.RestoreErrorMode(FOrigErrorMode);
  } catch (...) {
  }
}

// Hides the window and asks the host to end the program; the settings are saved by FormHide when
// the window is hidden. The scan mode is set before that, so a running scan can already cut its
// work short.
void TMainForm::btnWinCloseClick() {
  FAppClosing = true;
  try {
    SetAlphaBlendValue(0);
    SetAlphaBlend(true);
    GLOB_ScanMode = TScanMode::smInstant;
    Hide();
    FHost.Terminate();
  } catch (...) {
  }
}

void TMainForm::btnCloseClick() {
  Settings_Save();
  btnWinCloseClick();
}

void TMainForm::btnWinMinClick() { FHost.Minimize(*this); }

// FRestoreSymbol, not the window itself, decides the direction. From false a click maximises and
// shows the restore sign; the next one reverses both. Code that maximises in another way must set
// the field too, or the next click repeats the state the window already has.
void TMainForm::btnWinMaxClick() {
  if (!FRestoreSymbol) {
    FRestoreSymbol = true;
    btnWinMax->SetButtonType(btRestore);
    FHost.Maximize(*this);
  } else {
    FRestoreSymbol = false;
    btnWinMax->SetButtonType(btMaximize);
    FHost.Restore(*this);
  }
  FHost.ProcessMessages();
  UI_KeepInsideMonitor();
}
