// Pass 3: each program's main folder with its files and sub-folders, through a
// helper script of its own.
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "foundation/containers/FastRingBuffer.h"
#include "foundation/paths/FolderListing.h"
#include "platform/Machine.h"
#include "removal/cleanup/CleanupPasses.h"
#include "removal/review/ShowDataModel.h"
#include "removal/run/RemovalRun.h"

namespace {

constexpr TextView kMainDirsLog = u"Uninstall_PostProcess_All_MainDirs";
constexpr uint32_t kMainDirsScriptTimeoutMs = 300000;

// A folder that cannot be listed counts as not empty, so a failed listing never leads to its
// deletion at once.
bool HasNoEntries(TextView folder) {
  std::vector<platform::FileEntry> entries;
  return platform::Current().files().ListFolder(folder, u"*", entries) ==
             platform::Status::Ok &&
         entries.empty();
}

}  // namespace

// Gathers the rows of all programs in one helper script, which runs once after the loop; inside
// the loop only an empty folder is deleted directly.
void Uninstall_PostProcess_All_MainDirs(TRemovalRun& run) {
  TShowDataModel& model = run.Model();
  TRunSteps& steps = run.Steps();
  model.LOG(Text(kMainDirsLog) + u" Start");
  TStringList bat;
  Text batFile;
  steps.Init_HelperFile_Batch(bat, batFile, u"AllMainDirs");

  for (const Text& appID : model.FAppList.Strings()) {
    const std::shared_ptr<TApp> app = ProgramOf(appID);
    if (!app) continue;
    const Text dir = app->MainAppDir();
    if (dir.empty() || !steps.CannotBeRemoved(dir)) continue;
    // Answers cached before earlier deletions could be out of date.
    GLOB_DirExistsCache->Clear();
    model.LOG(Text(kMainDirsLog) + u" Do: " + dir + u" [" + (DirExistsCached(dir) ? u"1" : u"0") + u"]");
    model.Batch_Delete_Dir(dir, bat);
    const TStringList subDirs = ListSubDirs(dir, false);
    TStringList files;
    for (const Text& sub : subDirs) AddDirFilesToList(sub, files, u"*", false);
    for (const Text& file : files) model.Batch_Delete_File(file, bat);
    for (const Text& sub : subDirs) model.Batch_Delete_Dir(sub, bat);
    // The folder has a row ahead of its contents and this one after them, when its files and
    // sub-folders have had theirs.
    model.Batch_Delete_Dir(dir, bat);
    model.LOG(Text(kMainDirsLog) + u" Content: " + IntToStr(files.Count()) + u" files, " + IntToStr(subDirs.Count()) +
              u" subdirs");
    // The log line above has just cached an answer for this folder. Kept, it would make the check
    // below report a folder deleted here as failed.
    GLOB_DirExistsCache->Clear();
    // Only an empty folder goes at once; files directly in it are left to the script's folder rows.
    if (subDirs.Empty() && files.Empty() && HasNoEntries(dir)) model.DoDeleteFD(dir);
    // This is judged before the helper script runs, so a folder that still has contents is entered
    // as failed even if the script removes it afterwards.
    if (DirExistsCached(dir)) {
      model.FStats_FS_Fail->Add(dir);
      model.LOG(Text(kMainDirsLog) + u" Failed to delete: " + dir);
    } else {
      model.LOG(Text(kMainDirsLog) + u" Deleted: " + dir);
    }
  }
  model.LOG(Text(kMainDirsLog) + u" Bat: " + IntToStr(bat.Count()));
  // With no rows left after pruning, neither the script nor the delay is needed. The progress rows
  // come after this test, so they cannot make an empty script look worth running.
  if (!steps.PruneBatRows(bat)) {
    steps.AddProgressEchoRows(bat);
    steps.SaveScript(bat, batFile);
    steps.RunBatFile(batFile, kMainDirsScriptTimeoutMs);
    run.Uninstall_PostProcess_DelayIfNeeded(20);
  }
  model.LOG(Text(kMainDirsLog) + u" Done");
}
