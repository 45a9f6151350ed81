#pragma once
// The engine's fixed vocabulary as immutable string trees. InitBuiltinStringTrees
// builds every one of them on its first call; they are never emptied or freed.
// Built on the user-interface thread; read-only afterwards, so any thread may read them.
#include <cstdint>

#include "foundation/containers/FastStringTree.h"
#include "foundation/text/Text.h"

// Builds every tree below unless GLOB_BuiltinDangerousPaths exists already.
void InitBuiltinStringTrees();

// The word that an integer-array entry stands for: Values holds a key element
// followed by Count numbers. Empty for an empty array.
Text UnscrambleIntArrayString(const int32_t* Values, int32_t Count);

// Null until InitBuiltinStringTrees ran.
extern TFastStringTree* GLOB_BuiltinDangerousPaths;          // keys of GetDangerousPathKey
extern TFastStringTree* GLOB_BuiltinClsids;                  // ids in the compared form (see clsids.txt)
extern TFastStringTree* GLOB_BuiltinInterfaceIds;
extern TFastStringTree* GLOB_BuiltinAppIds;
extern TFastStringTree* GLOB_BuiltinInstallerComponentIds;
extern TFastStringTree* GLOB_BuiltinClassWords;
extern TFastStringTree* GLOB_BuiltinExeExtensions;
extern TFastStringTree* GLOB_BuiltinMimeTypes;
extern TFastStringTree* GLOB_BuiltinCommonPathElems;         // folders below the drive, each ending in "\"
extern TFastStringTree* GLOB_BuiltinSkipSoftwareKeys;
extern TFastStringTree* GLOB_BuiltinGivenNames;
extern TFastStringTree* GLOB_BuiltinWindowsExeNames;
extern TFastStringTree* GLOB_BuiltinClassesSubkeys;
extern TFastStringTree* GLOB_BuiltinGenericDataElems;
extern TFastStringTree* GLOB_BuiltinBadSearchElems;
extern TFastStringTree* GLOB_BuiltinSpecialAppNames;
extern TFastStringTree* GLOB_BuiltinWindowsAppsAndGames;
extern TFastStringTree* GLOB_BuiltinCommonShortcutNames;     // generic paths of ".lnk" files
extern TFastStringTree* GLOB_BuiltinCommonExeNames;          // generic paths of ".exe" files
extern TFastStringTree* GLOB_BuiltinCommonFileNames;         // generic paths of other files
