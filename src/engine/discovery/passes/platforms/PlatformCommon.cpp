/*
 * Gives the platform finders their common steps: a program is found or created and typed, existing
 * per-user and temp folders are attached to it, and uninstall keys are read for a client or listed
 * for its games. Game keys that a program already holds are left out of the list. IsGameNameTaken
 * keeps its memory in GLOB_AlreadyAddedSpecialAppNames, so a name met once is refused on later
 * calls.
 */
#include "engine/discovery/passes/platforms/PlatformCommon.h"

#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// A value reduced to the folder of the path it names (cleaned first unless
// `asStored`); empty when that is no valid path or common shared data.
Text FolderOfValue(TextView value, bool asStored = false) {
  const Text folder = ExpandPathDir(asStored ? Text(value) : CleanRegValuePath(value));
  return IsValidFilePath(folder, false, false) && !IsCommonSharedDataPath(folder) ? folder : Text();
}

}  // namespace

TApp* AddPlatformProgram(TextView name, TextView publisher, int32_t kind, const TStringList& paths, TextView callerID,
                         TAppType type) {
  TApp* app = FindApp_AddOrGetApp(name, publisher, kind, paths, callerID, TAppType::appNotSet);
  if (app == nullptr) return nullptr;
  // The creating call gets appNotSet and the type follows here, so a program that existed before
  // takes the finder's type too.
  app->SetAppType(type, callerID);
  if (!publisher.empty() && IsValidAppPublisher(publisher)) app->SetPublisher(publisher, callerID);
  // An earlier detection source is kept; only a program without one gets this finder's.
  if (app->DetectionSource().empty()) app->SetDetectionSource(callerID);
  return app;
}

void AddFolderData(TApp& app, TextView folder, TextView callerID) {
  FindApp_AddDataToAppIfExists_AddDataToFoundApp(app, folder, TPathType::ptDir, callerID);
}

void AddPerUserFolders(TApp& app, TextList names, TextView callerID) {
  for (const Text& base : *GLOB_AllUserAppDataDirs) {
    for (const Text& name : names) {
      const Text folder = TrimIncludeTrailingBackslash(base) + name;
      if (DirExistsCached(folder)) AddFolderData(app, folder, callerID);
    }
  }
}

void AddTempFolders(TApp& app, TextView name, TextView callerID) {
  for (TextView variable : {u"temp", u"tmp"}) {
    const Text temp = GetEnvVar(variable);
    if (temp.empty()) continue;
    const Text folder = TrimIncludeTrailingBackslash(temp) + Text(name);
    if (DirExistsCached(folder)) AddFolderData(app, folder, callerID);
  }
}

TClientEntry ReadClientEntry(TextView subKey, bool cleanCommand) {
  TClientEntry entry;
  const platform::RegRoot root = platform::RegRoot::LocalMachine;
  for (const char16_t* keyPath : kUninstallKeyPaths) {
    const Text key = Text(keyPath) + Text(subKey);
    if (!KeyOpens(root, key)) continue;
    entry.FKey = u"HKEY_LOCAL_MACHINE\\" + key + u"\\";
    entry.FIconDir = FolderOfValue(ReadKeyText(root, key, u"DisplayIcon"));
    // InstallLocation names a folder, so the closing backslash keeps its last element from being
    // taken for a file name and cut off.
    entry.FInstallDir = FolderOfValue(ReadKeyText(root, key, u"InstallLocation") + u"\\");
    entry.FCommand = ReadKeyText(root, key, u"QuietUninstallString");
    // Fewer than five characters count as no quiet command, and the ordinary one takes its place.
    if (Length(entry.FCommand) < 5) entry.FCommand = ReadKeyText(root, key, u"UninstallString");
    // The command fills at most one gap: the icon folder, or the install folder when the icon
    // folder is already known. With both missing, the install folder stays empty.
    if (entry.FIconDir.empty())
      entry.FIconDir = FolderOfValue(entry.FCommand, !cleanCommand);
    else if (entry.FInstallDir.empty())
      entry.FInstallDir = FolderOfValue(entry.FCommand, !cleanCommand);
    // The first key that opens decides, even when its values are empty.
    break;
  }
  return entry;
}

std::vector<TGameKey> GameUninstallKeys(TextView prefix) {
  std::vector<TGameKey> keys;
  for (const char16_t* keyPath : kUninstallKeyPaths) {
    for (const TUninstallRoot& root : kUninstallRoots) {
      for (const Text& subKey : KeySubKeyNames(root.FRoot, keyPath)) {
        if (!FastStartsText(prefix, subKey)) continue;
        TGameKey game{root.FRoot, Text(root.FRootText) + keyPath + subKey + u"\\", Text(keyPath) + subKey};
        if (IsDataAdded(game.FItem) || !KeyOpens(game.FRoot, game.FKey)) continue;
        keys.push_back(std::move(game));
      }
    }
  }
  return keys;
}

bool IsGameNameTaken(TextView name) {
  // Asking also records, so ask once per game. "Foo-Bar 2" is stored with its reduced form
  // "FooBar2"; a later "Foo Bar 2" reduces to the same text and is taken. An empty reduced form is
  // left out, or all names made of signs alone would collide.
  const Text reduced = KeepLettersAndDigits(name);
  if (GLOB_AlreadyAddedSpecialAppNames->Exists(name) ||
      (!reduced.empty() && GLOB_AlreadyAddedSpecialAppNames->Exists(reduced)))
    return true;
  GLOB_AlreadyAddedSpecialAppNames->Add(name);
  if (!reduced.empty()) GLOB_AlreadyAddedSpecialAppNames->Add(reduced);
  return false;
}
