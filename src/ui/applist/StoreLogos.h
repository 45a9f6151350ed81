#pragma once
// Where a Store package keeps the logo the list shows for it: the asset
// folders and logo names, in the order they are tried. Stateless.
#include <array>
#include <vector>

#include "foundation/text/Text.h"

extern const std::array<TextView, 6> StoreLogoAssetFolders;
extern const std::array<TextView, 23> StoreLogoBaseNames;

// Whether the logo search looks under `path` at all: paths below "C:\Program…".
bool StoreLogo_Applies(TextView path);
// The folder whose asset folders are searched: the folder of an ".exe", else
// `path` itself; with a trailing backslash.
Text StoreLogo_PackageFolder(TextView path);
// The files tried in one asset folder (with its trailing backslash), in
// order: every logo name as ".png", then every one as ".jpg".
std::vector<Text> StoreLogo_Candidates(TextView assetFolder);
