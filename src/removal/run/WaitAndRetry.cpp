// What the first attempts left behind: waiting for uninstallers, whether every
// path is gone, the main script run again and the failed deletions retried.
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "platform/Machine.h"
#include "removal/review/ShowDataModel.h"
#include "removal/run/PendingMessages.h"
#include "removal/run/RemovalRun.h"

namespace {

constexpr uint32_t kScriptTimeoutMs = 300000;

uint64_t Ticks() { return platform::Current().clock().TickCount64(); }

}  // namespace

void TRemovalRun::Uninstall_PostProcess_DelayIfNeeded(int32_t MaxSeconds) {
  const uint64_t start = Ticks();
  LOG(u"Uninstall_PostProcess_DelayIfNeeded: up to " + IntToStr(MaxSeconds) + u" s");
  for (;;) {
    SleepResponsive(500);
    ProcessPendingMessages();
    if (!IsAnythingRunning()) break;
    const int64_t elapsedSeconds = static_cast<int64_t>((Ticks() - start) / 1000);
    if (MaxSeconds <= elapsedSeconds) break;
  }
  LOG(u"Uninstall_PostProcess_DelayIfNeeded: waited " + IntToStr(static_cast<int64_t>((Ticks() - start) / 1000)) +
      u" s");
}

bool TRemovalRun::AllPathsGone() {
  const TStringList& paths = FModel.FAllAppPaths;
  for (int32_t i = 0; i < paths.Count(); ++i) {
    const Text& path = paths[i];
    if (!IsFileOrRegistryPath(path)) continue;
    const bool exists = FastStartsText(u"hkey_", path) ? RegPathExistsCached(path) : FileOrDirExists(path);
    if (exists) return false;
  }
  return true;
}

void TRemovalRun::Uninstall_PostProcess_ReRunBatch() {
  LOG(u"Uninstall_PostProcess_ReRunBatch");
  if (AllPathsGone()) {
    LOG(u"Uninstall_PostProcess_ReRunBatch: every path is gone, skipped");
    return;
  }
  if (!FSteps.PruneBatRows(FModel.FBatFile)) FSteps.SaveScript(FModel.FBatFile, FModel.FBatFilename);
  if (!FSteps.PruneRegRows(FModel.FRegFile)) FSteps.SaveScript(FModel.FRegFile, FModel.FRegFilename);
  // Also when nothing was left: the script as last saved runs again.
  FSteps.RunBatFile(FModel.FBatFilename, kScriptTimeoutMs);
}

void TRemovalRun::Uninstall_PostProcess_RetryFailed() {
  LOG(u"Uninstall_PostProcess_RetryFailed");
  if (AllPathsGone()) {
    LOG(u"Uninstall_PostProcess_RetryFailed: every path is gone, skipped");
    return;
  }
  TStringList& fsFail = *FModel.FStats_FS_Fail;
  TStringList& regFail = *FModel.FStats_REG_Fail;
  LOG(u"Failed before the retry: " + IntToStr(fsFail.Count()) + u" FS, " + IntToStr(regFail.Count()) + u" REG");

  for (int32_t i = 0; i < fsFail.Count();) {
    const Text entry = fsFail[i];
    LOG(u"Retry: " + entry);
    FSteps.DoDeleteFDBothViews(entry);
    if (!FileOrDirExists(entry)) {
      LOG(u"Fixed: " + entry);
      fsFail.Delete(i);
    } else {
      ++i;
    }
  }

  // The deletions below sort new entries (twins still there) into the list
  // being walked: the tested entry is found again by its text, and the walk
  // goes on after it.
  for (int32_t i = 0; i < regFail.Count();) {
    const Text entry = regFail[i];
    LOG(u"Retry: " + entry);
    if (FastContainsText(u"\\ :", entry))
      FSteps.DeleteRegEntryAndTwins(GetKeyFromRegEntry(entry), GetEntryNameFromRegEntry(entry));
    else
      FSteps.DoDeleteKeyAndTwins(entry);
    // Asked afresh: a cached answer may come from before the deletion.
    const int32_t at = regFail.IndexOf(entry);
    if (!RegPathExistsCore(entry) && at >= 0) {
      LOG(u"Fixed: " + entry);
      regFail.Delete(at);
      i = at;
    } else {
      i = (at >= 0 ? at : i) + 1;
    }
  }
  LOG(u"Failed after the retry: " + IntToStr(fsFail.Count()) + u" FS, " + IntToStr(regFail.Count()) + u" REG");
}
