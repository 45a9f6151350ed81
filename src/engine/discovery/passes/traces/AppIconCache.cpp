// The search index's icon cache: each file's name encodes the program or
// package its icon stands for.
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/PassAttribution.h"
#include "engine/discovery/passes/traces/TraceNames.h"
#include "engine/discovery/passes/traces/TracePasses.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

// Both relative forms are tried under each application-data folder, so a base may stand above
// "Packages\" or be that folder itself.
const TextView kCacheDirs[] = {u"Packages\\Microsoft.Windows.Search_cw5n1h2txyewy\\LocalState\\AppIconCache\\",
                               u"Microsoft.Windows.Search_cw5n1h2txyewy\\LocalState\\AppIconCache\\"};
constexpr size_t kShortestIconWord = 4;

// The sorted unique list keeps a folder reached through two bases from having its files listed
// twice.
TStringList CacheFiles() {
  TStringList folders = SortedUniqueList();
  for (const Text& appData : GLOB_AllUserAppDataDirs->Strings())
    for (TextView sub : kCacheDirs) AddSubDirsToList(appData + Text(sub), folders, false);
  TStringList files;
  for (const Text& folder : folders) AddDirFilesToList(folder, files, u"*", false);
  return files;
}

// Without a loaded name list no stem counts as a Windows executable, and the word search goes
// ahead.
bool IsWindowsExeName(TextView name) {
  return GLOB_BuiltinWindowsExeNames != nullptr && GLOB_BuiltinWindowsExeNames->Exists(name);
}

// Looks for an owner from the most exact reading of the name to the loosest and stops at the first
// that succeeds.
void AttributeCacheFile(const Text& file) {
  const Text name = IconCacheName(ExtractFileNameNoExt(file));
  if (name.empty()) return;
  const Text path = IconCacheEncodedPath(name);
  if (!path.empty() &&
      AttributeItem(file, path, TDataType::dtDir, TPathType::ptFile, u"FindApps_Files_From_AppIconCache-1"))
    return;
  if (AttributeItem(file, name, TDataType::dtAppName, TPathType::ptFile, u"FindApps_Files_From_AppIconCache-2"))
    return;
  // "Contoso.Notes_abc!App" loses its last four characters and is looked up as the package
  // "Contoso.Notes_abc". The return is unconditional, so an application id without an owner is not
  // split into words.
  if (FastEndsText(u"!app", name)) {
    AttributeItem(file, TextView(name).substr(0, name.size() - 4), TDataType::dtAppx, TPathType::ptFile,
                  u"FindApps_Files_From_AppIconCache-3");
    return;
  }
  if (IsLikelyPackageName(name, false) &&
      AttributeItem(file, name, TDataType::dtAppx, TPathType::ptFile, u"FindApps_Files_From_AppIconCache-4"))
    return;
  const Text stem = IconCacheExeStem(name);
  // This must come before the words are tried, or parts of a Windows tool's name could match some
  // program.
  if (IsWindowsExeName(stem)) return;
  const std::vector<Text> words = IconCacheWords(stem);
  // Each word is tried alone, then joined to the one before it. "7 zip" gives no single try, since
  // both words are under four characters, but the pair "7 zip" is still looked up because pairs
  // have no minimum length.
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].size() >= kShortestIconWord &&
        AttributeItem(file, words[i], TDataType::dtFileNoDir, TPathType::ptFile, u"FindApps_Files_From_AppIconCache-5"))
      return;
    if (i > 0 && AttributeItem(file, words[i - 1] + u" " + words[i], TDataType::dtFileNoDir, TPathType::ptFile,
                               u"FindApps_Files_From_AppIconCache-6"))
      return;
  }
}

}  // namespace

void FindApps_Files_From_AppIconCache() {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  for (const Text& file : CacheFiles())
    if (!IsDataAdded(file)) AttributeCacheFile(file);
}
