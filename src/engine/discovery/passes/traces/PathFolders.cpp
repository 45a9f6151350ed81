// The folders on the PATH and their parents, given to every program whose
// name they carry.
#include <vector>

#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/traces/TraceNames.h"
#include "engine/discovery/passes/traces/TracePasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"

namespace {

constexpr int32_t kShortestPathName = 5;

// Names under five characters are left out: a short one would turn up in too many paths. The list
// is built once and reused for each folder.
std::vector<Text> PathCandidateNames() {
  std::vector<Text> names;
  for (const Text& name : GLOB_AllFoundAppNamesNonMS->Strings())
    if (Length(name) >= kShortestPathName) names.push_back(name);
  return names;
}

}  // namespace

void FindApps_Files_From_PathVar() {
  const std::vector<Text> names = PathCandidateNames();
  for (const Text& folder : GLOB_PathVarParentDirs->Strings()) {
    // Ownership is tested once per folder, before its names are walked, so the first program to
    // receive the folder does not keep it from the other programs named in the same path.
    if (IsCommonSharedDataPath(folder) || IsDataAdded(folder)) continue;
    for (const Text& name : NamesInPath(folder, names)) {
      TApp* app = FindApp_ByName(name, u"");
      if (app != nullptr && !app->HasData(folder, 0))
        FindApp_AddDataToAppIfExists_AddDataToFoundApp(*app, folder, TPathType::ptDir, u"FindApps_Registry_From_PathVar");
    }
  }
}
