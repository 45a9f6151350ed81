/*
 * Answers whether a path belongs to the portable-apps platform and whether a name is still free,
 * and creates programs typed as portable. Finders ask IsNewPortableName first and pass the
 * publisher it fills in on to the creating functions.
 */
#include "engine/discovery/passes/portable/PortableCommon.h"

#include "engine/discovery/passes/platforms/PlatformCommon.h"
#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/search/FastStringSearchUtils.h"

bool IsInPortablePlatform(TextView path) {
  // Every path starts with an empty text, so without the first test all paths would count as
  // inside while no platform folder is known.
  return !GLOB_PortableAppsPlatformDir.empty() && FastStartsText(GLOB_PortableAppsPlatformDir, path);
}

bool NamesPortablePlatform(TextView path) { return FastContainsText(u"portableapps", path); }

bool IsNewPortableName(TextView name, Text& publisher) {
  // Filled in before the test, so the caller's text is overwritten even when the answer is false.
  publisher = GetPublisherForAppName(name);
  return !IsAppNameAdded(name, publisher);
}

TApp* CreatePortableProgram(TextView name, TextView publisher, const TStringList& paths, TextView callerID) {
  TApp* app = FindApp_AddOrGetApp(name, publisher, kKindOrdinary, paths, callerID, TAppType::appNotSet);
  if (app == nullptr) return nullptr;
  app->SetAppType(TAppType::appPortable, callerID);
  if (app->DetectionSource().empty()) app->SetDetectionSource(callerID);
  return app;
}

void CreatePortableFromExe(TextView name, TextView publisher, TextView exe, TextView callerID) {
  TStringList paths;
  paths.Add(Text(exe));
  if (TApp* app = CreatePortableProgram(name, publisher, paths, callerID)) app->SetMainExeFile(exe, callerID, false);
}
