/*
 * Gives a program type its text and sorts types into platforms and platform families. The text
 * repeats the enumerator's spelling, so renaming one does not change what is written until its
 * case is edited too. The platform test names its values one by one, while the family test depends
 * on the order of the enum.
 */
#include "engine/model/record/AppType.h"

Text AppTypeToStr(TAppType appType) {
  switch (appType) {
    case TAppType::appLeftover: return u"appLeftover";
    case TAppType::appNormal: return u"appNormal";
    case TAppType::appPortable: return u"appPortable";
    case TAppType::appBuiltinSimpleApp: return u"appBuiltinSimpleApp";
    case TAppType::appSystemComponent: return u"appSystemComponent";
    case TAppType::appWindowsUpdate: return u"appWindowsUpdate";
    case TAppType::appChocolateyPlatform: return u"appChocolateyPlatform";
    case TAppType::appChocolateyApp: return u"appChocolateyApp";
    case TAppType::appSteamPlatform: return u"appSteamPlatform";
    case TAppType::appSteamGame: return u"appSteamGame";
    case TAppType::appNugetPlatform: return u"appNugetPlatform";
    case TAppType::appNugetApp: return u"appNugetApp";
    case TAppType::appBigFishPlatform: return u"appBigFishPlatform";
    case TAppType::appBigFishGame: return u"appBigFishGame";
    case TAppType::appPortAppsComPlatform: return u"appPortAppsComPlatform";
    case TAppType::appPortAppsComApp: return u"appPortAppsComApp";
    case TAppType::appAppx: return u"appAppx";
    case TAppType::appNotSet: return u"appNotSet";
  }
  // Reached only by a value no case matches, such as a number cast to the type.
  return u"error";
}

bool IsPlatformAppType(TAppType appType) {
  return appType == TAppType::appChocolateyPlatform || appType == TAppType::appSteamPlatform ||
         appType == TAppType::appNugetPlatform || appType == TAppType::appBigFishPlatform ||
         appType == TAppType::appPortAppsComPlatform;
}

// Both ends count, with whatever is declared between them; reordering the enum changes the answer.
bool IsPlatformFamilyAppType(TAppType appType) {
  return appType >= TAppType::appChocolateyPlatform && appType <= TAppType::appPortAppsComApp;
}
