/*
 * Turns folders, environment variables and the known ProgramData folder into the paths and lists
 * that the scan steps work on. The listing functions append to a list the caller owns and do not
 * clear it, so several calls can fill one list. The functions that return a path use an empty text
 * for "nothing usable", which callers must test before joining anything to it.
 */
#include "engine/discovery/context/ContextListing.h"

#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/DangerousPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

Text WithTrailingBackslash(TextView folder) {
  // An empty folder would become "\", so callers rule that out first.
  Text result(folder);
  if (!result.ends_with(u'\\')) result += u'\\';
  return result;
}

void AddSubDirsIfExists(TextView folder, TStringList& list) {
  if (DirExistsCached(folder)) AddSubDirsToList(folder, list, false);
}

void AddSubDirsOfAll(const TStringList& folders, TStringList& list) {
  // Copied first when `folders` is `list` itself, which the listing grows.
  if (&folders == &list) {
    const std::vector<Text> parents = folders.Strings();
    for (const Text& folder : parents) AddSubDirsToList(folder, list, false);
    return;
  }
  for (const Text& folder : folders) AddSubDirsToList(folder, list, false);
}

void AddFilesOfDir(TextView folder, TStringList& list) { AddDirFilesToList(folder, list, u"*", false); }

// The options are set while the list is still empty, so no entry is ever added under other rules.
TStringList NewSortedSet() {
  TStringList list;
  list.SetDuplicates(TDuplicates::dupIgnore);
  list.SetCaseSensitive(false);
  list.SetSorted(true);
  return list;
}

Text UsableTempVarFolder(TextView variable) {
  const Text value = GetEnvVar(variable);
  if (value.empty()) return Text();
  const Text folder = WithTrailingBackslash(FastTrimLowerCase(value));
  // A drive root such as "c:\" is exactly three characters long with its backslash, so this length
  // test refuses it.
  if (folder.size() <= 3 || !IsValidFilePath(folder, false, false)) return Text();
  // Temp folders themselves are kept from removal, so the dangerous-path test
  // would refuse every real one: a folder named so passes.
  const Text name = ExtractLastPathElement(folder);
  if (IsDangerousPath(folder) && name != u"temp" && name != u"tmp") return Text();
  return folder;
}

Text AllUsersProfileWithoutJunction() { return AllUsersProfileWithoutJunction(*GLOB_AllUserDirs); }

Text AllUsersProfileWithoutJunction(const TStringList& userDirs) {
  // Just the last path element is compared, ignoring case, so the profiles may be given with or
  // without lower-casing.
  for (const Text& user : userDirs.Strings())
    if (FastSameText(ExtractLastPathElement(user), u"All Users")) return Text();
  std::u16string programData;
  if (platform::Current().knownFolders().Path(platform::KnownFolder::ProgramData, programData) != platform::Status::Ok ||
      programData.empty())
    return Text();
  return TrimIncludeTrailingBackslash(programData);
}
