#pragma once
// The steps the platform finders share: creating the program of a finder,
// adding its folders, reading a client's or game's uninstall entry, and the
// memo of game names. User-interface thread only.
#include "engine/discovery/passes/uninstall/UninstallEntries.h"
#include "engine/model/record/App.h"
#include "foundation/containers/StringList.h"
#include <vector>

#include "foundation/text/Text.h"
#include "platform/Registry.h"

// Platform kinds of FindApp_AddOrGetApp.
inline constexpr int32_t kKindOrdinary = 1;
inline constexpr int32_t kKindSteam = 2;
inline constexpr int32_t kKindBigFish = 3;
inline constexpr int32_t kKindPortableApps = 4;

// The program for the finder's find, with its type and, when the finder
// names one, its publisher; nullptr when the name or a publisher is refused.
TApp* AddPlatformProgram(TextView name, TextView publisher, int32_t kind, const TStringList& paths, TextView callerID,
                         TAppType type);
void AddFolderData(TApp& app, TextView folder, TextView callerID);
// Each named subfolder of every per-user application-data folder that exists.
void AddPerUserFolders(TApp& app, TextList names, TextView callerID);
// The named subfolder of the "temp" and the "tmp" folder when it exists.
void AddTempFolders(TApp& app, TextView name, TextView callerID);

// A platform client's uninstall entry under HKEY_LOCAL_MACHINE.
struct TClientEntry {
  Text FKey;  // in the engine's notation; empty when no key opened
  Text FIconDir;
  Text FInstallDir;
  Text FCommand;
};
// The first of the client's keys (the 64-bit one first) that opens; with
// `cleanCommand` a missing icon folder comes from the cleaned command.
TClientEntry ReadClientEntry(TextView subKey, bool cleanCommand);

// An uninstall entry of a game, not owned by any program yet, whose key opens.
struct TGameKey {
  platform::RegRoot FRoot;
  Text FItem;  // in the engine's notation, with the closing "\"
  Text FKey;   // the path under the root
};
// Both uninstall key paths under HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER, in
// the pass's order: the subkeys whose names begin with `prefix`.
std::vector<TGameKey> GameUninstallKeys(TextView prefix);
// Whether the game's name or its letters-and-digits form was taken; otherwise both are recorded.
bool IsGameNameTaken(TextView name);
