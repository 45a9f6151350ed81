// Pass 4: every item the data list names as it stands now, possibly edited by
// the user, deleted at once or through a helper script of its own.
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "removal/cleanup/CleanupPasses.h"
#include "removal/cleanup/WildcardRows.h"
#include "removal/deletion/RemovalGate.h"
#include "removal/deletion/RemovalScope.h"
#include "removal/review/ShowDataModel.h"
#include "removal/run/RemovalRun.h"

namespace {

constexpr TextView kFromMemoLog = u"Uninstall_PostProcess_All_FromMemo";
constexpr uint32_t kFromMemoScriptTimeoutMs = 300000;

// The item of a line: from "hkey_" on, else from the drive letter on.
Text ItemOfLine(TextView text) {
  const int32_t hkey = FastPosText(u"hkey_", text);
  if (hkey > 0) return Trim(text.substr(static_cast<size_t>(hkey - 1)));
  const size_t drive = text.find(u":\\");
  if (drive != TextView::npos && drive > 0) return Trim(text.substr(drive - 1));
  return Trim(text);
}

bool IsTempFolder(TextView folder) {
  for (const Text& temp : *GLOB_TempDirs)
    if (FastSameText(temp, folder)) return true;
  return false;
}

// A typed temp-folder pattern (folder, name, one closing "*"): the files
// directly in the folder whose names begin with the name, by a row; the
// folders directly in it that match, each through the checked door now.
bool TakeWildcard(TRemovalRun& run, TextView item, TStringList& bat) {
  TShowDataModel& model = run.Model();
  const size_t slash = item.rfind(u'\\');
  const TextView folder = item.substr(0, slash + 1);
  const TextView name = item.substr(slash + 1);
  if (FastCountChar(u'*', item) != 1 || name.size() < 2 || name.back() != u'*' || !IsTempFolder(folder)) {
    model.LOG(u"Wildcard row refused: " + Text(item));
    return false;
  }
  const TextView namePart = name.substr(0, name.size() - 1);
  if (!AddWildcardRow(model, folder, namePart, model.FBatFile)) return false;
  std::vector<platform::FileEntry> entries;
  (void)platform::Current().files().ListFolder(folder, name, entries);
  for (const platform::FileEntry& entry : entries)
    // A listing may match a short name too: the long one decides.
    if (entry.IsDirectory() && FastStartsText(namePart, entry.name))
      run.Steps().DeleteDirOrScript(Text(folder) + entry.name + u"\\", bat);
  return true;
}

Text TakeFileSystemItem(TRemovalRun& run, const Text& item, TStringList& bat) {
  TShowDataModel& model = run.Model();
  TRunSteps& steps = run.Steps();
  platform::FileEntry info;
  Text kind = u"already-deleted-file-or-dir";
  if (platform::Current().files().QueryAttributes(item, info) == platform::Status::Ok) {
    if (info.IsDirectory()) {
      steps.DeleteDirOrScript(item, bat);
      kind = u"dir";
    } else {
      steps.DeleteFileOrScript(item, bat);
      kind = u"file";
    }
  }
  steps.DoDeleteFDBothViews(item);
  if (FileOrDirExists(item))
    model.FStats_FS_Fail->Add(item);
  else
    ++model.FStats_FS_Del;
  return kind;
}

Text TakeRegistryItem(TRemovalRun& run, const Text& item, TStringList& bat, TStringList& reg) {
  TShowDataModel& model = run.Model();
  // Uncached: a remembered answer would outlive the deletion and count it as failed.
  if (!RegPathExistsCore(item)) return u"already-deleted-reg";
  Text kind;
  if (FastContainsText(u"\\ :", item)) {
    run.Steps().DeleteEntryOrScript(item, bat, reg);
    kind = u"entry";
  } else {
    run.Steps().Uninstall_PostProcess_Delete_Key(item, bat, reg);
    kind = u"key";
  }
  // Asked afresh: a cached answer may come from before the deletion.
  if (RegPathExistsCore(item))
    model.FStats_REG_Fail->Add(item);
  else
    ++model.FStats_REG_Del;
  return kind;
}

}  // namespace

void Uninstall_PostProcess_All_FromMemo(TRemovalRun& run) {
  TShowDataModel& model = run.Model();
  TRunSteps& steps = run.Steps();
  TStringList bat, reg;
  Text batFile, regFile;
  steps.Init_HelperFile_Batch(bat, batFile, u"AllFromMemo");
  steps.Init_HelperFile_Reg(reg, regFile, u"AllFromMemo");

  int32_t lineCount = 0;
  const std::vector<TDataListItemLine> lines = DataListItemLines(run, &lineCount);
  for (const TDataListItemLine& line : lines) {
    if (Length(line.text) < 3) continue;
    const Text item = ItemOfLine(line.text);
    if (Length(item) < 3) continue;
    const Text head = Text(kFromMemoLog) + u"[" + IntToStr(line.index) + u"/" + IntToStr(lineCount - 1) + u"]: " + item;
    if (item.size() > 3 && item[1] == u':' && item[2] == u'\\' && item.find(u'*') != Text::npos) {
      if (TakeWildcard(run, item, bat)) model.LOG(head + u" - Treated as: SpecialWildCard");
      continue;
    }
    if (!IsValidItemPath(item, false, false)) continue;
    // The list may have been edited: every item passes the checked door, in its canonical form.
    const std::optional<Text> canonical = RemovableItemPath(item);
    if (!canonical) {
      model.LOG(head + u" - Refused");
      continue;
    }
    // A header names an anchor; it goes only as an item the sections list.
    const TRemovalScope* scope = ActiveRemovalScope();
    if (line.header && scope && !scope->Shows(*canonical)) {
      model.LOG(head + u" - Not listed");
      continue;
    }
    const Text kind = IsValidFilePath(*canonical, false, false) ? TakeFileSystemItem(run, *canonical, bat)
                                                                 : TakeRegistryItem(run, *canonical, bat, reg);
    model.LOG(head + u" - Treated as: " + kind);
  }
  model.LOG(u"\r\n** " + Text(kFromMemoLog) + u" Done! Items: " + IntToStr(bat.Count()) + u"\r\n");
  if (!steps.PruneRegRows(reg)) {
    steps.SaveScript(reg, regFile);
    steps.AddRegImportRow(bat, regFile);
  }
  if (!steps.PruneBatRows(bat)) {
    steps.AddProgressEchoRows(bat);
    steps.SaveScript(bat, batFile);
    steps.RunBatFile(batFile, kFromMemoScriptTimeoutMs);
  }
  run.Uninstall_PostProcess_DelayIfNeeded(10);
}
