#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"

// An empty name has no variants to look up, and most programs have no package
// names: leaving them out spares every Store look-up its variant building.
TStringList TApp::PackageNameList() const {
  TStringList ids;
  for (const Text* name : {&FPackageName1, &FPackageName2, &FPackageName3, &FPackageName4})
    if (!name->empty()) ids.Add(*name);
  return ids;
}

bool TApp::NamesProgram(TextView text) const {
  for (const Text* name : {&FAppName, &FAppNameNoVer, &FAppNameNoVerEx})
    if (!name->empty() && FastContainsText(u"\\" + *name, text)) return true;
  return false;
}
