#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"

TStringList TApp::PackageNameList() const {
  TStringList ids;
  for (const Text* name : {&FPackageName1, &FPackageName2, &FPackageName3, &FPackageName4}) ids.Add(*name);
  return ids;
}

bool TApp::NamesProgram(TextView text) const {
  for (const Text* name : {&FAppName, &FAppNameNoVer, &FAppNameNoVerEx})
    if (!name->empty() && FastContainsText(u"\\" + *name, text)) return true;
  return false;
}
