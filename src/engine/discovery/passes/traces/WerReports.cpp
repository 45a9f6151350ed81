// Crash and hang reports, attributed through the executable they name.
#include "engine/discovery/passes/PassAttribution.h"
#include "engine/discovery/passes/traces/TraceNames.h"
#include "engine/discovery/passes/traces/TracePasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"

namespace {

constexpr TextView kReportArchive = u"Microsoft\\Windows\\WER\\ReportArchive\\";

// Windows keeps the reports in the profile's local application data; the
// profile folder itself is read too.
TStringList ReportFolders() {
  // Kept sorted and unique, so a report folder reached through both kinds of base is handled once.
  TStringList folders = SortedUniqueList();
  for (const TStringList* bases : {GLOB_AllUserDirs, GLOB_AllUserAppDataDirs})
    for (const Text& base : bases->Strings()) AddSubDirsToList(base + Text(kReportArchive), folders, false);
  return folders;
}

}  // namespace

// Goes from the most exact term to the loosest and stops at the first owner. For
// "AppCrash_acme_tool.exe_1a2b" the tries are the file "acme_tool.exe", the file "tool.exe" and
// the program name "tool".
void FindApps_Dirs_From_WER() {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  for (const Text& report : ReportFolders()) {
    const TWerReportTerms terms = WerReportTerms(ExtractLastPathElement(report));
    // An empty executable name means the folder name held no usable ".exe"; such reports are left
    // alone.
    if (terms.FExeName.empty() || IsInvalidSearchElem(terms.FExeName)) continue;
    if (AttributeItem(report, terms.FExeName, TDataType::dtFileNoDir, TPathType::ptDir, u"FindApps_Dirs_From_WER-1"))
      continue;
    if (!terms.FAfterFirstUnderscore.empty() &&
        AttributeItem(report, terms.FAfterFirstUnderscore, TDataType::dtFileNoDir, TPathType::ptDir,
                      u"FindApps_Dirs_From_WER-2"))
      continue;
    // The validity test is repeated because cutting the executable name down can leave a word too
    // general to search for, even when the full file name passed.
    if (!terms.FAppName.empty() && !IsInvalidSearchElem(terms.FAppName))
      AttributeItem(report, terms.FAppName, TDataType::dtAppName, TPathType::ptDir, u"FindApps_Dirs_From_WER-3");
  }
}
