#pragma once
// The finders of the software platforms (Chocolatey, NuGet, Steam, Big Fish
// and the portable-apps platform): each client becomes a program of its
// platform type, and the software it manages programs of the child type.
// They run in every scan mode; user-interface thread only.
#include "foundation/text/Text.h"

// They fill GLOB_ChocolateyInstallDir and GLOB_PortableAppsPlatformDir (EngineGlobals.h).

// The portable-apps platform's own names (ours to choose): the folder inside
// "PortableApps\" that holds it, its program and its publisher.
inline constexpr TextView kPortablePlatformFolder = u"Platform";
inline constexpr TextView kPortablePlatformProduct = u"Portable Apps Platform";
inline constexpr TextView kPortablePlatformPublisher = u"Portable Apps";

void FindApps_Special_Chocolatey_Platform();
void FindApps_Special_Chocolatey_Apps();
void FindApps_Special_Nuget_Platform();
void FindApps_Special_Nuget_Apps();
void FindApps_Special_Steam_Platform();
void FindApps_Special_Steam_Games();
void FindApps_Special_Steam_Games_m1();
void FindApps_Special_Steam_Games_m2();
void FindApps_Special_BigFish_Platform();
void FindApps_Special_BigFish_Games();
void FindApps_Special_BigFish_Games_m1();
void FindApps_Special_BigFish_Games_m2();
void FindApps_Special_PortableApps_Platform();
void FindApps_Special_PortableApps_Apps();

// The Chocolatey client's uninstall command for a package; empty unless the
// package id holds only letters, digits, ".", "-" and "_" (the command runs).
Text ChocolateyUninstallCommand(TextView packageId);
