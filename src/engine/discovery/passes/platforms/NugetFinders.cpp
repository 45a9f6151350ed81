// The NuGet client and the packages it unpacked.
#include <vector>

#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/passes/platforms/PlatformCommon.h"
#include "engine/discovery/passes/platforms/PlatformFinders.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/attribution/Attribution.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/VersionText.h"

namespace {

constexpr TextView kNugetPlatformCaller = u"FindApps_Special_Nuget_Platform";
constexpr TextView kNugetAppsCaller = u"FindApps_Special_Nuget_Apps";
constexpr TextView kMuiCacheKey = u"Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache\\";

// The client's path from the first text that names it: its folder and "nuget.exe".
template <class TTexts>
Text FirstNugetPath(const TTexts& texts) {
  // The first match ends the search. The "\" in front keeps out names such as "mynuget.exe". The
  // file name is put on anew, so whatever follows it is dropped: the MuiCache name
  // "C:\Tools\nuget.exe.FriendlyAppName" gives "C:\Tools\nuget.exe".
  for (const auto& text : texts)
    if (FastContainsText(u"\\nuget.exe", text)) return ExpandPathDir(text) + u"nuget.exe";
  return Text();
}

void AddPackagesOf(const Text& folder) {
  for (const Text& file : GetDirFiles(folder, u"*.nupkg")) {
    const Text fileName = ExtractLastPathElement(file);
    const Text stem = ExtractFileNameNoExt(fileName);
    // An unpacked package has its signature beside the .nupkg, and its folder name begins with the
    // file's stem: "Sample.Lib.1.2.0.nupkg" in "Sample.Lib.1.2.0\" passes, while a stray
    // "Other.nupkg" in the same folder does not.
    if (!FileExistsCached(folder + u".signature.p7s") || !FastStartsText(stem, ExtractLastPathElement(folder))) continue;
    Text name, version;
    SplitNameAndVersion(stem, name, version);
    TStringList paths;
    paths.Add(folder);
    TApp* app = AddPlatformProgram(name, u"", kKindOrdinary, paths, kNugetAppsCaller, TAppType::appNugetApp);
    if (app == nullptr) continue;
    app->SetMainAppDir(folder, kNugetAppsCaller, true);
    AddFolderData(*app, folder, kNugetAppsCaller);
    if (!version.empty()) app->SetVersion(version, kNugetAppsCaller);
  }
}

}  // namespace

void FindApps_Special_Nuget_Platform() {
  platform::RegNameList names;
  // A MuiCache that cannot be read does not end the pass: the names are emptied, and the PATH
  // folders may still name the client.
  if (GLOB_Registry->EnumValueNames(platform::RegRoot::ClassesRoot, kMuiCacheKey, names) != platform::Status::Ok)
    names.clear();
  const Text a = FirstNugetPath(names);
  const Text b = FirstNugetPath(*GLOB_PathVarDirs);
  // One valid path is enough to go on, whichever of the two sources it came from.
  if (!IsValidFilePath(a, false, false) && !IsValidFilePath(b, false, false)) return;
  TStringList paths;
  for (const Text* path : {&a, &b})
    if (!path->empty()) paths.Add(*path);
  TApp* app = AddPlatformProgram(u"NuGet", u"Microsoft Corporation", kKindOrdinary, paths, kNugetPlatformCaller,
                                 TAppType::appNugetPlatform);
  if (app == nullptr) return;
  for (const Text& path : paths)
    FindApp_AddDataToAppIfExists_AddDataToFoundApp(*app, path, TPathType::ptNotSet, kNugetPlatformCaller);
  const Text perUser[] = {u"Nuget\\", u".Nuget\\", u"Temp\\Nuget\\", u"Temp\\.Nuget\\", u"Temp\\NuGetScratch\\"};
  AddPerUserFolders(*app, perUser, kNugetPlatformCaller);
  AddTempFolders(*app, u"NuGetScratch\\", kNugetPlatformCaller);
  AddTempFolders(*app, u"NuGet\\", kNugetPlatformCaller);
}

void FindApps_Special_Nuget_Apps() {
  TStringList roots;
  for (const TStringList* list : {GLOB_AllUserAppDataDirs, GLOB_AllShortcutDirs, GLOB_PathVarParentDirs})
    for (const Text& root : *list) roots.Add(TrimIncludeTrailingBackslash(root));
  for (const platform::KnownFolder folder : {platform::KnownFolder::ProgramFiles, platform::KnownFolder::ProgramFilesX86}) {
    const Text programFiles = KnownDir(folder);
    if (!programFiles.empty()) roots.Add(programFiles);
  }
  TStringList candidates;
  // The roots come from several lists and may overlap. The sorted list ignores duplicates, so a
  // folder reached by two ways is searched for packages once.
  candidates.SetSorted(true);
  candidates.SetDuplicates(TDuplicates::dupIgnore);
  for (const Text& root : roots) {
    AddSubDirsToList(root, candidates, false);
    // The listing above yields a root's "nuget\" folder itself; this one adds the folders inside
    // it, such as "nuget\Sample.Lib.1.2.0\", where a package can lie.
    for (TextView sub : {u"nuget\\", u".nuget\\"})
      if (DirExistsCached(root + Text(sub))) AddSubDirsToList(root + Text(sub), candidates, false);
  }
  for (const Text& folder : candidates) AddPackagesOf(folder);
}
