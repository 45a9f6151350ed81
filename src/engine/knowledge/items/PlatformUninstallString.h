#pragma once
// Whether a command line, path or registry item belongs to one of the game
// and package platforms (Steam, Chocolatey, NuGet, the Big Fish client),
// whose entries the platform finders handle. Stateless apart from the
// environment answers of the expansion.
#include "foundation/text/Text.h"

bool IsPlatformUninstallString(TextView command);
