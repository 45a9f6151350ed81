#pragma once
// Listing the files or sub-folders of one folder, optionally together with the
// same folder under the other Program Files root. Listing never fails: a folder
// that is missing or unreadable gives what was gathered (normally nothing);
// only the checked forms tell a failure.
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"
#include "platform/FileSystem.h"

// The mask of the sub-folder listings.
inline constexpr TextView SubDirsMask = u"*";

TStringList GetDirFiles(TextView dir, TextView mask);
TStringList ListDirFiles(TextView dir, TextView mask, bool alsoOtherProgramFiles);
void AddDirFilesToList(TextView dir, TStringList& list, TextView mask, bool alsoOtherProgramFiles);
// Append to `list` and answer False when the listing failed (what it gathered is
// appended all the same); a missing folder lists as empty. For decisions that
// must not take "can't tell" for "empty".
bool ListDirFilesChecked(TextView dir, TextView mask, TStringList& list);
bool ListSubDirsChecked(TextView dir, TStringList& list);
// Appends the folders (or files) of a listing of `dir`, joined with `dir` as given.
void AppendListedEntries(TextView dir, const std::vector<platform::FileEntry>& entries, bool folders,
                         TStringList& list);
// Each sub-folder ends with "\".
TStringList GetSubDirs(TextView dir);
TStringList ListSubDirs(TextView dir, bool alsoOtherProgramFiles);
void AddSubDirsToList(TextView dir, TStringList& list, bool alsoOtherProgramFiles);
// The only "*.exe" file of the folder, or the empty text.
Text GetSingleExeInDir(TextView dir);
