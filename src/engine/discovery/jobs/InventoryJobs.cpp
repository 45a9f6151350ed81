/*
 * Starts two hidden inventory jobs that write into temporary files, and clears out such files
 * later. Each start function gets its path from NewJobFile and publishes it in a global; an empty
 * path means that no job is started. For the product list the process handle is kept as well, and
 * WmicJobEnded uses it to tell whether the file may still be growing.
 */
#include "engine/discovery/jobs/InventoryJobs.h"

#include "engine/discovery/jobs/JobFiles.h"
#include "engine/discovery/jobs/Launchers.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "platform/Machine.h"
#include "platform/ScriptFolders.h"

Text GLOB_AppxJobFile;
Text GLOB_WmicJobFile;
std::unique_ptr<platform::ProcessHandle> GLOB_WmicJobProcess;

namespace {

// Characters that quoting cannot keep literal on a cmd or PowerShell line.
bool HasCommandLineHazard(TextView path) {
  for (char16_t c : path) {
    // For example, cmd expands %NAME% even between double quotes, and a double quote in the path
    // would end the quoted part early.
    if (c < 0x20 || c == u'"' || c == u'%' || c == u'!' || c == u'`') return true;
  }
  return false;
}

Text NewJobFile(TextView prefix) {
  // Only the low 32 bits are kept, so the number can start over and does not reliably tell which
  // file is older.
  const uint32_t tick = static_cast<uint32_t>(platform::Current().clock().TickCount64());
  const Text path = JobFilePath(Text(prefix) + IntToStr(tick) + u".tmp");
  // An empty path from JobFilePath has no hazard and is returned as it is, so callers need to test
  // only for empty.
  return HasCommandLineHazard(path) ? Text() : path;
}

}  // namespace

void RegisterInventoryJobFiles() {
  engine::RegisterText(&GLOB_AppxJobFile, u"GLOB_AppxJobFile", engine::ContainerLifetime::Kept);
  engine::RegisterText(&GLOB_WmicJobFile, u"GLOB_WmicJobFile", engine::ContainerLifetime::Kept);
  engine::RegisterContainer({u"GLOB_WmicJobProcess", engine::ContainerLifetime::Kept, {},
                             [] { GLOB_WmicJobProcess.reset(); }, [] { return !GLOB_WmicJobProcess; }});
}

Text PowerShellSingleQuoted(TextView text) {
  // For example, it's becomes 'it''s'.
  Text quoted = u"'";
  for (char16_t c : text) {
    quoted += c;
    // PowerShell also closes a single-quoted string at the typographic single quotes.
    if (c == u'\'' || c == u'\u2018' || c == u'\u2019' || c == u'\u201A' || c == u'\u201B') quoted += c;
  }
  return quoted + u"'";
}

void FindApps_From_AppX_Start() {
  if (!IsUserAdmin()) return;
  GLOB_AppxJobFile = NewJobFile(StoreListFilePrefix);
  if (GLOB_AppxJobFile.empty()) return;
  RunPowerShellHidden(u"Get-AppxPackage -AllUsers | Out-File " + PowerShellSingleQuoted(GLOB_AppxJobFile));
}

void FindApps_From_WMIC_Start() {
  if (!IsUserAdmin() || GLOB_ScanMode != TScanMode::smNormal) return;
  // Dropped before the new file name is set, so an early return below leaves no handle of an
  // earlier job beside the new name.
  GLOB_WmicJobProcess.reset();
  GLOB_WmicJobFile = NewJobFile(ProductListFilePrefix);
  const Text cmd = SystemProgramPath(u"cmd.exe");
  const Text wmic = SystemProgramPath(u"wbem\\WMIC.exe");
  if (GLOB_WmicJobFile.empty() || cmd.empty()) return;
  // cmd strips the outer pair of quotes around the whole command.
  TElevatedRun run = RunElevatedAndWait(
      cmd,
      Text(CmdSwitches) + u"/C \"\"" + wmic + u"\" product get InstallDate, InstallLocation, Name, Vendor, Version > \"" +
          GLOB_WmicJobFile + u"\"\"",
      platform::ShowCommand::Hidden, 500);
  GLOB_WmicJobProcess = std::move(run.FProcess);
}

bool WmicJobEnded() {
  // A wait of 0 only polls. Any result but Exited, a failed wait included, counts as still
  // running.
  if (GLOB_WmicJobProcess && GLOB_WmicJobProcess->Wait(0) != platform::WaitResult::Exited) return false;
  GLOB_WmicJobProcess.reset();
  return true;
}

void InstalledApps_DeleteOldTempFiles() {
  // An empty name yields the folder itself, ready for a file name to be appended.
  const Text folder = JobFilePath(u"");
  if (folder.empty()) return;
  std::vector<platform::FileEntry> entries;
  // A listing that breaks off gives what it read; the rest goes at a later scan.
  (void)platform::Current().files().ListFolder(folder, u"Sweepnova_can_delete*.tmp", entries);
  for (const platform::FileEntry& entry : entries) {
    // The name is checked again here because what passes is deleted: one ending in "12.tmp" goes,
    // one ending in "12_last.tmp" stays.
    if (entry.IsDirectory() || !FastStartsText(u"Sweepnova_can_delete", entry.name) ||
        !FastEndsText(u".tmp", entry.name) || FastContainsText(u"_last", entry.name))
      continue;
    (void)RemoveJobFile(folder + entry.name);  // a file in use stays for the next scan
  }
}
