#include "engine/discovery/scan/ScanFinish.h"

#include "engine/discovery/context/ContextSteps.h"
#include "engine/discovery/jobs/ProductList.h"
#include "engine/discovery/scan/FinishAlgorithms.h"
#include "engine/discovery/scan/PotentialDataOfOthers.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/discovery/scan/ScanProgress.h"
#include "engine/discovery/scan/ScanStepTimes.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/record/App.h"

void Main_InstalledApps_GenerateList_FinalizeList_AutoRemove() {
  AutoRemoveInvalidPrograms(*GLOB_AppList, *GLOB_DiagMessages);
}

void Main_InstalledApps_GenerateList_FinalizeList_MergeFalseLeftovers() { MergeFalseLeftoverPrograms(*GLOB_AppList); }

namespace {

// The path memos have answered the passes and the programs' finishing; the
// steps after it judge few paths or none. Emptied before the walk over every
// program's data, whose tables then take the room they give back instead of
// fresh pages on top of them.
void EmptyPathMemos() {
  for (const TextView name : {u"GenericPathMemo", u"DangerousPathMemo", u"CommonSharedDataPathMemo"})
    if (const engine::ContainerInfo* memo = engine::FindContainer(name)) memo->FClear();
}

}  // namespace

void Main_InstalledApps_GenerateList_Finalize_UnifyPublishers() { UnifyProgramPublishers(*GLOB_AppList); }

void Main_InstalledApps_GenrateList_FinalizeList() {
  InstalledApps_IncProgressSafe();
  RunTimedScanStep(u"(finish) AppxStorageKeys", InstalledApps_Init_GLOB_AppxStorageKeys);
  InstalledApps_IncProgressSafe();
  RunTimedScanStep(u"(finish) WMIC_LoadData", FindApps_From_WMIC_LoadData);
  InstalledApps_IncProgressSafe();
  RunTimedScanStep(u"(finish) AutoRemove", Main_InstalledApps_GenerateList_FinalizeList_AutoRemove);
  InstalledApps_IncProgressSafe();
  RunTimedScanStep(u"(finish) FindAdd_NoHits", FindOther_Process_GLOB_FindAdd_NoHits);
  InstalledApps_IncProgressSafe();
  RunTimedScanStep(u"(finish) FinalizeEveryProgram", [] { FinalizeEveryProgram(*GLOB_AppList); });
  RunTimedScanStep(u"(finish) MergeFalseLeftovers", Main_InstalledApps_GenerateList_FinalizeList_MergeFalseLeftovers);
  EmptyPathMemos();
  RunTimedScanStep(u"(finish) DropOtherProgramsData", [] { DropOtherProgramsDataFromPotentialData(*GLOB_AppList); });
  InstalledApps_IncProgressSafe();
  RunTimedScanStep(u"(finish) AutoRemove", Main_InstalledApps_GenerateList_FinalizeList_AutoRemove);
  InstalledApps_IncProgressSafe();
}

void Main_InstalledApps_GenerateList_FinalizeAll() {
  InstalledApps_IncProgressSafe();
  RunTimedScanStep(u"(finish) KnownAppNameSearches", RebuildKnownAppNameSearches);
  Main_InstalledApps_GenrateList_FinalizeList();
  SetDefaultProgramTypes(*GLOB_AppList);
  Main_InstalledApps_GenerateList_Finalize_UnifyPublishers();
  for (auto& [id, app] : *GLOB_AppList) {
    if (!app) continue;
    app->ShrinkItemRecords();
    app->ReleaseSearchEngines();
  }
  ReleaseKnownAppNameLookups();
  engine::ShrinkSurvivingContainers();
  // Last: it frees the blocks kept for reuse, those the shrinking gave back too.
  InstalledApps_ReleaseAll();
}
