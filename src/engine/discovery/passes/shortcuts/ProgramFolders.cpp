// The folders two levels below the program roots, given to the program they
// are named after, or made a program when the name is a common one.
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/CommonProgramName.h"
#include "engine/discovery/passes/PassAttribution.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/passes/platforms/PlatformCommon.h"
#include "engine/discovery/passes/shortcuts/ShortcutPasses.h"
#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kProgramFolderCaller = u"FindApps_Files_From_ProgramFiles";

// These ends carry the backslash because each folder reaches the test with a trailing one.
const Text kSkippedFolderEnds[] = {u"User Pinned\\", u".tmp\\"};
// Matched anywhere in the path, so a folder below "\windowsapps\" is skipped as well as that
// folder itself.
const Text kSkippedFolderParts[] = {u"\\windowsapps\\", u"_neutral_", u"_x86_", u"_x64_", u"roaming\\electron\\"};
const Text kWindowsNameStarts[] = {u"microsoft", u"windows"};
const Text kNoProgramNames[] = {u"license", u"windows"};
// Compared with the parent's whole name. They stop a new program from being made, but not the
// folder from being given to a listed one.
const Text kNoProgramParents[] = {u"desktop", u"start menu", u"onedrive"};

TStringList ProgramFolderRoots() {
  TStringList roots = SortedUniqueList();
  for (const TStringList* list : {GLOB_AllShortcutDirs, GLOB_AllUserAppDataDirs, GLOB_AllAppMainDirs})
    for (const Text& root : list->Strings()) roots.Add(root);
  for (const platform::KnownFolder folder : {platform::KnownFolder::ProgramFiles, platform::KnownFolder::ProgramFilesX86}) {
    const Text root = KnownDir(folder);
    // Without this test an empty root would still add a bare "common files\" to the roots.
    if (root.empty()) continue;
    roots.Add(FastLowerCase(root));
    // KnownDir's path ends in a backslash, so the name is simply appended. As a root of its own,
    // "common files\" has its vendors' folders counted as the first level and their subfolders as
    // the second.
    roots.Add(FastLowerCase(root) + u"common files\\");
  }
  return roots;
}

// The subfolders of every root and their subfolders. Each level is listed
// whole and merged at once: a folder's subfolders land beside it, mid-list.
TStringList ProgramFolderCandidates() {
  // Unsorted on purpose, as a collecting list: a level is merged into a sorted list when its
  // listing is complete, so the list being walked never changes. With the root "c:\program
  // files\", the first level holds "c:\program files\acme\" and the second "c:\program
  // files\acme\writer\".
  TStringList listed;
  for (const Text& root : ProgramFolderRoots()) AddSubDirsToList(root, listed, false);
  TStringList first = SortedUniqueList();
  first.AddStrings(listed);
  listed.Clear();
  for (const Text& folder : first) AddSubDirsToList(folder, listed, false);
  TStringList candidates = SortedUniqueList();
  candidates.AddStrings(first);
  candidates.AddStrings(listed);
  return candidates;
}

bool IsSkippedFolder(TextView folder) {
  return FastEndsWithAnyText(kSkippedFolderEnds, folder) || IsPathOrParentAdded(folder) ||
         IsCommonSharedDataPath(folder) || FastContainsAnyText(kSkippedFolderParts, folder);
}

// The program name a folder's own name gives; empty when it is no common one.
Text FolderProgramName(TextView element) {
  // A name that is common as it stands is returned untouched, digits included. Otherwise its ends
  // are trimmed in two steps and the result must be a common name itself.
  if (IsCommonProgramName(element)) return Text(element);
  const Text trimmed = TrimToLettersPlus(TrimToAlphaNumPlus(element, false), true);
  return IsCommonProgramName(trimmed) ? trimmed : Text();
}

// Tries to find an owner first and makes a program as the last resort. For "c:\program
// files\acme\writer\" the listed programs are asked for "writer", then "acme", then "acme writer",
// and the first that takes the folder ends the search. The folder must come lower-cased and with
// its trailing backslash.
void TakeProgramFolder(const Text& folder) {
  if (IsSkippedFolder(folder)) return;
  const Text element = Trim(ExtractLastPathElement(folder));
  if (FastStartsWithAnyText(kWindowsNameStarts, element) || FastSameTextAny(element, kNoProgramNames)) return;
  // An element unfit for searching skips this one attempt; the parent may still lead to an owner.
  if (!IsInvalidSearchElem(element) &&
      AttributeItem(folder, element, TDataType::dtAppName, TPathType::ptDir, u"FindApps_Files_From_ProgramFiles-1"))
    return;
  const Text parent = Trim(ExtractLastPathElement(ExtractParentPath(folder)));
  // "Common Files" is a shared container and no maker, so neither it nor a name built with it is
  // searched for.
  if (!FastStartsText(u"common file", parent) && !IsInvalidSearchElem(parent)) {
    if (AttributeItem(folder, parent, TDataType::dtAppName, TPathType::ptDir, u"FindApps_Files_From_ProgramFiles-2"))
      return;
    if (AttributeItem(folder, parent + u" " + element, TDataType::dtAppName, TPathType::ptDir,
                      u"FindApps_Files_From_ProgramFiles-3"))
      return;
  }
  // Stands after the attempts above, so a folder under such a parent can still go to a listed
  // program but founds none.
  if (FastStartsWithAnyText(kWindowsNameStarts, parent) || FastSameTextAny(parent, kNoProgramParents)) return;
  const Text name = FolderProgramName(element);
  // A name that is itself a common publisher is refused, or a maker's folder would become a
  // program named after the maker.
  if (name.empty() || !IsValidAppName(name) || IsCommonAppPublisher(name)) return;
  // The parent is taken as publisher when it is a common one and differs from the name: in
  // "acme\writer\" that is "acme". For "writer\writer\" the table is asked instead.
  const Text publisher =
      !FastSameText(parent, name) && IsCommonAppPublisher(parent) ? parent : GetPublisherForAppName(name);
  if (IsAppNameAdded(name, publisher)) return;
  TStringList paths;
  paths.Add(folder);
  TApp* app = FindApp_AddOrGetApp(name, publisher, kKindOrdinary, paths, kProgramFolderCaller, TAppType::appNotSet);
  if (app != nullptr && app->DetectionSource().empty()) app->SetDetectionSource(kProgramFolderCaller);
}

}  // namespace

void FindApps_Files_From_ProgramFiles() {
  // The candidates are all collected before the first is taken. Lower case and the closing
  // backslash are what the path tests in TakeProgramFolder count on.
  for (const Text& candidate : ProgramFolderCandidates())
    TakeProgramFolder(FastLowerCase(TrimIncludeTrailingBackslash(candidate)));
}
