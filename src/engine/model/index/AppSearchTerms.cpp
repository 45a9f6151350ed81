// One term of a program fed to the scan's data search engine, so that later
// items containing it find their owner.
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppSearchTermWrite.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

TAppSearchTermWrite PrepareAppSearchTerm(TextView term) {
  TAppSearchTermWrite write;
  PrepareAppSearchTermInto(term, write);
  return write;
}

void PrepareAppSearchTermInto(TextView term, TAppSearchTermWrite& write) {
  // Each field as a new write holds it, the texts emptied in their rooms.
  write.skipped = true;
  write.isPath = write.uninstallKey = false;
  write.generic.clear();
  write.bare.clear();
  write.engineTerm.key.clear();
  write.engineTerm.kind = 0;
  write.engineTerm.counted = write.engineTerm.kept = false;
  if (term.empty() || !GLOB_AppDataSearchEngine) return;
  write.skipped = false;
  write.isPath = IsFileOrRegistryPath(term);
  if (write.isPath) {
    GenericPathInto(term, write.generic);
    write.uninstallKey =
        FastStartsText(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\", write.generic);
    Text stripped;
    GLOB_AppDataSearchEngine->PrepareTermInto(StripBitnessNumbersView(write.generic, stripped), write.engineTerm);
    return;
  }
  if (const TextView bare = StripBitnessNumbersView(term, write.bare); bare.data() != write.bare.data())
    write.bare.assign(bare);
  GLOB_AppDataSearchEngine->PrepareTermInto(write.bare, write.engineTerm);
}

void EnterAppSearchTerm(TextView appID, const TAppSearchTermWrite& write) {
  bool heldByApp = false;
  EnterAppSearchTerm(appID, write, heldByApp);
}

// The checks read the scan's changing state and are made on every entry that
// can write: a term the word search holds for the program already changes
// nothing when entered again, whatever the checks say now. Registry keys and
// uninstall keys are written again, as their last writer holds them.
void EnterAppSearchTerm(TextView appID, const TAppSearchTermWrite& write, bool& heldByApp) {
  EnterAppSearchTerm(appID, write, heldByApp, false);
}

void EnterAppSearchTerm(TextView appID, const TAppSearchTermWrite& write, bool& heldByApp, bool genericNotShared) {
  EnterAppSearchTerm(appID, write.View(), heldByApp, genericNotShared);
}

void EnterAppSearchTerm(TextView appID, const TAppSearchTermView& write, bool& heldByApp, bool genericNotShared) {
  if (write.skipped || !GLOB_AppDataSearchEngine) return;
  if (heldByApp && write.engineTerm.kind != 1 && !write.uninstallKey) return;
  if (write.isPath) {
    if (!genericNotShared && IsCommonSharedDataPath(write.generic)) return;
    if (write.uninstallKey) GLOB_AppList_UninstKeys->AddValue(write.generic, appID);
  } else if (IsInvalidSearchElem(write.bare)) {
    return;
  }
  GLOB_AppDataSearchEngine->AddPreparedTerm(write.engineTerm, appID, heldByApp);
  heldByApp = true;
}

void RegisterAppSearchTerm(TextView appID, TextView term) { EnterAppSearchTerm(appID, PrepareAppSearchTerm(term)); }
