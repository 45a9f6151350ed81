// Each program's two passes over its own data after the uninstallers: the
// first takes shortcuts, folders and keys, the second every kind of item and
// the program's anchors. What resists becomes rows of the pass's own scripts.
#include <exception>

#include "engine/knowledge/facts/FileExistence.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "removal/review/ShowDataModel.h"
#include "removal/run/RemovalRun.h"

namespace {

// 300,000 ms is five minutes, given to the batch file of either pass.
constexpr uint32_t kPassScriptTimeoutMs = 300000;

enum class TItems { Files, Dirs, RegEntries, RegKeys };
enum class TOperation { DeleteDir, DeleteFile, DeleteEntry, DeleteKey };
enum class TAnchor { MainAppDir, MainExeFile, UninstallKey };

// One row is one stage: RunPass gathers the items of this kind, confirmed and perhaps potential,
// and applies the one operation to each of them.
struct TStageRow {
  bool pre;  // the first pass; else the second
  TextView name;
  TItems items;
  TOperation operation;
};

// The stages that count progress, in their order; the first pass's shortcut
// stage comes before them.
constexpr TStageRow kStages[] = {
    {true, u"2/3 folders", TItems::Dirs, TOperation::DeleteDir},
    {true, u"3/3 keys", TItems::RegKeys, TOperation::DeleteKey},
    {false, u"1/4 files", TItems::Files, TOperation::DeleteFile},
    {false, u"2/4 folders", TItems::Dirs, TOperation::DeleteDir},
    {false, u"3/4 values", TItems::RegEntries, TOperation::DeleteEntry},
    {false, u"4/4 keys", TItems::RegKeys, TOperation::DeleteKey},
};

struct TAnchorRow {
  bool pre;
  TAnchor anchor;
  TOperation operation;
};

// The main folder and the uninstall key are tried in both passes, the main executable only in the
// second. Anchors do not go through TakeItem, so they neither advance the progress counter nor get
// reported.
constexpr TAnchorRow kAnchors[] = {
    {true, TAnchor::MainAppDir, TOperation::DeleteDir},
    {true, TAnchor::UninstallKey, TOperation::DeleteKey},
    {false, TAnchor::MainAppDir, TOperation::DeleteDir},
    {false, TAnchor::MainExeFile, TOperation::DeleteFile},
    {false, TAnchor::UninstallKey, TOperation::DeleteKey},
};

// RegKeys leaves the switch for the last return, so every path returns a list. An enumerator added
// without a case of its own would also get the keys. Potential and AnchorOf are built the same
// way.
const TItemList& Confirmed(const TApp& App, TItems items) {
  switch (items) {
    case TItems::Files: return App.Files();
    case TItems::Dirs: return App.Dirs();
    case TItems::RegEntries: return App.RegEntries();
    case TItems::RegKeys: break;
  }
  return App.RegKeys();
}

const TItemList& Potential(const TApp& App, TItems items) {
  switch (items) {
    case TItems::Files: return App.PotDataFiles();
    case TItems::Dirs: return App.PotDataDirs();
    case TItems::RegEntries: return App.PotDataEntries();
    case TItems::RegKeys: break;
  }
  return App.PotDataKeys();
}

const Text& AnchorOf(const TApp& App, TAnchor anchor) {
  switch (anchor) {
    case TAnchor::MainAppDir: return App.MainAppDir();
    case TAnchor::MainExeFile: return App.MainExeFile();
    case TAnchor::UninstallKey: break;
  }
  return App.UninstallKey();
}

// A path that stands in both the confirmed and the potential list is kept once, so a stage handles
// it once.
TStringList NewWorkList() {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::dupIgnore);
  return list;
}

}  // namespace

void TRemovalRun::Uninstall_PreProcess(TApp& App) { RunPass(App, TPass::Pre); }

void TRemovalRun::Uninstall_PostProcess(TApp& App) { RunPass(App, TPass::Post); }

// Goes through the confirmed files only and leaves the progress counter alone. The files
// themselves stay in the list, so the second pass meets the same shortcuts again in its files
// stage.
void TRemovalRun::DeleteShortcuts(TApp& App) {
  const TItemList& files = App.Files();
  for (int32_t i = 0; i < files.Count(); ++i) {
    const Text& file = files[i];
    if (!FastEndsText(u".lnk", file)) continue;
    // Despite the name, true is the go-ahead here and in the other callers: a false answer skips
    // the item.
    if (!FSteps.CannotBeRemoved(file)) {
      LOG(u"Skipped-1! " + file);
      continue;
    }
    // A shortcut that fails with a standard exception is passed over silently and the loop goes on
    // with the next one.
    try {
      if (FileExistsCached(file)) FSteps.DeleteShortcut(file);
    } catch (const std::exception&) {
    }
  }
}

void TRemovalRun::RunPass(TApp& App, TPass pass) {
  const bool pre = pass == TPass::Pre;
  const TextView tag = pre ? u"PreProcess" : u"PostProcess";
  LOG(Text(pre ? u"Uninstall_PreProcess: " : u"Uninstall_PostProcess: ") + App.Name());
  TStringList batRows, regRows;
  Text batName, regName;
  FSteps.Init_HelperFile_Batch(batRows, batName, tag);
  FSteps.Init_HelperFile_Reg(regRows, regName, tag);
  // Potential data only when this program's own decision listed it.
  const bool withPotential = FModel.AddPotDataFor(App.AppID());
  // The rows are captured by reference, so whatever an operation cannot do at once collects in
  // this pass's two lists. Only values and keys can add rows to the registry script; folders and
  // files get the batch list alone.
  const auto operate = [&](TOperation operation, TextView item) {
    switch (operation) {
      case TOperation::DeleteDir: FSteps.DeleteDirOrScript(item, batRows); return;
      case TOperation::DeleteFile: FSteps.DeleteFileOrScript(item, batRows); return;
      case TOperation::DeleteEntry: FSteps.DeleteEntryOrScript(item, batRows, regRows); return;
      case TOperation::DeleteKey: FSteps.Uninstall_PostProcess_Delete_Key(item, batRows, regRows); return;
    }
  };

  if (pre) DeleteShortcuts(App);
  TStringList work = NewWorkList();
  for (const TStageRow& stage : kStages) {
    if (stage.pre != pre) continue;
    LOG(Text(tag) + u" " + Text(stage.name));
    // The list is shared by the stages, so it must be emptied first: a leftover folder would
    // otherwise reach the next stage's key operation.
    work.Clear();
    AppendStrings(work, Confirmed(App, stage.items));
    if (withPotential) AppendStrings(work, Potential(App, stage.items));
    for (int32_t i = 0; i < work.Count(); ++i)
      TakeItem(App, work[i], pass, [&](TextView item) { operate(stage.operation, item); });
  }
  for (const TAnchorRow& anchor : kAnchors) {
    if (anchor.pre != pre) continue;
    const Text& item = AnchorOf(App, anchor.anchor);
    // A program without this anchor has an empty text, which must never reach a delete operation.
    if (!item.empty() && FSteps.CannotBeRemoved(item)) operate(anchor.operation, item);
  }

  // The registry script is settled before the batch rows are pruned, because its import is itself
  // a batch row. In the other order, a pass with registry rows alone would count as having nothing
  // to run.
  if (!FSteps.PruneRegRows(regRows)) {
    FSteps.SaveScript(regRows, regName);
    FSteps.AddRegImportRow(batRows, regName);
  }
  // True means there is nothing to run. The early return then also leaves out the wait at the end
  // of the second pass.
  if (FSteps.PruneBatRows(batRows)) {
    LOG(pre ? u"Uninstall_PreProcess Bat Skipped" : u"\r\nUninstall_PostProcess Bat Skipped");
    return;
  }
  // Copied to the main script before the echo rows are added, so the main script gets the
  // deletions without this pass's progress output.
  AppendStrings(FModel.FBatFile, batRows);
  FSteps.AddProgressEchoRows(batRows);
  FSteps.SaveScript(batRows, batName);
  FSteps.RunBatFile(batName, kPassScriptTimeoutMs);
  if (!pre) Uninstall_PostProcess_DelayIfNeeded(5);
}

void TRemovalRun::TakeItem(TApp& App, TextView item, TPass pass, const std::function<void(TextView)>& operation) {
  // Counted before the check, so skipped items move the percentage forward too.
  ++FModel.FCurPathIdx;
  if (!FSteps.CannotBeRemoved(item)) {
    LOG(Text(pass == TPass::Pre ? u"Skipped-1! " : u"Skipped! ") + Text(item));
    return;
  }
  FHost.UI_UninstallProgress_Report(App.NameNoVersion(), TShowDataModel::ItemAsListed(item), ProgressPercent());
  operation(item);
}
