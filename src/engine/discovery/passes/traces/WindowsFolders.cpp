// Scheduled tasks and prefetch files, named after the program they start.
#include "engine/discovery/passes/PassAttribution.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/passes/traces/TraceNames.h"
#include "engine/discovery/passes/traces/TracePasses.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameForms.h"
#include "foundation/paths/FolderListing.h"

void FindApps_Files_From_Windows() {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  const Text windows = KnownDir(platform::KnownFolder::Windows);
  // With an empty base the paths below would be relative and would list folders under the current
  // directory.
  if (windows.empty()) return;
  for (TextView sub : {u"Tasks\\", u"Prefetch\\"}) {
    for (const Text& file : GetDirFiles(windows + Text(sub), u"*")) {
      // "FOO.EXE-1A2B3C4D" gives "FOO", which is looked up as the file "FOO.exe" first. Only if no
      // program takes it that way is "FOO" tried as a program name, the looser match.
      const Text name = WindowsTraceName(ExtractFileNameNoExt(file));
      if (name.empty() || IsInvalidSearchElem(name)) continue;
      if (!AttributeItem(file, name + u".exe", TDataType::dtFileNoDir, TPathType::ptFile, u"FindApps_Files_From_Windows-1"))
        AttributeItem(file, name, TDataType::dtAppName, TPathType::ptFile, u"FindApps_Files_From_Windows-2");
    }
  }
}
