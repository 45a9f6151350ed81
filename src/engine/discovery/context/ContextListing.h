#pragma once
// Small listing helpers the context and candidate steps share. Stateless.
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// The application-data folders of a profile, below the profile's folder.
inline constexpr TextView UserAppDataSubPaths[] = {u"AppData\\Local\\", u"AppData\\Locallow\\", u"AppData\\Roaming\\"};
// The folder whose sub-folders are the profiles.
inline constexpr TextView UsersFolder = u"c:\\users\\";

// `folder` with a trailing "\" (unchanged when it has one).
Text WithTrailingBackslash(TextView folder);
// Appends the direct subfolders (with "\") of `folder` when it exists.
void AddSubDirsIfExists(TextView folder, TStringList& list);
// Appends the direct subfolders of every folder of `folders`.
void AddSubDirsOfAll(const TStringList& folders, TStringList& list);
// Appends the files directly in `folder`.
void AddFilesOfDir(TextView folder, TStringList& list);
// The folder an environment variable such as "tmp" names, trimmed, lower-case,
// with "\"; empty when it is unset or empty, no valid path, a drive root or a
// dangerous path other than a folder named "temp" or "tmp", so that no step
// lists a drive or a system folder as temp data.
Text UsableTempVarFolder(TextView variable);
// The all-users profile (ProgramData) when no profile folder is the "All
// Users" junction that leads there on Windows (a Wine prefix has none); else empty.
Text AllUsersProfileWithoutJunction();
// The same for the profile folders given.
Text AllUsersProfileWithoutJunction(const TStringList& userDirs);
// A sorted set: sorted, no duplicates, case ignored.
TStringList NewSortedSet();
