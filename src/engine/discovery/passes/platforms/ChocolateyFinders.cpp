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

bool IsPackageIdChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
         c == u'-' || c == u'_';
}

void AddPackage(const Text& folder) {
  const Text name = ExtractLastPathElement(folder);
  if (name.empty() || name[0] == u'.' || FastSameText(TrimCharsFromEnds(name, u" .", false, false), u"chocolatey") ||
      IsInvalidDataElem(name))
    return;
  TStringList paths;
  paths.Add(folder);
  TApp* app = AddPlatformProgram(name, u"", kKindOrdinary, paths, kChocoAppsCaller, TAppType::appChocolateyApp);
  if (app == nullptr) return;
  app->SetMainAppDir(folder, kChocoAppsCaller, true);
  AddFolderData(*app, folder, kChocoAppsCaller);
  // The package id names the command only when the folder name is one.
  if (!ChocolateyUninstallCommand(name).empty())
    app->SetUninstallString(ChocolateyUninstallCommand(app->NameNoVersion()), kChocoAppsCaller);
  const Text nuspec = folder + name + u".nuspec";
  if (FileExistsCached(nuspec)) {
    const Text xml = ReadTextFile(nuspec);
    const Text version = Trim(GetXmlTagText(xml, u"version"));
    if (!version.empty()) app->SetVersion(version, kChocoAppsCaller);
    const Text authors = Trim(GetXmlTagText(xml, u"authors"));
    if (IsValidAppPublisher(authors)) app->SetPublisher(authors, kChocoAppsCaller);
    const Text id = Trim(GetXmlTagText(xml, u"id"));
    if (!id.empty()) FindApps_Registry_Uninstall_Ex(id, *app);
  }
  FindApps_Registry_Uninstall_Ex(name, *app);
}

}  // namespace

Text ChocolateyUninstallCommand(TextView packageId) {
  if (packageId.empty()) return Text();
  for (const char16_t c : packageId)
    if (!IsPackageIdChar(c)) return Text();
  return u"Choco uninstall " + Text(packageId) + u" -y";
}

void FindApps_Special_Chocolatey_Platform() {
  GLOB_ChocolateyInstallDir.clear();
  const Text value = ReadKeyText(platform::RegRoot::LocalMachine, kChocoEnvironmentKey, u"ChocolateyInstall");
  if (value.empty()) return;
  const Text folder = CleanRegValuePath(TrimIncludeTrailingBackslash(value));
  if (!IsValidFilePath(folder, false, false) || IsCommonSharedDataPath(folder)) return;
  GLOB_ChocolateyInstallDir = TrimIncludeTrailingBackslash(folder);
  TStringList paths;
  paths.Add(GLOB_ChocolateyInstallDir);
  TApp* app = AddPlatformProgram(u"Chocolatey", u"Chocolatey Software", kKindOrdinary, paths, kChocoPlatformCaller,
                                 TAppType::appChocolateyPlatform);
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
  if (!GLOB_ChocolateyInstallDir.empty()) AddSubDirsToList(GLOB_ChocolateyInstallDir + u"lib\\", folders, false);
  const Text programData = KnownDir(platform::KnownFolder::ProgramData);
  const Text defaultLib = programData.empty() ? Text() : programData + u"chocolatey\\lib\\";
  if (!defaultLib.empty() && !FastSameText(GLOB_ChocolateyInstallDir + u"lib\\", defaultLib))
    AddSubDirsToList(defaultLib, folders, false);
  for (const Text& folder : folders) AddPackage(folder);
}
