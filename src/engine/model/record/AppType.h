#pragma once
// The kind of a program. Ordinals are compared, so the order is behaviour.
#include "foundation/text/Text.h"

enum class TAppType {
  appLeftover,
  appNormal,
  appPortable,
  appBuiltinSimpleApp,
  appSystemComponent,
  appWindowsUpdate,
  appChocolateyPlatform,  // the platform family runs from here ...
  appChocolateyApp,
  appSteamPlatform,
  appSteamGame,
  appNugetPlatform,
  appNugetApp,
  appBigFishPlatform,
  appBigFishGame,
  appPortAppsComPlatform,
  appPortAppsComApp,  // ... to here
  appAppx,
  appNotSet,
};

// The type texts of the program report; any other value gives "error".
Text AppTypeToStr(TAppType appType);
bool IsPlatformAppType(TAppType appType);
bool IsPlatformFamilyAppType(TAppType appType);
