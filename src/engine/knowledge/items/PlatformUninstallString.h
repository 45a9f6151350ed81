#pragma once
// Whether a command line, path or registry item belongs to one of the game
// and package platforms (Steam, Chocolatey, NuGet, the Big Fish client),
// whose entries the platform finders handle. Stateless.
#include "foundation/text/Text.h"

// Any of the four tests below, on the text stripped of enclosing blanks and
// quotes (and of percent signs when it starts with a variable, which stays
// unexpanded); False for texts of fewer than 5 characters.
bool IsPlatformUninstallString(TextView text);
// The tests on the prepared text; case is ignored.
bool IsSteamUninstallString(TextView text);
bool IsChocolateyUninstallString(TextView text);
bool IsNugetUninstallString(TextView text);
bool IsBigFishUninstallString(TextView text);
