#pragma once
// The data review dialog's state and logic, and the state of the removal
// engine that the dialog carries: the programs under review, their data list
// in the memo, the running sums and the candidates already tried. The form
// (ui/pages/datareview/ShowDataForm.h) owns the one model and shows it; the model reaches
// the window only through TShowDataHost, so all of it is tested natively.
// User-interface thread only.
#include <cstdint>
#include <memory>
#include <span>

#include "foundation/containers/FastStringCache.h"
#include "foundation/containers/FastStringStringDictionary.h"
#include "foundation/containers/FastStringTree.h"
#include "foundation/containers/StringList.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearch.h"
#include "foundation/text/Text.h"
#include "removal/review/ShowDataFace.h"
#include "removal/review/ShowDataHost.h"
#include "settings/MainSettings.h"

class TApp;
class TItemList;

class TShowDataModel {
 public:
  explicit TShowDataModel(TShowDataHost& host);
  TShowDataModel(const TShowDataModel&) = delete;
  TShowDataModel& operator=(const TShowDataModel&) = delete;

  // The lists and caches of the dialog's life.
  void FormCreate();

  // One preparation: a mode, each program's block, then the show.
  void InitAsInfo();
  void InitAsUninstall();
  void AddAppData(TApp& CurApp, TLeftoversMode LeftoverMode);
  void PrepareShow();
  int32_t GetAppCount();

  // Visibility, texts and the summary in the main window's header; nothing
  // while no program is listed.
  void UpdateSummary();
  // The folder button's visibility by the room the form measured.
  void UpdateLayout(const TShowDataWidths& widths);

  // Handlers.
  void FormShow();
  void btnSaveClick();
  void btnOpenDirClick();
  // The boxes as the user left them, then the summary.
  void chkAutoKillChanged(bool autoRebootChecked, bool autoKillChecked);

  // The search in the memo and the jump list.
  void edtFilterIncludeChange();
  void tmrSearchTimer();
  void imgSearchClick();
  // `selected`: the jump list's selected entry, -1 for none.
  void cbSoftwareChange(int32_t selected);
  // Whether the text names security software; reads nothing of the dialog.
  static bool SeemsLikeAV(TextView Str);

  // The paths and the fingerprint of the memo as first shown; the
  // fingerprint of the memo as it stands (the lines shown, during a search).
  static Text ExtractMemoLinePath(TextView Line);
  void InitMemDataStateHash();
  Text MemDataStateHash();

  void OpenInExplorer(TextView dir);
  void LOG(TextView text);

  // --- Helper scripts (removal/scripts) ---
  // Rows, BatRows and RegRows are the caller's. A script's file lies in the
  // admin-only script folder; FileName stays empty when that folder cannot be
  // made or trusted, and nothing is then saved or run.
  void Init_HelperFile_Batch(TStringList& Rows, Text& FileName, TextView Tag);
  void Init_HelperFile_Reg(TStringList& Rows, Text& FileName, TextView Tag);
  // Each builder refuses (logs, adds nothing) an item the removal gate refuses
  // and a row that cannot be written exactly; the caller's failure list keeps the item.
  void Batch_Delete_Dir(TextView Folder, TStringList& BatRows);
  void Batch_Delete_File(TextView File, TStringList& BatRows);
  void Batch_Delete_Key(TextView Key, TStringList& BatRows, TStringList& RegRows);
  void Batch_Delete_Entry(TextView Key, TextView ValueName, TStringList& BatRows, TStringList& RegRows);
  void AddRegImportRow(TStringList& BatRows, TextView RegFileName);
  static Text EscapeRegPath(TextView Path);
  static Text Batch_GetFileSystemDeleteRowHash(TextView Row);
  void RememberRowPath(TextView Row, TextView Path);
  bool RowPathStillExists(TextView Row);
  // True when nothing is left to import or run.
  bool PruneRegRows(TStringList& RegRows);
  bool PruneBatRows(TStringList& BatRows);
  void AddProgressEchoRows(TStringList& BatRows);
  void SaveScript(const TStringList& Rows, TextView FileName);
  void RunBatFile(TextView FileName, uint32_t TimeoutMs);

  // --- Deletion primitives (removal/deletion) ---
  // True when the passes may remove the path.
  bool CannotBeRemoved(TextView Path);
  bool IsInMemData(TextView Path);
  bool DoDeleteKey(TextView KeyPath);
  bool DoDeleteKeyAndTwins(TextView KeyPath);
  bool DeleteRegEntry(TextView KeyPath, TextView ValueName);
  bool DeleteRegEntryAndTwins(TextView KeyPath, TextView ValueName);
  bool DoDeleteFD(TextView Path);
  bool DoDeleteFDBothViews(TextView Path);
  void DeleteFileOrScript(TextView Path, TStringList& BatRows);
  void DeleteDirOrScript(TextView Path, TStringList& BatRows);
  void Uninstall_PostProcess_Delete_Key(TextView KeyPath, TStringList& BatRows, TStringList& RegRows);
  void DeleteEntryOrScript(TextView Item, TStringList& BatRows, TStringList& RegRows);

  // The potential-data decision taken for the program `appID` when it was
  // added; no for a program not added since the last reset.
  bool AddPotDataFor(TextView appID) const;

  const TShowDataFace& Face() const { return FFace; }

  // The data list's formats.
  Text TextOrUnknown(TextView text);
  Text PathOrNone(TextView path);
  Text ListToText(const TStringList* list);
  // An item (kept in the scan's lower case) as the data list shows it, so
  // that the progress display names it the same way.
  static Text ItemAsListed(TextView item);

  // --- State (the Part's fields; the removal's parts read and write them) ---
  Text FSessionID;
  TStringList FAllAppPaths;
  TStringList FAppList;
  TStringList FAppListAD;
  TStringList FAppNames;
  TStringList FAppNamesRaw;
  TStringList FAppNamesRawVer;
  TStringList FUninstallLog;
  TStringList FBatFile;
  TStringList FRegFile;
  Text FBatFilename;
  Text FRegFilename;
  bool FUI_ShowDataMode = false;
  bool FAddPotData = false;
  bool FMemDataModified = false;
  Text FMemDataInitState;
  TStringList FMemDataList;
  std::unique_ptr<TFastStringStringDictionary> FFilenameToFull;
  std::unique_ptr<TFastStringCache> FFilenameNoDir;
  Text FOpenAppDir;
  Text FOpenAppDirEx;
  Text FOpenAppKey;
  int32_t FCurPathIdx = 0;
  int32_t FMaxPathIdx = 0;
  uint64_t FAppSum_Size = 0;
  int64_t FAppSum_Files = 0;
  int64_t FAppSum_Dirs = 0;
  int64_t FAppSum_Keys = 0;
  int64_t FAppSum_Entries = 0;
  int64_t FAppSum_Shortcuts = 0;
  Text FShowPathTipDir;
  Text FBatErrorHandler;
  int64_t FStats_IntErrors = 0;
  int64_t FStats_BatsRun = 0;
  int64_t FStats_FS_Del = 0;
  int64_t FStats_REG_Del = 0;
  std::unique_ptr<TStringList> FStats_FS_Fail;
  std::unique_ptr<TStringList> FStats_REG_Fail;
  std::unique_ptr<TFastStringCache> FExpandDataAD;
  bool FSearchMode = false;
  bool FSearchLock = false;
  Text FPreSearchData;
  std::unique_ptr<TFastStringSearch> FSS_Pos;
  Text FSS_Pos_Terms;
  std::unique_ptr<TFastStringTree> FSysProcesses;
  std::unique_ptr<TFastStringCache> FSysProcessNames;
  std::unique_ptr<TFastStringStringDictionary> FBatFileReverseCache;
  // The AppIDs of the programs added whose potential data are listed.
  std::unique_ptr<TFastStringCache> FAddPotDataApps;

 private:
  void ResetDialog();
  void ShowModeControls();
  // Read-only in the info mode, and in either mode while a search result is
  // shown: the result replaces the memo's text, so edits made to it would be
  // lost when the search ends.
  void ApplyMemoReadOnly();
  void EndSearch();
  void ApplySearch(const Text& boxText);
  TStringList MemoLines();
  void AddAppData_FileSystem(TApp& CurApp, TStringList& list, bool bGoodName, TLeftoversMode LeftoverMode);
  void AddAppData_Registry(TApp& CurApp, TStringList& list, bool bGoodName, TLeftoversMode LeftoverMode);
  bool AddIfAppMatch(TApp& CurApp, TStringList& list, TextView item);
  // Offers a candidate (not the program's data already, valid for it); with
  // `tip` a listed one may become the path tip.
  void Offer(TApp& CurApp, TStringList& list, TextView item, bool tip);
  void AddAppData_Minimal(TApp& CurApp, TStringList& list, const TItemList& first, const TItemList& second,
                          TextList excluded);
  Text Tr(TextView english, TextView key);
  // The script's header date and administrator mark.
  Text ScriptHeaderDate();
  Text ScriptFileName(TextView Tag, TextView extension);
  // The registry key rows' shared checks; false (logged) for a refused key.
  bool RegRowKeyAccepted(TextView key, TextView trimmedKey, TextView logPrefix, TextView quoteLogPrefix);
  // Adds every row of the patterns, each remembered with `path`, or none when BatchLine refuses one.
  bool AddRememberedRows(std::span<const Text> patterns, std::span<const Text> args, TextView path,
                         TStringList& BatRows);
  // Adds the row when every character of it has an exact form in the ANSI code page.
  bool AddExactRegRow(TStringList& RegRows, Text row);

  TShowDataHost& FHost;
  TShowDataFace FFace;
};

// Copies `source` (a string list, or a program's item list) into `dest` through
// the destination's own add, letting the window process messages every ten strings.
template <class TList>
void AppendStrings(TStringList& dest, const TList& source) {
  ProcessMessagesThrottled(u"AppendStrings");
  for (int32_t i = 0; i < source.Count(); ++i) {
    dest.Add(source[i]);
    if (i % 10 == 0) ProcessMessagesThrottled(u"AppendStrings");
  }
}
