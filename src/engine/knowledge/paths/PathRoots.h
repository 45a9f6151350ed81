#pragma once
// Where a path lies relative to the roots every program shares.
#include "foundation/text/Text.h"

// The item lies in a temp folder: at the drive root, in Windows' own, or in a
// profile's AppData. Only the first 64 characters after the drive are read.
bool IsTempPath(TextView path);

// The part of a path or key below its generic root: below Program Files or
// ProgramData, below the profile (and its AppData folder), below
// HKEY_*\Software (and Wow6432Node, and Microsoft\Windows\<x>). Empty for the
// Windows folder.
Text StripGenericPathRoot(TextView path);
