// The Chocolatey client and the packages in its "lib" folders.
#include "engine/discovery/helpers/TextFiles.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/passes/platforms/PlatformCommon.h"
#include "engine/discovery/passes/platforms/PlatformFinders.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/names/InvalidDataElem.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/attribution/Attribution.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kChocoPlatformCaller = u"FindApps_Special_Chocolatey_Platform";
constexpr TextView kChocoAppsCaller = u"FindApps_Special_Chocolatey_Apps";
constexpr TextView kChocoEnvironmentKey = u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment\\";

// Blanks, quotes, command-line operators and letters outside ASCII all fail, which lets an id that
// passes stand unquoted in the uninstall command.
bool IsPackageIdChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
         c == u'-' || c == u'_';
}

void AddPackage(const Text& folder) {
  const Text name = ExtractLastPathElement(folder);
  // The client sits among its own packages in "lib", but FindApps_Special_Chocolatey_Platform
  // makes its program, so it is left out here. Folders that begin with a dot are not taken as
  // packages either.
  if (name.empty() || name[0] == u'.' || FastSameText(TrimCharsFromEnds(name, u" .", false, false), u"chocolatey") ||
      IsInvalidDataElem(name))
    return;
  TStringList paths;
  paths.Add(folder);
  TApp* app = AddPlatformProgram(name, u"", kKindOrdinary, paths, kChocoAppsCaller, TAppType::appChocolateyApp);
  if (app == nullptr) return;
  app->SetMainAppDir(folder, kChocoAppsCaller, true);
  AddFolderData(*app, folder, kChocoAppsCaller);
  // The folder name is the package id; a name without its version ("python"
  // for "python3") may be another package.
  const Text command = ChocolateyUninstallCommand(name);
  if (!command.empty()) app->SetUninstallString(command, kChocoAppsCaller);
  // The folder ends in "\" and the manifest bears the package's name, so "lib\python3\" leads to
  // "lib\python3\python3.nuspec". Without a manifest the package keeps its program but gets no
  // version or authors from here.
  const Text nuspec = folder + name + u".nuspec";
  if (FileExistsCached(nuspec)) {
    const Text xml = ReadTextFile(nuspec);
    // Unescaping comes before trimming, so that blanks written as character entities at either end
    // are trimmed too.
    auto tag = [&xml](TextView name) { return Trim(XmlUnescape(GetXmlTagText(xml, name))); };
    const Text version = tag(u"version");
    if (!version.empty()) app->SetVersion(version, kChocoAppsCaller);
    const Text authors = tag(u"authors");
    if (IsValidAppPublisher(authors)) app->SetPublisher(authors, kChocoAppsCaller);
    const Text id = tag(u"id");
    // The manifest's id is looked up here only when it differs from the folder name, because the
    // call after this block looks up the folder name in any case.
    if (!id.empty() && !FastSameText(id, name)) FindApps_Registry_Uninstall_Ex(id, *app);
  }
  FindApps_Registry_Uninstall_Ex(name, *app);
}

}  // namespace

// One character outside the permitted set makes the whole command empty, and AddPackage then sets
// none: "python3" gives "Choco uninstall python3 -y", while "my app" gives nothing because of its
// blank.
Text ChocolateyUninstallCommand(TextView packageId) {
  if (packageId.empty()) return Text();
  for (const char16_t c : packageId)
    if (!IsPackageIdChar(c)) return Text();
  return u"Choco uninstall " + Text(packageId) + u" -y";
}

void FindApps_Special_Chocolatey_Platform() {
  // Emptied first, so that each early return below leaves no folder from an earlier run.
  // FindApps_Special_Chocolatey_Apps reads this global and does nothing while it is empty, so this
  // pass has to run before that one.
  GLOB_ChocolateyInstallDir.clear();
  const Text value = ReadKeyText(platform::RegRoot::LocalMachine, kChocoEnvironmentKey, u"ChocolateyInstall");
  if (value.empty()) return;
  const Text folder = CleanRegValuePath(TrimIncludeTrailingBackslash(value));
  if (!IsValidFilePath(folder, false, false) || IsCommonSharedDataPath(folder)) return;
  // Set only after the folder has passed both tests. The closing "\" is ensured once more after
  // the cleaning, because "choco.exe" and "lib\" are appended to it directly.
  GLOB_ChocolateyInstallDir = TrimIncludeTrailingBackslash(folder);
  TStringList paths;
  paths.Add(GLOB_ChocolateyInstallDir);
  TApp* app = AddPlatformProgram(u"Chocolatey", u"Chocolatey Software", kKindOrdinary, paths, kChocoPlatformCaller,
                                 TAppType::appChocolateyPlatform);
  // The install folder stays set when no program comes back, so the packages are still looked for.
  if (app == nullptr) return;
  AddFolderData(*app, GLOB_ChocolateyInstallDir, kChocoPlatformCaller);
  FindApp_AddDataToAppIfExists_AddDataToFoundApp(
      *app, u"HKEY_LOCAL_MACHINE\\" + Text(kChocoEnvironmentKey) + u" : ChocolateyInstall", TPathType::ptRegEntry,
      kChocoPlatformCaller);
  const Text exe = GLOB_ChocolateyInstallDir + u"choco.exe";
  if (FileExistsCached(exe)) app->SetMainExeFile(exe, kChocoPlatformCaller, false);
  const Text perUser[] = {u"Chocolatey\\", u".Chocolatey\\", u"Temp\\Chocolatey\\"};
  AddPerUserFolders(*app, perUser, kChocoPlatformCaller);
  AddTempFolders(*app, u"Chocolatey\\", kChocoPlatformCaller);
}

void FindApps_Special_Chocolatey_Apps() {
  TStringList folders;
  folders.SetSorted(true);
  folders.SetDuplicates(TDuplicates::dupIgnore);
  // Only the folder the machine's own settings name: any user may create a
  // "chocolatey\\lib" folder in ProgramData and give it packages of any name.
  if (GLOB_ChocolateyInstallDir.empty()) return;
  AddSubDirsToList(GLOB_ChocolateyInstallDir + u"lib\\", folders, false);
  for (const Text& folder : folders) AddPackage(folder);
}
