#pragma once
// Whether a text is a plausible Store package name or application identity
// (folder names under WindowsApps and Packages, package repository keys,
// application model ids), as opposed to dotted class names, file names, GUIDs
// and Windows servicing names. The last 50 answers are remembered, strict and
// non-strict apart.
#include "foundation/text/Text.h"

bool IsLikelyPackageName(TextView name, bool strict);
bool IsLikelyPackageNameCore(TextView name, bool strict);
// The rules alone, without the remembered answers and the shortcuts before
// them: what IsLikelyPackageNameCore must always agree with.
bool IsLikelyPackageNameByRules(TextView name, bool strict);
// An "appx..." class id of 31 to 41 characters counts too (`isAppxId` tells which).
bool IsLikelyPackageNameOrAppxId(TextView name, bool& isAppxId);
