#include "ui/applist/TopBarChoices.h"

const std::array<TTopBarAppTypeBox, kTopBarAppTypeCount>& TopBarAppTypeBoxes() {
  static const std::array<TTopBarAppTypeBox, kTopBarAppTypeCount> boxes = {{
      {{u"chkAppTypeLeftover", u"Leftover", u"Uninstaller.apptype-Leftover"}, TAppType::appLeftover},
      {{u"chkAppTypeWinUpdate", u"Windows update", u"Uninstaller.apptype-winupdate"}, TAppType::appWindowsUpdate},
      {{u"chkAppTypeSteamApp", u"Steam game", u"Uninstaller.apptype-steam"}, TAppType::appSteamGame},
      {{u"chkAppTypePortable", u"Portable", u"Uninstaller.apptype-portable"}, TAppType::appPortable},
      {{u"chkAppTypeChocoApp", u"Chocolatey app", u"Uninstaller.apptype-choco"}, TAppType::appChocolateyApp},
      {{u"chkAppTypeNugetApp", u"NuGet app", u"Uninstaller.apptype-nuget"}, TAppType::appNugetApp},
      {{u"chkAppTypeBigFishPlat", u"Platform: Big Fish Game Manager", u"Uninstaller.apptype-platform-bigfish"},
       TAppType::appBigFishPlatform},
      {{u"chkAppTypeNormal", u"Normal", u"Uninstaller.apptype-normal"}, TAppType::appNormal},
      {{u"chkAppTypeStore", u"Microsoft Store app", u"Uninstaller.apptype-ms-store"}, TAppType::appAppx},
      {{u"chkAppTypePortPlat", u"Platform: PortableApps.com", u"Uninstaller.apptype-platform-portableappscom"},
       TAppType::appPortAppsComPlatform},
      {{u"chkAppTypeBuiltin", u"Windows builtin app", u"Uninstaller.apptype-builtin"}, TAppType::appBuiltinSimpleApp},
      {{u"chkAppTypeSystem", u"Windows component", u"Uninstaller.apptype-component"}, TAppType::appSystemComponent},
      {{u"chkAppTypeSteamPlat", u"Platform: Steam", u"Uninstaller.apptype-platform-steam"},
       TAppType::appSteamPlatform},
      {{u"chkAppTypeBigFishApp", u"Big Fish Game", u"Uninstaller.apptype-bigfish"}, TAppType::appBigFishGame},
      {{u"chkAppTypeChocoPlat", u"Platform: Chocolatey", u"Uninstaller.apptype-platform-chocolatey"},
       TAppType::appChocolateyPlatform},
      {{u"chkAppTypeNugetPlat", u"Platform: NuGet", u"Uninstaller.apptype-platform-nuget"},
       TAppType::appNugetPlatform},
      {{u"chkAppTypePortApp", u"PortableApps.com app", u"Uninstaller.apptype-portableappscom"},
       TAppType::appPortAppsComApp},
  }};
  return boxes;
}

const std::array<TTopBarChoice, kTopBarFilterCount>& TopBarFilterBoxes() {
  static const std::array<TTopBarChoice, kTopBarFilterCount> boxes = {{
      {u"chkFilterNoMicrosoft", u"Don't list anything from Microsoft", u"uninstaller.no-microsoft"},
      {u"chkFilterNoSmall", u"Don't list software that is less than 10 MB", u"uninstaller.no-smoll"},
      {u"chkFilterOnlyNew", u"Only list software installed in the last 7 days", u"uninstaller.only-new-apps"},
  }};
  return boxes;
}

const std::array<TTopBarChoice, kTopBarSortCount>& TopBarSortChoices() {
  static const std::array<TTopBarChoice, kTopBarSortCount> choices = {{
      {u"rdSortName1", u"Name (A to Z)", u"uninstaller.sort-name-1"},
      {u"rdSortName2", u"Name (Z to A)", u"uninstaller.sort-name-2"},
      {u"rdSortSize1", u"Size (Largest first)", u"uninstaller.sort-size-1"},
      {u"rdSortSize2", u"Size (Smallest first)", u"uninstaller.sort-size-2"},
      {u"rdSortAge1", u"Age (Newest first)", u"uninstaller.sort-age-1"},
      {u"rdSortAge2", u"Age (Oldest first)", u"uninstaller.sort-age-2"},
  }};
  return choices;
}

std::optional<int32_t> TopBarAppTypePosition(TAppType appType) {
  const auto& boxes = TopBarAppTypeBoxes();
  for (int32_t i = 0; i < kTopBarAppTypeCount; ++i)
    if (boxes[static_cast<size_t>(i)].AppType == appType) return i;
  return std::nullopt;
}
