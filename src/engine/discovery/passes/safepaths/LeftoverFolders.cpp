// Leftover programs: folders under the program roots and the application
// data that are named like a common program, hold no executable and belong
// to no program or publisher of the scan.
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/helpers/FolderContents.h"
#include "engine/discovery/passes/CommonProgramName.h"
#include "engine/discovery/passes/platforms/PlatformCommon.h"
#include "engine/discovery/passes/safepaths/SafePathPasses.h"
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
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kLeftoverCaller = u"FindApps_Leftovers_From_ProgDirs";
// In UTF-16 units: "c:\a" has four and is refused before any other test.
constexpr int32_t kShortestLeftoverFolder = 5;
constexpr int32_t kShortestLeftoverName = 4;

const Text kNoLeftoverStarts[] = {u"microsoft", u"windows", u"chromium"};

// Gathered whole before the first folder is judged. The list is sorted and unique, so a folder
// reached through two roots is judged once.
TStringList LeftoverCandidates() {
  TStringList folders = SortedUniqueList();
  for (const TStringList* roots : {GLOB_AllAppMainDirs, GLOB_AllUserAppDataDirs})
    for (const Text& root : roots->Strings()) AddSubDirsToList(root, folders, false);
  return folders;
}

bool IsPublisherOfAProgram(TextView name) { return FindApp_ByPublisherName(name, false) != nullptr; }

// The leftover program's name; empty when the folder is no leftover.
Text LeftoverName(const Text& folder, const Text& element) {
  if (Length(folder) < kShortestLeftoverFolder || FastStartsText(u"microsoft", element) ||
      IsInvalidSearchElem(element) || IsPathOrParentAdded(folder) || IsCommonSharedDataPath(folder))
    return Text();
  // Asked without a publisher here; the caller asks again once the table has given one for the
  // name.
  if (IsAppNameAdded(element, u"") || IsPublisherOfAProgram(element)) return Text();
  // A folder "Acme Writer" is refused when a listed program's publisher is "Acme". The comparison
  // spares a one-word name the same look-up twice.
  const Text firstWord = GetFirstWord(element);
  if (firstWord != element && IsPublisherOfAProgram(firstWord)) return Text();
  // From here on the trimmed name is judged, so "Acme Writer 2" is tested as "Acme Writer". The
  // tests for a listed name and for the Microsoft start are repeated because trimming can uncover
  // a match that the raw element hid.
  const Text name = TrimToLettersPlus(element, false);
  if (Length(name) < kShortestLeftoverName || FastStartsWithAnyText(kNoLeftoverStarts, name)) return Text();
  if (!IsValidAppName(name) || !IsCommonProgramName(name) || IsAppNameAdded(name, u"") ||
      HasKnownAppName(name, false, false))
    return Text();
  // The folder's contents are looked at last, after every test of its path and name has passed.
  return DirHasNoExe(folder) ? name : Text();
}

}  // namespace

void FindApps_Leftovers_From_ProgDirs() {
  for (const Text& folder : LeftoverCandidates()) {
    const Text element = ExtractLastPathElement(folder);
    const Text name = LeftoverName(folder, element);
    if (name.empty()) continue;
    const Text publisher = GetPublisherForAppName(name);
    // This must come before FindApp_AddOrGetApp, which can hand back a program already listed: the
    // type set below is not conditional and would turn that program into a leftover.
    if (IsAppNameAdded(name, publisher)) continue;
    TStringList paths;
    paths.Add(folder);
    TApp* app = FindApp_AddOrGetApp(name, publisher, kKindOrdinary, paths, kLeftoverCaller, TAppType::appNotSet);
    if (app == nullptr) continue;
    app->SetAppType(TAppType::appLeftover, kLeftoverCaller);
    // A detection source that is already set is kept.
    if (app->DetectionSource().empty()) app->SetDetectionSource(kLeftoverCaller);
  }
}
