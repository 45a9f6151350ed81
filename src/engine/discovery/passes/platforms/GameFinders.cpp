// The Steam and Big Fish clients and their games, from uninstall entries and
// from the games' folders.
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/passes/platforms/PlatformCommon.h"
#include "engine/discovery/passes/platforms/PlatformFinders.h"
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/names/InvalidDataElem.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kSteamPlatformCaller = u"FindApps_Special_Steam_Platform";
constexpr TextView kSteamKeysCaller = u"FindApps_Special_Steam_Games_m1";
constexpr TextView kSteamDirsCaller = u"FindApps_Special_Steam_Games_m2";
constexpr TextView kBigFishPlatformCaller = u"FindApps_Special_BigFish_Platform";
constexpr TextView kBigFishKeysCaller = u"FindApps_Special_BigFish_Games_m1";
constexpr TextView kBigFishDirsCaller = u"FindApps_Special_BigFish_Games_m2";
constexpr TextView kBigFishPublisher = u"Big Fish Games, Inc";

TStringList NonEmpty(std::initializer_list<const Text*> texts) {
  TStringList list;
  for (const Text* text : texts)
    if (!text->empty()) list.Add(*text);
  return list;
}

// The client's program from its uninstall entry; nullptr when the entry names no folder.
TApp* AddClient(const TClientEntry& entry, TextView name, TextView publisher, int32_t kind, TextView callerID,
                TAppType type) {
  if (entry.FKey.empty() || (entry.FIconDir.empty() && entry.FInstallDir.empty())) return nullptr;
  // One of the two folders is enough; NonEmpty leaves out the other, so that no empty path is
  // handed on as a place of the client.
  return AddPlatformProgram(name, publisher, kind, NonEmpty({&entry.FIconDir, &entry.FInstallDir}), callerID, type);
}

// Empties the paths of a game's entry that end in one of the client's own names.
void DropClientPaths(TUninstallEntryPaths& paths, TextList clientEnds) {
  // A game's entry can point at its client: an icon path ending in "\Steam\steam.exe" matches
  // "steam.exe" and is emptied. Otherwise AddGameEntryData would give the client's file or folder
  // to the game.
  for (Text* path : {&paths.FIcon, &paths.FFolder, &paths.FUninstaller})
    if (FastEndsWithAnyText(clientEnds, *path)) path->clear();
}

// The registry key is attached in every case, the three paths only where the filters left them.
// The command is set separately from the uninstaller's path, so emptying that path in
// DropClientPaths does not by itself remove the command.
void AddGameEntryData(TApp& app, const TGameKey& key, const TUninstallEntryPaths& paths, TextView callerID) {
  FindApp_AddDataToAppIfExists_AddDataToFoundApp(app, key.FItem, TPathType::ptRegKey, callerID);
  for (const Text* path : {&paths.FIcon, &paths.FFolder, &paths.FUninstaller})
    if (!path->empty()) FindApp_AddDataToAppIfExists_AddDataToFoundApp(app, *path, TPathType::ptNotSet, callerID);
  app.SetUninstallString(paths.FCommand, callerID);
}

// A program of the folder's name is this game, unless it is a game of the
// library under another name and folder: "Half Orbit 2" answers for the
// folder "Half Orbit" by its name without the number, yet is a sequel.
bool IsListedAsThisGame(TextView name, TextView folder) {
  if (!IsAppNameAdded(name, u"")) return false;
  const TApp* named = FindApp_ByName(name, u"");
  // The answer is false only when the program found is a Steam game with a known main folder and
  // differs from this one in both name and folder. For "Half Orbit" the index may return "Half
  // Orbit 2" with its own folder: all the tests fail, and the caller goes on to make a separate
  // program. A game without a main folder cannot be told apart and counts as this one.
  return named == nullptr || named->AppType() != TAppType::appSteamGame || named->MainAppDir().empty() ||
         FastSameText(named->Name(), name) || FastSameText(named->MainAppDir(), folder);
}

// The game folders under the "common" folder of both Program Files folders' Steam.
TStringList SteamGameFolders() {
  TStringList folders;
  for (const platform::KnownFolder root : {platform::KnownFolder::ProgramFiles, platform::KnownFolder::ProgramFilesX86}) {
    const Text programFiles = KnownDir(root);
    // With an empty root the path would become the relative "Steam\steamapps\common\", so a
    // missing Program Files folder is skipped.
    if (!programFiles.empty()) AddSubDirsToList(programFiles + u"Steam\\steamapps\\common\\", folders, false);
  }
  return folders;
}

}  // namespace

void FindApps_Special_Steam_Platform() {
  const TClientEntry entry = ReadClientEntry(u"Steam", true);
  TApp* app = AddClient(entry, u"Steam", u"Valve Corporation", kKindOrdinary, kSteamPlatformCaller,
                        TAppType::appSteamPlatform);
  if (app == nullptr) return;
  for (const Text* path : {&entry.FIconDir, &entry.FInstallDir})
    if (!path->empty()) FindApp_AddDataToAppIfExists_AddDataToFoundApp(*app, *path, TPathType::ptNotSet, kSteamPlatformCaller);
  app->SetUninstallString(entry.FCommand, kSteamPlatformCaller);
  const Text programFilesX86 = KnownDir(platform::KnownFolder::ProgramFilesX86);
  // The main folder is taken from the standard place and only when it exists there. The folders
  // named by the uninstall entry were attached above as data, so a client installed elsewhere
  // still has them.
  if (!programFilesX86.empty() && DirExistsCached(programFilesX86 + u"Steam\\"))
    app->SetMainAppDir(programFilesX86 + u"Steam\\", kSteamPlatformCaller, true);
  FindApp_AddDataToAppIfExists_AddDataToFoundApp(*app, entry.FKey, TPathType::ptRegKey, kSteamPlatformCaller);
  const Text perUser[] = {u"Steam\\", u"Temp\\Steam\\"};
  AddPerUserFolders(*app, perUser, kSteamPlatformCaller);
  AddTempFolders(*app, u"Steam\\", kSteamPlatformCaller);
}

void FindApps_Special_Steam_Games() {
  // The uninstall entries come first because they bring the display name, publisher and uninstall
  // command. The folder pass has only the folder's name to offer and skips the games that are
  // already listed.
  FindApps_Special_Steam_Games_m1();
  FindApps_Special_Steam_Games_m2();
}

void FindApps_Special_Steam_Games_m1() {
  const Text clientEnds[] = {u"steam\\", u"steam.exe"};
  for (const TGameKey& key : GameUninstallKeys(u"Steam App")) {
    const Text name = Trim(ReadKeyText(key.FRoot, key.FKey, u"DisplayName"));
    // A missing DisplayName reads as empty and drops out here as well, together with names of one
    // or two characters.
    if (Length(name) < 3) continue;
    // Recorded before the tests that follow, so the name is remembered even when its entry makes
    // no new program.
    AddKnownGoodAppName(name);
    if (IsGameNameTaken(name)) continue;
    // Leaves out the client itself and entries whose display name is a mere label: "Steam App 123"
    // begins with "Steam App" and names no game.
    if (!IsValidAppName(name) || FastSameText(name, u"Steam") || FastStartsText(u"SteamApp", name) ||
        FastStartsText(u"Steam App", name))
      continue;
    TUninstallEntryPaths paths = ReadUninstallEntryPaths(key.FRoot, key.FKey, false);
    DropClientPaths(paths, clientEnds);
    DropUninstallEntryPaths(paths, false);
    const Text publisher = Trim(ReadKeyText(key.FRoot, key.FKey, u"Publisher"));
    TStringList itemPaths;
    // The registry item stands for the game here, not a folder, so an entry whose paths were all
    // emptied can still lead to a program.
    itemPaths.Add(key.FItem);
    TApp* app = AddPlatformProgram(name, publisher, kKindSteam, itemPaths, kSteamKeysCaller, TAppType::appSteamGame);
    if (app == nullptr) continue;
    AddGameEntryData(*app, key, paths, kSteamKeysCaller);
    if (!paths.FFolder.empty()) app->SetMainAppDir(paths.FFolder, kSteamKeysCaller, true);
  }
}

void FindApps_Special_Steam_Games_m2() {
  for (const Text& folder : SteamGameFolders()) {
    const Text name = ExtractLastPathElement(folder);
    // The "common" folder also holds parts that games share: "Steamworks Shared" is caught by its
    // beginning as well as by its end.
    if (IsInvalidDataElem(name) || FastStartsText(u"steam", name) || FastEndsText(u"shared", name)) continue;
    if (IsGameNameTaken(name) || IsListedAsThisGame(name, folder)) continue;
    TStringList paths;
    paths.Add(folder);
    TApp* app = AddPlatformProgram(name, u"", kKindSteam, paths, kSteamDirsCaller, TAppType::appSteamGame);
    if (app == nullptr) continue;
    app->SetMainAppDir(folder, kSteamDirsCaller, true);
    AddFolderData(*app, folder, kSteamDirsCaller);
    // The leading "\" makes the whole file name count: for the folder "Orbit", a shortcut
    // "...\Orbit.url" matches and "...\Half Orbit.url" does not.
    const Text shortcutEnd = u"\\" + name + u".url";
    const TStringList shortcuts = GLOB_AllShortcuts->GetKeys();
    // HasData keeps a shortcut the program already holds from being added a second time.
    for (const Text& shortcut : shortcuts)
      if (FastEndsText(shortcutEnd, shortcut) && !app->HasData(shortcut, 0))
        app->AddData(shortcut, TPathType::ptFile, kSteamDirsCaller, false);
  }
}

void FindApps_Special_BigFish_Platform() {
  const TClientEntry entry = ReadClientEntry(u"BFGC", false);
  TApp* app = AddClient(entry, u"Big Fish: Game Manager", kBigFishPublisher, kKindBigFish, kBigFishPlatformCaller,
                        TAppType::appBigFishPlatform);
  if (app == nullptr) return;
  if (!entry.FIconDir.empty())
    FindApp_AddDataToAppIfExists_AddDataToFoundApp(*app, entry.FIconDir, TPathType::ptNotSet, kBigFishPlatformCaller);
  // Here the main folder comes straight from the uninstall entry; an entry that names only an icon
  // folder sets none.
  if (!entry.FInstallDir.empty()) app->SetMainAppDir(entry.FInstallDir, kBigFishPlatformCaller, true);
  app->SetUninstallString(entry.FCommand, kBigFishPlatformCaller);
  FindApp_AddDataToAppIfExists_AddDataToFoundApp(*app, entry.FKey, TPathType::ptRegKey, kBigFishPlatformCaller);
  const Text perUser[] = {u"bfgclient\\", u"BigFishCache\\"};
  AddPerUserFolders(*app, perUser, kBigFishPlatformCaller);
  // The client's cache at the top of the system drive.
  const Text windows = KnownDir(platform::KnownFolder::Windows);
  if (Length(windows) > 3) {
    // The first three characters are the drive's root: "C:\Windows\" gives "C:\" and so
    // "C:\BigFishCache\". The length test keeps out an empty Windows folder, which would leave a
    // relative path.
    const Text cache = windows.substr(0, 3) + u"BigFishCache\\";
    if (DirExistsCached(cache)) AddFolderData(*app, cache, kBigFishPlatformCaller);
  }
  AddTempFolders(*app, u"BigFishCache\\", kBigFishPlatformCaller);
}

void FindApps_Special_BigFish_Games() {
  // Entries before folders, as for Steam: the folder pass then skips names that are taken and
  // folders that a program already holds.
  FindApps_Special_BigFish_Games_m1();
  FindApps_Special_BigFish_Games_m2();
}

void FindApps_Special_BigFish_Games_m1() {
  const Text clientEnds[] = {u"bfgclient\\", u"bfgclient.exe"};
  for (const TGameKey& key : GameUninstallKeys(u"BFG-")) {
    const Text name = Trim(ReadKeyText(key.FRoot, key.FKey, u"DisplayName"));
    if (Length(name) < 3) continue;
    AddKnownGoodAppName(name);
    if (IsGameNameTaken(name) || !IsValidAppName(name)) continue;
    TUninstallEntryPaths paths = ReadUninstallEntryPaths(key.FRoot, key.FKey, false);
    DropClientPaths(paths, clientEnds);
    DropUninstallEntryPaths(paths, false);
    Text publisher = Trim(ReadKeyText(key.FRoot, key.FKey, u"Publisher"));
    // An invalid publisher is emptied so that the next line treats it like a missing one; either
    // way the game gets the Big Fish publisher.
    if (!IsValidAppPublisher(publisher)) publisher.clear();
    if (publisher.empty()) publisher = Text(kBigFishPublisher);
    TStringList itemPaths;
    itemPaths.Add(key.FItem);
    TApp* app = AddPlatformProgram(name, publisher, kKindBigFish, itemPaths, kBigFishKeysCaller, TAppType::appBigFishGame);
    if (app == nullptr) continue;
    if (!paths.FFolder.empty()) app->SetMainAppDir(paths.FFolder, kBigFishKeysCaller, true);
    AddGameEntryData(*app, key, paths, kBigFishKeysCaller);
  }
}

void FindApps_Special_BigFish_Games_m2() {
  TStringList folders;
  for (const platform::KnownFolder root : {platform::KnownFolder::ProgramFiles, platform::KnownFolder::ProgramFilesX86}) {
    const Text programFiles = KnownDir(root);
    if (!programFiles.empty()) AddSubDirsToList(programFiles, folders, false);
  }
  // These folders are candidates themselves, while Program Files contributes its subfolders. The
  // closing "\" is needed because "LaunchGame.bfg" is appended directly below.
  for (const Text& dir : *GLOB_AllUserAppDataDirs) folders.Add(TrimIncludeTrailingBackslash(dir));
  for (const Text& candidate : folders) {
    // The name is later taken from this lower-case form, so a folder "Mystery Manor" reaches
    // AddPlatformProgram as "mystery manor".
    const Text folder = FastLowerCase(candidate);
    // "LaunchGame.bfg" is what marks a folder as a Big Fish game; without that test ordinary
    // program folders would become games. It stands last, so the file is looked for only in
    // folders that are neither shared nor already held by a program.
    if (IsCommonSharedDataPath(folder) || IsDataAdded(folder) || !FileExistsCached(folder + u"LaunchGame.bfg")) continue;
    const Text name = ExtractLastPathElement(folder);
    if (IsInvalidDataElem(name) || IsGameNameTaken(name)) continue;
    TStringList paths;
    paths.Add(folder);
    TApp* app = AddPlatformProgram(name, kBigFishPublisher, kKindBigFish, paths, kBigFishDirsCaller, TAppType::appBigFishGame);
    if (app == nullptr) continue;
    app->SetMainAppDir(folder, kBigFishDirsCaller, true);
    AddFolderData(*app, folder, kBigFishDirsCaller);
  }
}
