#pragma once
// Whether a text is a plausible Store package name or application identity
// (folder names under WindowsApps and Packages, package repository keys,
// application model ids), as opposed to dotted class names, file names, GUIDs
// and Windows servicing names. The last few thousand answers the rules gave
// are remembered, strict and non-strict apart: a scan asks about a package's
// names at each of its items, which lie far apart.
#include "foundation/text/Text.h"

bool IsLikelyPackageName(TextView name, bool strict);
bool IsLikelyPackageNameCore(TextView name, bool strict);
// The first tests of both the strict and the loose test, which ask nothing of
// the remembered answers: a name that fails them is no package name either way.
bool MayBePackageName(TextView name);
// IsLikelyPackageNameCore past those tests, for a name that passed them.
bool IsLikelyPackageNameOfMaybe(TextView name, bool strict);
// The rules alone, without the remembered answers and the shortcuts before
// them: what IsLikelyPackageNameCore must always agree with.
bool IsLikelyPackageNameByRules(TextView name, bool strict);
// An "appx..." class id of 31 to 41 characters counts too (`isAppxId` tells which).
bool IsLikelyPackageNameOrAppxId(TextView name, bool& isAppxId);
