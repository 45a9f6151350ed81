// The main window's menus and their commands: the context menu (also behind
// the menu button and its shortcuts), the top bar's two panel menus with
// "Only show", the export of the list, and the state commands.
#include <algorithm>

#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/text/TextConverters.h"
#include "platform/Machine.h"
#include "ui/mainwindow/ListExport.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/MainMenus.h"
#include "ui/translation/TransTranslate.h"
#include "ui/window/dialogs/MessageDialog.h"
#include "ui/window/dialogs/SaveDialog.h"
#include "ui/window/shell/Clipboard.h"

namespace {

// Definition i creates the item whose address lands in slot i, so `items` must follow the order of
// `defs` exactly. A brace list with too many entries does not compile, but a shorter one does and
// leaves null pointers at the end that the loop would write through, so all N slots must be named.
template <size_t N>
void FillMenu(ui::PopupMenu& menu, const std::array<TMenuItemDef, N>& defs, const std::array<ui::MenuItem**, N>& items) {
  for (size_t i = 0; i < N; ++i) {
    auto* item = new ui::MenuItem(menu, defs[i].Caption);
    item->SetTag(defs[i].Tag);
    item->SetShortCut(defs[i].ShortCut);
    *items[i] = item;
  }
}

// Tag 1 checks, 2 unchecks and 3 inverts; any other tag leaves the boxes as they are. Filtering is
// left to the caller, which wraps the call in ChangeTopBarBoxes.
void SetBoxes(const std::vector<TKRVCheckBox*>& boxes, int32_t tag) {
  for (TKRVCheckBox* box : boxes) {
    if (tag == 1) box->SetChecked(true);
    if (tag == 2) box->SetChecked(false);
    if (tag == 3) box->SetChecked(!box->Checked());
  }
}

}  // namespace

void TMainForm::CreateMenus() {
  PopupMenuMain = new ui::PopupMenu(this);
  // The pointers stand in the order of MainMenuItems(). PopupMenuPopup shows and hides items by
  // the same index, so a new item needs its place in the definitions, in this list and in
  // MainMenuVisibility alike.
  FillMenu<MainMenuItemCount>(*PopupMenuMain, MainMenuItems(),
                              {&mnuShowalldata, &mnuUninstall, &N3, &mnuFix, &mnuMonitor, &mnuCopySummary, &N0,
                               &mnuSelectAll, &mnuSelectNone, &mnuSelectInverse, &N2, &mnuSaveToFile,
                               &mnuCopyToClipboard, &N1, &mnuShowSoftware, &mnuRegenerate, &mnuSettings, &mnuExit});
  mnuShowalldata->OnClick = [this](ui::MenuItem&) { btnShowDataClick(true); };
  mnuUninstall->OnClick = [this](ui::MenuItem&) { btnUninstallClick(true); };
  mnuFix->OnClick = [this](ui::MenuItem&) { btnFixInfoClick(); };
  mnuMonitor->OnClick = [this](ui::MenuItem&) { btnInstallnewClick(); };
  mnuCopySummary->OnClick = [this](ui::MenuItem&) { mnuCopySummaryClick(); };
  mnuSelectAll->OnClick = [this](ui::MenuItem&) { mnuSelectAllClick(); };
  mnuSelectNone->OnClick = [this](ui::MenuItem&) { mnuSelectNoneClick(); };
  mnuSelectInverse->OnClick = [this](ui::MenuItem&) { mnuSelectInverseClick(); };
  // One handler serves both items; the tag that FillMenu copied from the definitions tells file
  // (1) from clipboard (2).
  for (ui::MenuItem* item : {mnuSaveToFile, mnuCopyToClipboard})
    item->OnClick = [this](ui::MenuItem& sender) { mnuSaveToFileClick(sender.Tag()); };
  mnuShowSoftware->OnClick = [this](ui::MenuItem&) { mnuShowSoftwareClick(); };
  mnuRegenerate->OnClick = [this](ui::MenuItem&) { mnuRegenerateClick(); };
  mnuSettings->OnClick = [this](ui::MenuItem&) { mnuSettingsClick(); };
  mnuExit->OnClick = [this](ui::MenuItem&) { mnuExitClick(); };
  PopupMenuMain->OnPopup = [this](ui::PopupMenu&) { PopupMenuPopup(); };
  // The summary holds the menu itself, so that the menu knows it was opened there.
  for (ui::Control* c : std::initializer_list<ui::Control*>{this, pnlFormDesc, lblFormDesc})
    c->SetPopupMenu(PopupMenuMain);

  PopupMenuAppTypes = new ui::PopupMenu(this);
  FillMenu<AppTypesMenuItemCount>(
      *PopupMenuAppTypes, AppTypesMenuItems(),
      {&mnuSelectAllAppTypes, &mnuSelectNoneAppTypes, &mnuSelectInverseAppTypes, &mnuOnlyShowFilters});
  for (ui::MenuItem* item : {mnuSelectAllAppTypes, mnuSelectNoneAppTypes, mnuSelectInverseAppTypes})
    item->OnClick = [this](ui::MenuItem& sender) { mnuSelectAllAppTypesClick(sender.Tag()); };
  mnuOnlyShowFilters->OnClick = [this](ui::MenuItem&) { mnuOnlyShowFiltersClick(); };
  PopupMenuAppTypes->OnPopup = [this](ui::PopupMenu&) { PopupMenuAppTypesPopup(); };

  PopupMenuFilters = new ui::PopupMenu(this);
  FillMenu<FiltersMenuItemCount>(*PopupMenuFilters, FiltersMenuItems(),
                                 {&mnuSelectAllFilters, &mnuSelectNoneFilters, &mnuSelectInverseFilters});
  for (ui::MenuItem* item : {mnuSelectAllFilters, mnuSelectNoneFilters, mnuSelectInverseFilters})
    item->OnClick = [this](ui::MenuItem& sender) { mnuSelectAllFiltersClick(sender.Tag()); };

  // The point handed over is ignored because btnMainMenuClick works out the menu's place itself.
  btnMainMenu->OpenMenu = [this](ui::Point) { btnMainMenuClick(); };
}

// Needs the menus from CreateMenus and the filled box vectors of the top bar, so it has to run
// after both. Each box gets the menu directly, not just its panel, because PopupMenuAppTypesPopup
// looks for the box in PopupComponent to offer "Only show".
void TMainForm::AttachTopBarMenus() {
  for (ui::Control* c : std::initializer_list<ui::Control*>{pnlAppTypes, vlistAppTypes1, vlistAppTypes2})
    c->SetPopupMenu(PopupMenuAppTypes);
  for (TKRVCheckBox* box : FTopBarAppTypes) box->SetPopupMenu(PopupMenuAppTypes);
  vlistFilters->SetPopupMenu(PopupMenuFilters);
  for (TKRVCheckBox* box : FTopBarFilters) box->SetPopupMenu(PopupMenuFilters);
}

// Runs whenever the menu opens, so the visible items follow the state and the row counts of that
// moment. The facts are only gathered here; MainMenuVisibility makes the choice.
void TMainForm::PopupMenuPopup() {
  TMainMenuFacts facts;
  facts.State = FAppState;
  const ui::Control* on = PopupMenuMain->PopupComponent();
  facts.OpenedOnSummary = on != nullptr && on->Tag() == SummaryControlTag;
  facts.ListVisible = AppsList->Visible();
  facts.SelectedRows = AppsList->Model().CountSelected();
  facts.ShownRows = AppsList->Model().CountVisible();
  const std::array<bool, MainMenuItemCount> shown = MainMenuVisibility(facts);
  for (int32_t i = 0; i < MainMenuItemCount; ++i) PopupMenuMain->Items(i)->SetVisible(shown[static_cast<size_t>(i)]);
}

void TMainForm::btnMainMenuClick() {
  // Set before the menu opens, since PopupMenuPopup reads this component to tell whether the
  // summary was the origin.
  PopupMenuMain->SetPopupComponent(btnMainMenu);
  // The window's position plus the button's own gives screen terms: with the window at 100, 50 and
  // a button at left 0 with height 30, the menu opens at 103, 80.
  PopupMenuMain->Popup(Left() + btnMainMenu->Left() + 3, Top() + btnMainMenu->Height());
}

void TMainForm::CopyDataReviewText() {
  if (!FShowDataForm.Visible()) return;
  ui::Memo& memo = *FShowDataForm.memData;
  const Text& text = memo.GetText();
  // Start and length are clamped to the text so that substr stays in range: with 100 characters, a
  // start of 90 and a length of 20, 10 characters are copied. A length of 0 means no selection and
  // copies the whole text.
  const int32_t start = std::clamp(memo.SelStart(), 0, static_cast<int32_t>(text.size()));
  const int32_t length = std::clamp(memo.SelLength(), 0, static_cast<int32_t>(text.size()) - start);
  ui::CurrentClipboard().SetAsText(length > 0 ? TextView(text).substr(static_cast<size_t>(start), static_cast<size_t>(length))
                                              : TextView(text));
}

void TMainForm::mnuSaveToFileClick(int32_t tag) {
  if (FAppState != asMain) {
    // In the data review, saving is the dialog's own; copying takes its text.
    if (tag == 1 && FShowDataForm.Visible() && FShowDataForm.btnSave->Visible()) {
      FShowDataForm.btnSaveClick();
      return;
    }
    CopyDataReviewText();
    return;
  }
  UI_UpdateCounts(0);
  TAppListModel& model = AppsList->Model();
  // Selected rows take precedence; without a selection the export asks for ssAny instead.
  const bool selection = model.CountSelected() > 0;
  const std::vector<TAppListItem> rows = model.GetItems(selection ? ssSelectedOnly : ssAny, false);
  // Both targets share this text: the clipboard takes it as it is, the file as UTF-8 behind a byte
  // order mark.
  const Text text = ExportText(rows);
  if (tag == 2) {
    if (!ui::CurrentClipboard().SetAsText(text)) {
      ui::MessageDlg(Trans_TranslateOne(u"The clipboard could not be opened.", u"Uninstaller.clipboard-failed"),
                     ui::mtError, ui::mbOK);
      return;
    }
    // The message appears only after the first successful copy; saving keeps its own flag, so each
    // way reports once.
    if (!FFeatureUsed_Copy) FHost.ShowMessage(ExportDoneMessage(false, selection));
    FFeatureUsed_Copy = true;
    return;
  }
  platform::Machine& machine = platform::Current();
  if (FLastSaveDir.empty()) FLastSaveDir = ExpandEnvVars(u"%UserProfile%\\Desktop\\");
  ui::SaveDialog dialog(nullptr);
  dialog.SetInitialDir(FLastSaveDir);
  dialog.SetFilter(u"csv|*.csv");
  // A cancelled dialog ends here, before FLastSaveDir changes.
  if (!dialog.Execute() || dialog.FileName().empty()) return;
  // The extension is settled before the existence check, so the question and the write concern the
  // same name.
  const Text fileName = WithCsvExtension(dialog.FileName());
  const size_t slash = fileName.find_last_of(u"\\/");
  // The separator stays with the folder: "D:\Lists\apps.csv" has its last slash at 8, giving
  // "D:\Lists\" here and "apps.csv" in the question below. A name without a slash empties the
  // folder, and the next save starts from the desktop again.
  FLastSaveDir = slash == Text::npos ? Text() : fileName.substr(0, slash + 1);
  platform::FileEntry existing;
  if (machine.files().QueryAttributes(fileName, existing) == platform::Status::Ok) {
    const Text question = Trans_TranslateOne(u"File {1} already exists. Are you sure you want to overwrite it?",
                                             u"Uninstaller.overwrite-confirm",
                                             slash == Text::npos ? fileName : fileName.substr(slash + 1));
    // No, Cancel and a closed dialog all count as refusal; nothing has been written by then.
    if (ui::MessageDlg(question, ui::mtConfirmation, ui::mbYesNoCancel, ui::mbCancel) != ui::mrYes) return;
  }
  // Written beside and put in place whole: a failed write leaves the old file.
  if (machine.files().WriteFileBytes(fileName, "\xEF\xBB\xBF" + TextToUtf8(text)) != platform::Status::Ok) {
    ui::MessageDlg(Trans_TranslateOne(u"The file \"{1}\" could not be written.", u"Uninstaller.save-failed-x", fileName),
                   ui::mtError, ui::mbOK);
    return;
  }
  if (!FFeatureUsed_Save) FHost.ShowMessage(ExportDoneMessage(true, selection));
  FFeatureUsed_Save = true;
}

void TMainForm::mnuCopySummaryClick() { ui::CurrentClipboard().SetAsText(lblFormDesc->Caption()); }

void TMainForm::mnuSelectAllClick() {
  if (FAppState == asMain) {
    // These action codes differ from the box tags of SetBoxes: selecting all rows passes 2 and
    // selecting none passes 1, whereas tag 1 checks boxes and tag 2 unchecks them.
    UI_UpdateCounts(2);
    return;
  }
  if (FAppState != asInfo && FAppState != asPreUninstall) return;
  ui::Edit& search = *FShowDataForm.edtFilterInclude;
  // In the data review the command goes to the search box only while that has the focus and holds
  // text; otherwise it selects the review's text.
  if (search.Focused() && !search.GetText().empty()) {
    search.SelectAll();
  } else {
    FShowDataForm.memData->SelectAll();
  }
}

void TMainForm::mnuSelectNoneClick() {
  if (FAppState == asMain) UI_UpdateCounts(1);
}

void TMainForm::mnuSelectInverseClick() {
  if (FAppState == asMain) UI_UpdateCounts(3);
}

// The model's update brackets the whole change, with one ApplyFilters at the end however many
// boxes `change` touches. The catch block closes the update before passing the exception on, since
// BeginUpdate must not stay without its EndUpdate.
void TMainForm::ChangeTopBarBoxes(const std::function<void()>& change) {
  TAppListModel& model = AppsList->Model();
  model.BeginUpdate();
  try {
    UI_HideTopPanels();
    change();
    ApplyFilters();
  } catch (...) {
    model.EndUpdate(true);
    throw;
  }
  model.EndUpdate(true);
  AppsList->Invalidate();
}

void TMainForm::mnuSelectAllAppTypesClick(int32_t tag) {
  ChangeTopBarBoxes([&] { SetBoxes(FTopBarAppTypes, tag); });
}

void TMainForm::mnuSelectAllFiltersClick(int32_t tag) {
  ChangeTopBarBoxes([&] { SetBoxes(FTopBarFilters, tag); });
}

void TMainForm::PopupMenuAppTypesPopup() {
  auto* box = dynamic_cast<TKRVCheckBox*>(PopupMenuAppTypes->PopupComponent());
  // The menu also opens on the panel and its two lists, where the cast gives null. Only a box from
  // FTopBarAppTypes counts, and without one "Only show" is hidden.
  if (box == nullptr || std::find(FTopBarAppTypes.begin(), FTopBarAppTypes.end(), box) == FTopBarAppTypes.end())
    box = nullptr;
  // Kept for mnuOnlyShowFiltersClick and replaced at each opening, null included, so that a click
  // cannot act on the box of an earlier opening.
  FMnuOnlyShowChk = box;
  mnuOnlyShowFilters->SetVisible(box != nullptr);
  if (box != nullptr)
    mnuOnlyShowFilters->SetCaption(
        Trans_TranslateOne(u"Only show: {1}", u"uninstaller.menu-show-only-x", OnlyShowTypeName(box->Caption())));
}

void TMainForm::mnuOnlyShowFiltersClick() {
  TKRVCheckBox* only = FMnuOnlyShowChk;
  if (only == nullptr) return;
  // Unchecking all and checking the one happen in the same update, so the filter never runs on the
  // state with no type checked.
  ChangeTopBarBoxes([&] {
    SetBoxes(FTopBarAppTypes, 2);
    only->SetChecked(true);
  });
}

void TMainForm::mnuSettingsClick() {
  // A click while the page loads off screen would show it only to have the load hide it.
  if (FAppState != asMain || FPreloadingSettings) return;
  FAppState = asSettings;
  UI_UpdateAppState();
}

void TMainForm::mnuShowSoftwareClick() {
  // Only these four pages lead back to the list this way; in other states, such as a running
  // removal, the command does nothing.
  if (FAppState != asInstall && FAppState != asFix && FAppState != asSettings && FAppState != asInfo) return;
  FAppState = asMain;
  UI_UpdateAppState();
}

void TMainForm::btnInstallnewClick() {
  if (FAppState != asMain) return;
  // The page is initialised while the state is still asMain, before UI_UpdateAppState acts on
  // asInstall.
  FNewAppForm.Init_Main();
  FAppState = asInstall;
  UI_UpdateAppState();
}

void TMainForm::mnuRegenerateClick() {
  if (FAppState != asMain) return;
  // The start time is renewed first, so it covers the preparation as well as the scan. Scan_Start
  // then follows directly, without waiting for the timer.
  FAppStartTime = platform::Current().clock().TickCount64();
  Scan_Init();
  Scan_Start();
}

// Shares the title bar button's handler, so both ways out take the same closing path.
void TMainForm::mnuExitClick() { btnWinCloseClick(); }
