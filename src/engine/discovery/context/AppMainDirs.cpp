// Top folders that hold programs, and the candidate folders of portable programs.
#include "engine/discovery/candidates/DriveRoots.h"
#include "engine/discovery/context/ContextListing.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// Matched anywhere in the whole path, not just in the last name, so "c:\backup\games\" is refused
// because of its parent.
const Text kNotMainDirMarkers[] = {u"microsoft", u"backup", u"temp", u"cache", u"$", u"%", u"\"", u"\\programdata",
                                   u"shared", u"\\common file"};
const Text kMainDirWords[] = {u"program", u"software", u"portable", u"apps", u"games"};

// Looks at the folder, its parent and its grandparent. With "c:\program files\" listed, both
// "c:\program files\a\" and "c:\program files\a\b\" count as held, but a folder one level deeper
// does not.
bool HoldsFolderOrParent(const TStringList& list, TextView folder) {
  const Text parent = ExtractParentPath(folder);
  return list.IndexOf(folder) >= 0 || (!parent.empty() && list.IndexOf(parent) >= 0) ||
         (!parent.empty() && list.IndexOf(ExtractParentPath(parent)) >= 0);
}

// "c:\program files\tool\" -> "c:\program files\"
Text MainDirTopOf(TextView folder) {
  // The second backslash ends the top folder. A path with fewer than two is returned whole.
  const size_t first = folder.find(u'\\');
  const size_t second = first == TextView::npos ? TextView::npos : folder.find(u'\\', first + 1);
  return Text(second == TextView::npos ? folder : folder.substr(0, second + 1));
}

// The length test drops drive roots: "c:\" has three characters, while the shortest folder below a
// root, "c:\a\", has five. The result also depends on what GLOB_AllAppMainDirs holds at the time
// of the call.
bool IsMainDirCandidate(TextView folder) {
  if (folder.size() < 5 || HoldsFolderOrParent(*GLOB_AllAppMainDirs, folder)) return false;
  if (FastContainsAnyText(kNotMainDirMarkers, folder)) return false;
  const Text name = ExtractLastPathElement(folder);
  if (IsAllDigits(name) || IsCommonAppName(name, false, false) || IsCommonAppPublisher(name) ||
      IsCommonSharedDataPath(folder))
    return false;
  // One of the words in the top folder or in the folder's own name is enough: "d:\games\x\" meets
  // this through its top, "c:\tools\my apps\" through its name.
  return FastContainsAnyText(kMainDirWords, MainDirTopOf(folder)) || FastContainsAnyText(kMainDirWords, name);
}

}  // namespace

// The two standard folders go in first, so that candidates just below them are refused as already
// held.
void InstalledApps_Init_GLOB_AllAppMainDirs() {
  GLOB_AllAppMainDirs->Add(u"c:\\program files\\");
  GLOB_AllAppMainDirs->Add(u"c:\\program files (x86)\\");
  TStringList candidates = GetSubDirs(u"c:\\");
  for (const Text& exe : GLOB_RunningExes->Strings()) {
    if (FastStartsText(u"c:\\windows\\", exe)) continue;
    // Two levels up from the executable: "d:\games\tool\tool.exe" gives "d:\games\", the folder
    // that holds the program's folder.
    const Text parent = ExtractParentPath(ExtractParentPath(exe));
    if (!parent.empty()) candidates.Add(parent);
  }
  AddSubDirsOfAll(*GLOB_AllUserAppDataDirs, candidates);
  for (const Text& candidate : candidates) {
    // An accepted folder counts at once for the candidates after it, so the order of the
    // candidates affects the result. A child that comes before its parent can enter beside it.
    if (IsMainDirCandidate(candidate)) GLOB_AllAppMainDirs->Add(candidate);
  }
  StringList_RemoveContainingOthers(*GLOB_AllAppMainDirs);
}

// Needs GLOB_AllUserDirs and GLOB_AllAppMainDirs filled first, since it lists the folders below
// both.
void InstalledApps_Init_GLOB_AllPotPortableAppDirs() {
  TStringList collected;
  for (const Text& user : GLOB_AllUserDirs->Strings()) {
    AddSubDirsToList(user + u"Desktop\\", collected, false);
    AddSubDirsToList(user + u"OneDrive\\Desktop\\", collected, false);
  }
  for (const Text& root : GetLogicalDriveRoots()) AddSubDirsToList(root, collected, false);
  AddSubDirsOfAll(*GLOB_AllAppMainDirs, collected);
  for (const Text& folder : collected) {
    // The word may stand anywhere in the path, and the folder's subfolders are added, not the
    // folder itself. For "d:\portable\" its children are taken; "d:\portableapps\" is passed over.
    if (FastContainsText(u"portable", folder) && !FastContainsText(u"portableapps", folder))
      AddSubDirsToList(folder, *GLOB_AllPotPortableAppDirs, false);
  }
}
