// One term of a program fed to the scan's data search engine, so that later
// items containing it find their owner.
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

void RegisterAppSearchTerm(TextView appID, TextView term) {
  if (term.empty() || !GLOB_AppDataSearchEngine) return;
  if (IsFileOrRegistryPath(term)) {
    const Text generic = GetGenericPath(term);
    if (IsCommonSharedDataPath(generic)) return;
    if (FastStartsText(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\", generic))
      GLOB_AppList_UninstKeys->AddValue(generic, appID);
    GLOB_AppDataSearchEngine->AddTerm(StripBitnessNumbers(generic), appID, false);
    return;
  }
  const Text bare = StripBitnessNumbers(term);
  if (!IsInvalidSearchElem(bare)) GLOB_AppDataSearchEngine->AddTerm(bare, appID, false);
}
