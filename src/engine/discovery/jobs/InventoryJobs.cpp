#include "engine/discovery/jobs/InventoryJobs.h"

#include "engine/discovery/context/ContextListing.h"
#include "engine/discovery/jobs/Launchers.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "platform/Machine.h"

namespace {

// Characters that quoting cannot keep literal on a cmd or PowerShell line.
bool HasCommandLineHazard(TextView path) {
  for (char16_t c : path) {
    if (c < 0x20 || c == u'"' || c == u'%' || c == u'!' || c == u'`') return true;
  }
  return false;
}

Text NewJobFile(TextView prefix) {
  const Text folder = JobFileFolder();
  if (folder.empty()) return Text();
  const uint32_t tick = static_cast<uint32_t>(platform::Current().clock().TickCount64());
  return folder + Text(prefix) + IntToStr(tick) + u".tmp";
}

}  // namespace

Text JobFileFolder() {
  const Text folder = UsableTempVarFolder(u"temp");
  return HasCommandLineHazard(folder) ? Text() : folder;
}

Text PowerShellSingleQuoted(TextView text) {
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
  GLOB_AppxJobFile = NewJobFile(u"Sweepnova_can_delete_x1_");
  if (GLOB_AppxJobFile.empty()) return;
  RunPowerShellHidden(u"Get-AppxPackage -AllUsers | Out-File " + PowerShellSingleQuoted(GLOB_AppxJobFile));
}

void FindApps_From_WMIC_Start() {
  if (!IsUserAdmin() || GLOB_ScanMode != TScanMode::smNormal) return;
  GLOB_WmicJobFile = NewJobFile(u"Sweepnova_can_delete_x2_");
  const Text cmd = SystemProgramPath(u"cmd.exe");
  const Text wmic = SystemProgramPath(u"wbem\\WMIC.exe");
  if (GLOB_WmicJobFile.empty() || cmd.empty()) return;
  // cmd strips the outer pair of quotes around the whole command.
  RunElevatedAndWait(cmd,
                     u"/c \"\"" + wmic + u"\" product get InstallDate, InstallLocation, Name, Vendor, Version > \"" +
                         GLOB_WmicJobFile + u"\"\"",
                     platform::ShowCommand::Hidden, 500);
}

void InstalledApps_DeleteOldTempFiles() {
  const Text folder = UsableTempVarFolder(u"temp");
  if (folder.empty()) return;
  for (const Text& file : GetDirFiles(folder, u"Sweepnova_can_delete*.tmp")) {
    const TextView name = TextView(file).substr(folder.size());
    if (!FastStartsText(u"Sweepnova_can_delete", name) || !FastEndsText(u".tmp", name) ||
        FastContainsText(u"_last", name))
      continue;
    (void)platform::Current().fileRemoval().RemoveFile(file);  // a file in use stays for the next scan
  }
}
