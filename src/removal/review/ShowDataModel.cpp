// The dialog's life: creation, the two modes, the preparation before showing,
// the summary and visibility, saving the list and opening the folder.
#include "removal/review/ShowDataModel.h"

#include <array>

#include "engine/model/record/AppID.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"
#include "removal/closing/ProcessClosing.h"
#include "removal/review/CandidateRoots.h"

namespace {

// Carries the dialog from creation through each preparation to its buttons. The constructor makes
// the lists and caches; InitAsInfo or InitAsUninstall then picks the mode and resets the state,
// programs are added, and PrepareShow loads the settings and takes the memo's fingerprint. What
// the window should show is collected in FFace, which UpdateSummary recomputes from the mode, the
// search state, the check boxes and the sums. The mode must be set before the controls are derived
// from it, and the program blocks must be in the memo before PrepareShow.
constexpr TextView kPumpTag = u"SoftwareUninstallerExeRunner:3069";

void MakeSorted(TStringList& list) {
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::dupIgnore);
}

std::unique_ptr<TStringList> NewSortedList() {
  auto list = std::make_unique<TStringList>();
  MakeSorted(*list);
  return list;
}

bool DebuggerAttached() { return platform::Current().debugger().IsAttached(); }

}  // namespace

// The caches are created here because ResetDialog dereferences them without a null test.
TShowDataModel::TShowDataModel(TShowDataHost& host) : FHost(host) { FormCreate(); }

Text TShowDataModel::Tr(TextView english, TextView key) { return FHost.Translate(english, key); }

void TShowDataModel::FormCreate() {
  // FAppList, FAppNamesRaw and FAppNamesRawVer are not made sorted here; the summary and the jump
  // list show the last two in the order those lists hold.
  for (TStringList* list : {&FAllAppPaths, &FAppListAD, &FAppNames, &FMemDataList}) MakeSorted(*list);
  FFilenameToFull = std::make_unique<TFastStringStringDictionary>(u"FFilenameToFull", 500);
  FFilenameNoDir = std::make_unique<TFastStringCache>(u"FFilenameNoDir", 500);
  FExpandDataAD = std::make_unique<TFastStringCache>(u"FExpandDataAD", 1000);
  FBatFileReverseCache = std::make_unique<TFastStringStringDictionary>(u"FBatFileReverseCache", 2000);
  // Receives the model while FSysProcessNames and FAddPotDataApps are not yet created, so it must
  // not rely on them.
  TProcessCloser::InitProtectedNames(*this);
  FSysProcessNames = std::make_unique<TFastStringCache>(u"FSysProcessNames", 500);
  FAddPotDataApps = std::make_unique<TFastStringCache>(u"FAddPotDataApps", 500);
}

// Drops what belongs to the previous preparation. FFilenameToFull and FFilenameNoDir are left as
// they are.
void TShowDataModel::ResetDialog() {
  ProcessMessagesThrottled(kPumpTag);
  FBatFileReverseCache->Clear();
  FOpenAppDir.clear();
  FOpenAppKey.clear();
  FOpenAppDirEx.clear();
  // Command-line redirection that discards both normal and error output.
  FBatErrorHandler = u" >nul 2>nul";
  FSysProcessNames->Clear();
  FExpandDataAD->Clear();
  FAddPotDataApps->Clear();

  FSearchMode = false;
  FPreSearchData.clear();
  FSearchLock = false;
  // The compiled search and its terms go together: ApplySearch builds a new one only when the
  // terms differ or no search exists.
  FSS_Pos.reset();
  FSS_Pos_Terms.clear();

  // All three are cleared together, since Offer sets the path only while it is empty and
  // UpdateSummary writes the text only while the tip is hidden. A leftover would show the previous
  // program's path.
  FShowPathTipDir.clear();
  FFace.PathTipShown = false;
  FFace.PathTipText.clear();

  FAppSum_Size = 0;
  FAppSum_Files = FAppSum_Dirs = FAppSum_Keys = FAppSum_Entries = FAppSum_Shortcuts = 0;
  FStats_IntErrors = FStats_BatsRun = FStats_FS_Del = FStats_REG_Del = 0;
  FStats_FS_Fail = NewSortedList();
  FStats_REG_Fail = NewSortedList();

  FMemDataInitState.clear();
  FCurPathIdx = FMaxPathIdx = 0;

  for (TStringList* list : {&FMemDataList, &FAppList, &FAppListAD, &FAppNames, &FAppNamesRaw, &FAppNamesRawVer})
    list->Clear();
  // UpdateSummary fills the jump list only when it is empty, so old entries would otherwise
  // survive into the next preparation.
  FFace.JumpItems.clear();
  FFace.JumpIndex = -1;
  UpdateSummary();

  FFace.JumpText = Tr(u"Jump to software:", u"uninstall.jump-to-software");
  FFace.AutoRebootText =
      Tr(u"Automatically reboot the computer to finalize the uninstallation", u"uninstaller.auto-reboot");
  FFace.AutoKillText =
      Tr(u"Automatically close all running programs to perform the uninstallation", u"uninstaller.auto-kill");
  FFace.UninstallText = Tr(u"Start Uninstallation", u"uninstall.btn-start");
  FFace.SaveText = Tr(u"Save to file ...", u"uninstall.btn-save");
  FFace.OpenDirText = Tr(u"Open folder ...", u"uninstall.btn-open-folder");
  FFace.OpenKeyText = Tr(u"Open registry key ...", u"uninstall.btn-open-key");
  FFace.TipText = Tr(
      u"Tip: Please review the above data carefully to ensure no data unrelating to the selected software is listed. "
      u"You can also edit the data freely.",
      u"uninstall.tip-can-edit");
  FFace.WarningText = Tr(
      u"Warning: The uninstallation performance will not be optimal without closing all running programs and "
      u"automatically restarting the computer.",
      u"uninstall.warning-kill-reboot");

  FHost.Memo_Clear();
  FUninstallLog.Clear();
  LOG(u"Init");
  LOG(u"Version: 2.1");
}

// Sets the starting visibility for the mode. In the uninstall mode the warning is left to
// UpdateSummary, which knows the boxes' checks.
void TShowDataModel::ShowModeControls() {
  const bool info = FUI_ShowDataMode;
  FFace.AutoRebootShown = FFace.AutoKillShown = FFace.TipShown = !info;
  if (info) FFace.WarningShown = false;
  ApplyMemoReadOnly();
  FFace.SaveShown = info;
  FFace.UninstallShown = !info;
}

// Keeps the face and the memo control in step; call it after every change of FUI_ShowDataMode or
// FSearchMode.
void TShowDataModel::ApplyMemoReadOnly() {
  FFace.MemoReadOnly = FUI_ShowDataMode || FSearchMode;
  FHost.Memo_SetReadOnly(FFace.MemoReadOnly);
}

void TShowDataModel::InitAsInfo() {
  FUI_ShowDataMode = true;
  ResetDialog();
  // Has to follow ResetDialog, which ends a search: the memo's read-only state is derived from
  // FSearchMode as well as from the mode.
  ShowModeControls();
  UpdateSummary();
}

void TShowDataModel::InitAsUninstall() {
  FUI_ShowDataMode = false;
  ResetDialog();
  ShowModeControls();
  // The cast keeps the low 32 bits of the tick count, so values can repeat after about 49.7 days
  // of running time.
  FSessionID = HexAtLeast4(static_cast<uint32_t>(platform::Current().clock().TickCount64()));
  UpdateSummary();
}

void TShowDataModel::PrepareShow() {
  ProcessMessagesThrottled(kPumpTag);
  // Only the value 1 checks a box, and a missing setting counts as 1.
  FFace.AutoRebootChecked = FHost.Setting_Load(u"AutoReboot", 1) == 1;
  // At 1 the removal closes running programs, whatever the name says.
  FFace.AutoKillChecked = FHost.Setting_Load(u"NoAutoKill", 1) == 1;
  // With a debugger attached both boxes start unchecked whatever the settings say, which makes
  // UpdateSummary show the warning in the uninstall mode.
  if (DebuggerAttached()) FFace.AutoRebootChecked = FFace.AutoKillChecked = false;
  FFace.FilterSearchText = FHost.Translate(u"Search: ", u"Uninstaller.filter-search");
  FFace.SearchHint = FHost.Translate(u"(none)", u"Uninstaller.none");
  FSearchMode = false;
  FPreSearchData.clear();
  FSearchLock = false;
  ApplyMemoReadOnly();
  // Without this, InitMemDataStateHash would find the old list filled, return at once and leave
  // the new memo without its own fingerprint.
  FMemDataList.Clear();
  InitMemDataStateHash();
  UpdateSummary();
}

int32_t TShowDataModel::GetAppCount() {
  ProcessMessagesThrottled(kPumpTag);
  return FAppList.Count();
}

void TShowDataModel::UpdateSummary() {
  // With no program listed, the face and the header keep what they had.
  if (FAppList.Empty()) return;

  // A search hides the path tip; the first summary after it finds the tip hidden with its path
  // still set, and shows it again.
  if (FSearchMode) {
    FFace.PathTipShown = false;
  } else if (!FShowPathTipDir.empty() && !FFace.PathTipShown) {
    const Text arg[] = {FShowPathTipDir};
    FFace.PathTipText = FHost.Translate(
        u"Tip: The list contains paths that do not actually exist right now, such as \"{1}\". These paths are listed "
        u"here, because they will be removed during uninstallation in case they get created. Yes, sometimes "
        u"uninstallers of apps create new data.",
        u"Uninstaller.tip-non-existing", arg);
    FFace.PathTipShown = true;
  }

  StringList_RemoveDuplicates(FAppNamesRawVer);
  FFace.JumpShown = !FSearchMode && FAppNamesRawVer.Count() > 1;
  // Filled once per preparation, so later summaries do not throw away the entry the user selected.
  if (FFace.JumpShown && FFace.JumpItems.empty()) {
    FFace.JumpItems = FAppNamesRawVer.Strings();
    FFace.JumpIndex = 0;
  }

  Text names;
  for (const Text& name : FAppNamesRaw) names += (names.empty() ? u"" : u", ") + name;
  // The order must match {1} to {6} in both texts. The size is summed in bytes and handed over in
  // whole KB, the remainder dropped: 1536 becomes 1.
  const std::array<Text, 6> args = {names,
                                    FHost.FormatFilesize(static_cast<int64_t>(FAppSum_Size / 1024)),
                                    IntToStr(FAppSum_Files),
                                    IntToStr(FAppSum_Dirs),
                                    IntToStr(FAppSum_Keys),
                                    IntToStr(FAppSum_Entries)};
  if (FAppNamesRaw.Count() == 1) {
    FHost.SetFormDesc(FHost.Translate(
        u"{1} is currently occupying a total {2} of space.<br><br>A total of {3} files, {4} folders, {5} registry keys "
        u"and {6} registry entries are detected to be relating to this software.",
        u"Uninstaller.sel-desc-one-x", args));
  } else {
    FHost.SetFormDesc(FHost.Translate(
        u"{1} are currently occupying a total {2} of space.<br><br>A total of {3} files, {4} folders, {5} registry "
        u"keys and {6} registry entries are detected to be relating to these installed software.",
        u"Uninstaller.sel-desc-many-x", args));
  }

  // A folder shared by all path lines of a search result takes precedence over the program's own;
  // btnOpenDirClick chooses the same way.
  FFace.OpenDirHint = FOpenAppDirEx.empty() ? FOpenAppDir : FOpenAppDirEx;

  if (FUI_ShowDataMode) {
    FFace.AutoRebootShown = FFace.AutoKillShown = FFace.WarningShown = FFace.TipShown = false;
  } else {
    // A box that is shown but unchecked brings up the warning, and the warning takes the place of
    // the tip, so the two are not shown together.
    FFace.WarningShown = (FFace.AutoRebootShown && !FFace.AutoRebootChecked) ||
                         (FFace.AutoKillShown && !FFace.AutoKillChecked);
    FFace.TipShown = !FSearchMode && !FFace.WarningShown;
  }
}

void TShowDataModel::UpdateLayout(const TShowDataWidths& widths) {
  const bool known = !FOpenAppDirEx.empty() || !FOpenAppDir.empty();
  // ButtonList already includes the button while it is shown, so its width is added only while it
  // is hidden. With a button of 100, a list of 300 and room for 420, 100+300+15 is 415 and the
  // button appears; the list is then 400, and 0+400+15 gives 415 again. Adding the width both
  // times would make it flicker.
  const int32_t own = FFace.OpenDirShown ? 0 : widths.OpenDirButton;
  FFace.OpenDirShown = known && own + widths.ButtonList + 15 < widths.BottomList;
}

void TShowDataModel::FormShow() { UpdateSummary(); }

// The checks are stored first because UpdateSummary derives the warning from them.
void TShowDataModel::chkAutoKillChanged(bool autoRebootChecked, bool autoKillChecked) {
  FFace.AutoRebootChecked = autoRebootChecked;
  FFace.AutoKillChecked = autoKillChecked;
  UpdateSummary();
}

void TShowDataModel::btnSaveClick() {
  std::optional<Text> chosen = FHost.AskSaveFileName();
  if (!chosen || chosen->empty()) return;
  Text fileName = *chosen;
  // "list" becomes "list.txt" and "list.log" becomes "list.log.txt". This comes before the
  // existence check, so the question is about the name that will really be written.
  if (!FastEndsText(u".txt", fileName)) fileName += u".txt";

  platform::FileSystem& files = platform::Current().files();
  platform::FileEntry existing;
  if (files.QueryAttributes(fileName, existing) == platform::Status::Ok) {
    const size_t slash = fileName.find_last_of(u"\\/");
    // Shows just the part after the last slash: "c:\docs\list.txt" is named as "list.txt".
    const Text arg[] = {slash == Text::npos ? fileName : fileName.substr(slash + 1)};
    if (!FHost.Confirm(FHost.Translate(u"File \"{1}\" already exists. Are you sure you wish to overwrite it?",
                                       u"Uninstaller.confirm-overwrite-x", arg)))
      return;
  }
  // The leading bytes are the UTF-8 byte order mark. The memo is saved as it stands, with the
  // user's edits, and during a search only the matching lines are written.
  const std::string bytes = "\xEF\xBB\xBF" + TextToUtf8(FHost.Memo_Text());
  if (files.WriteFileBytes(fileName, bytes) != platform::Status::Ok) {
    const Text arg[] = {fileName};
    FHost.ShowError(FHost.Translate(u"The file \"{1}\" could not be written.", u"Uninstaller.save-failed-x", arg));
    return;
  }
  FHost.ShowMessage(FHost.Translate(u"Data saved to file!", u"Uninstaller.data-saved-to-file"));
}

void TShowDataModel::btnOpenDirClick() { OpenInExplorer(FOpenAppDirEx.empty() ? FOpenAppDir : FOpenAppDirEx); }

void TShowDataModel::OpenInExplorer(TextView dir) {
  // A quote would end the parameter early and let the rest become more of them.
  if (dir.empty() || dir.find(u'"') != TextView::npos) return;
  // Explorer is started by its full path under the Windows folder rather than by a bare name; when
  // that folder is unknown, nothing is started.
  const Text windows = WindowsRoot();
  if (windows.empty()) return;
  platform::ShellStartRequest request;
  request.verb = u"open";
  request.file = windows + u"explorer.exe";
  // The quotes keep a folder with spaces in its name together as one parameter.
  request.parameters = u"\"" + Text(dir) + u"\"";
  request.show = platform::ShowCommand::Normal;
  platform::Status status = platform::Status::Ok;
  // The shell's answer is not the user's concern: the folder opens or not.
  std::unique_ptr<platform::ProcessHandle> started = platform::Current().processes().ShellStart(request, status);
  (void)started;
  (void)status;
}

// Only texts beginning with "error:" have an effect here: they raise FStats_IntErrors, which
// ResetDialog sets back to zero.
void TShowDataModel::LOG(TextView text) {
  if (FastStartsText(u"error:", text)) ++FStats_IntErrors;
}

bool TShowDataModel::AddPotDataFor(TextView appID) const { return FAddPotDataApps->Exists(appID); }
