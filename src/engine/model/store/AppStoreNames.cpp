// A Store program's name, publisher and executable as Windows records them for
// its package: the Store display name and the package's manifest.
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/model/record/App.h"
#include "engine/model/store/AppxManifestFacts.h"
#include "engine/model/store/AppxModelIDData.h"
#include "foundation/paths/PathElements.h"

void TApp::AutoFixAppxAppName() {
  // Nothing is left to do while the program still bears the Store name given to it earlier; if the
  // name has changed since, the work is done again.
  if (!FAutoFixedAppxAppName.empty() && FAutoFixedAppxAppName == FAppName) return;
  if (FPackageName1.empty() && FPackageName2.empty() && FPackageName3.empty()) return;
  if (FFixedName) return;
  TStringList ids;
  for (const Text* name : {&FPackageName1, &FPackageName2, &FPackageName3}) ids.Add(*name);
  const Text storeName = GetAppxModelIDData(u"GLOB_AppxModelIDToName", ids);
  if (!storeName.empty() && storeName != FAppName) {
    FAutoFixedAppxAppName = storeName;
    FAppName = storeName;
    FAppNameNoVer.clear();
    FAppNameNoVerEx.clear();
  }
  // Reached with a Store name applied just now or in an earlier call. In both cases the terms are
  // rebuilt from the present name.
  if (FAutoFixedAppxAppName.empty()) return;
  // Emptied first so that terms of the former name do not linger; SetupFuzzyTerms fills the list
  // again at the end.
  FFuzzyTerms.Clear();
  Init_SetupAppNames();
  DetectSpecialFlags();
  SetupFuzzyTerms();
}

void TApp::FinalizeData_DetectData_FromAppxManifest(TextView manifestPath) {
  const TAppxManifestFacts facts = ReadAppxManifestFacts(manifestPath);
  // The manifest only fills gaps: a publisher or main executable already known is kept.
  if (FAppPublisher.empty() && IsValidAppPublisher(facts.FPublisher))
    SetPublisher(facts.FPublisher, u"FinalizeData_DetectData_FromAppxManifest");
  if (!FMainExeFile.empty() || facts.FExecutable.empty()) return;
  // The known program folder goes before the manifest's own: "c:\apps\foo" with "bin\foo.exe"
  // gives "c:\apps\foo\bin\foo.exe", which is taken only if it exists.
  const bool inMainDir = !FMainAppDir.empty();
  const Text folder = inMainDir ? TrimIncludeTrailingBackslash(FMainAppDir) : ExtractParentPath(manifestPath);
  const Text exe = folder + facts.FExecutable;
  if (!FileExistsCached(exe)) return;
  SetMainExeFile(exe,
                 inMainDir ? u"FinalizeData_DetectData_FromAppxManifest-1" : u"FinalizeData_DetectData_FromAppxManifest-2",
                 false);
}
