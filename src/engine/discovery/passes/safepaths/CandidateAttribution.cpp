// Candidate keys and folders given to the program named by their last element.
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/safepaths/SafePathPasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/model/attribution/Attribution.h"
#include "foundation/containers/FastStringCache.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

bool IsNormalScanForCandidates() { return GLOB_ScanMode == TScanMode::smNormal; }

// The fuzzy name elements of every program that is not Microsoft's.
TStringList ProgramNameElems() {
  TStringList every;
  for (auto& [id, app] : *GLOB_AppList)
    if (app && !app->IsMicrosoftApp()) every.AddStrings(app->GetFuzzyNameSearchElems(false));
  TStringList names = SortedUniqueList();
  names.AddStrings(every);
  return names;
}

}  // namespace

void FindApps_Dirs_From_AllPotentialKeys() {
  constexpr TextView caller = u"FindApps_Dirs_From_AllPotentialKeys";
  if (!IsNormalScanForCandidates()) return;
  TFastStringCache missed(Text(caller), 1000);
  for (const Text& key : GLOB_AllPotentialSoftwareKeysSafe->Strings()) {
    if (!IsNormalScanForCandidates()) return;
    if (IsPathOrParentAdded(key)) continue;
    const Text element = FastTrimLowerCase(ExtractLastPathElementView(key));
    if (missed.Exists(element)) continue;
    if (!FindApp_AddDataToAppIfExists_Entry(key, element, key, TPathType::ptRegKey, TDataType::dtAppName, caller, true,
                                            false))
      missed.Add(element);
  }
}

void FindApps_Paths_From_AllSafePaths_ByName() {
  constexpr TextView caller = u"FindApps_Paths_From_AllSafePaths_ByName";
  if (!IsNormalScanForCandidates()) return;
  const TStringList names = ProgramNameElems();
  TFastStringCache missed(Text(caller), 1000);
  for (const Text& path : GLOB_AllSafePaths->Strings()) {
    const Text element = FastTrimLowerCase(ExtractLastPathElementView(path));
    if (missed.Exists(element) || names.IndexOf(element) < 0) continue;
    const TPathType type = FastStartsText(u"hkey_", path) ? TPathType::ptRegKey : TPathType::ptDir;
    if (!FindApp_AddDataToAppIfExists_Entry(path, element, path, type, TDataType::dtAppName, caller, false, false))
      missed.Add(element);
  }
}
