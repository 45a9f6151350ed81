#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppStoreLookup.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

constexpr int32_t kShortestNameElem = 3;

void AddNameKey(TFastStringStringDictionary& index, TextView name, TextView appID) {
  const Text key = FastTrimLowerCase(name);
  if (!key.empty()) index.AddValue(key, appID);
}

// A reduced name ("Zorbit" of "Zorbit Pro") must not take the exact-name key
// of another program named so: the last registered would win it, and items
// named after "Zorbit" would go to "Zorbit Pro" as its data.
void AddReducedNameKey(TFastStringStringDictionary& index, TextView name, TextView appID) {
  const Text key = FastTrimLowerCase(name);
  if (key.empty()) return;
  const TApp* holder = AppOfIndex(index, key);
  if (holder != nullptr && holder->AppID() != appID && FastTrimLowerCase(holder->Name()) == key) return;
  index.AddValue(key, appID);
}

bool IsBuiltinWindowsAppName(TextView elem) {
  return GLOB_BuiltinWindowsAppsAndGames != nullptr && GLOB_BuiltinWindowsAppsAndGames->Exists(elem);
}

// A name element identifies the program only when it is long enough (or a
// known short name), claimed by no other program and no built-in Windows tool.
bool IsRegistrableNameElem(TextView elem) {
  const int32_t length = Length(elem);
  return length >= kShortestNameElem && (length > kShortestNameElem || IsCommonAppName(elem, false, false)) &&
         !GLOB_ConflictingElems->Exists(elem) && !IsBuiltinWindowsAppName(elem);
}

}  // namespace

void RegisterApp(TApp& app) {
  const Text& id = app.AppID();
  (*GLOB_AppList)[id] = app.shared_from_this();
  AddNameKey(*GLOB_AddedData_Name, app.Name(), id);
  AddNameKey(*GLOB_AddedData_NameEx, app.Name(), id);
  for (const Text* name : {&app.NameNoVersion(), &app.NameNoVersionEx()}) {
    AddReducedNameKey(*GLOB_AddedData_Name, *name, id);
    AddReducedNameKey(*GLOB_AddedData_NameEx, *name, id);
  }
  for (const Text* term : {&app.Name(), &app.NameNoVersion(), &app.NameNoVersionEx(), &app.MainAppDir(),
                           &app.MainExeFile(), &app.MainShortcut(), &app.AppxPackageName1(),
                           &app.AppxPackageName2(), &app.AppxClassKey()})
    RegisterAppSearchTerm(id, *term);
  // A Microsoft program's publisher and name parts would claim every Windows item.
  if (app.IsMicrosoftApp()) return;

  RegisterAppSearchTerm(id, app.Publisher());
  RegisterAppSearchTerm(id, app.PublisherEx());
  const Text& pub1 = app.FuzzyAppPub1();
  const Text& pub2 = app.FuzzyAppPub2();
  RegisterAppSearchTerm(id, pub1);
  if (pub2 != pub1) RegisterAppSearchTerm(id, pub2);
  const Text& name1 = app.FuzzyAppName1();
  const Text& name2 = app.FuzzyAppName2();
  for (const Text* fuzzy : {&name1, &name2}) {
    if (fuzzy->empty() || *fuzzy == pub1 || (fuzzy == &name2 && name2 == name1)) continue;
    RegisterAppSearchTerm(id, *fuzzy);
    AddNameKey(*GLOB_AddedData_NameEx, *fuzzy, id);
  }
  for (const Text& elem : app.GetFuzzyNameSearchElems(false)) {
    const Text key = FastTrimLowerCase(elem);
    if (!IsRegistrableNameElem(key)) continue;
    RegisterAppSearchTerm(id, key);
    GLOB_AddedData_NameEx->AddValue(key, id);
  }
}
