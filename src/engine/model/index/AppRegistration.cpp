#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppRegistrationMemo.h"
#include "engine/model/index/AppStoreLookup.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

constexpr int32_t kShortestNameElem = 3;

bool gCheckRegistration = false;
int64_t gRegistrationMismatches = 0;

// Keys are trimmed and lower-cased; a key that already names this program is left as it is.
void AddNameKey(TFastStringStringDictionary& index, const Text& key, TextView appID) {
  if (key.empty()) return;
  Text held;
  if (index.TryGetValue(key, held) && held == appID) return;
  index.AddValue(key, appID);
}

// A reduced name ("Zorbit" of "Zorbit Pro") must not take the exact-name key
// of another program named so: the last registered would win it, and items
// named after "Zorbit" would go to "Zorbit Pro" as its data.
void AddReducedNameKey(TFastStringStringDictionary& index, const Text& key, TextView appID) {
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


TAppRegistrationTerm TermOf(TextView text, bool withKey) {
  return {PrepareAppSearchTerm(text), withKey ? FastTrimLowerCase(text) : Text()};
}

std::vector<TAppRegistrationTerm> NameTerms(const std::vector<Text>& names) {
  std::vector<TAppRegistrationTerm> terms;
  for (const Text& name : names) terms.push_back(TermOf(name, true));
  return terms;
}

std::vector<TAppRegistrationTerm> AnchorTerms(const std::vector<Text>& anchors) {
  std::vector<TAppRegistrationTerm> terms;
  for (const Text& anchor : anchors) terms.push_back(TermOf(anchor, false));
  return terms;
}

// Inputs: publisher, publisher ex, the two fuzzy publishers, the two fuzzy names.
std::vector<TAppRegistrationTerm> PublisherTerms(const std::vector<Text>& in) {
  std::vector<TAppRegistrationTerm> terms;
  const Text& pub1 = in[2];
  for (size_t i = 0; i < 4; ++i)
    if (i != 3 || in[3] != pub1) terms.push_back(TermOf(in[i], false));
  const Text& name1 = in[4];
  const Text& name2 = in[5];
  for (const Text* fuzzy : {&name1, &name2}) {
    if (fuzzy->empty() || *fuzzy == pub1 || (fuzzy == &name2 && name2 == name1)) continue;
    terms.push_back(TermOf(*fuzzy, true));
  }
  return terms;
}

std::vector<TAppRegistrationTerm> ElemTerms(const std::vector<Text>& elems) {
  std::vector<TAppRegistrationTerm> terms;
  for (const Text& elem : elems) {
    const Text key = FastTrimLowerCase(elem);
    terms.push_back({PrepareAppSearchTerm(key), key});
  }
  return terms;
}

// The group's terms, derived again when its texts changed.
const std::vector<TAppRegistrationTerm>& GroupTerms(TAppRegistrationGroup& group, std::vector<Text> inputs,
                                                    std::vector<TAppRegistrationTerm> (*derive)(const std::vector<Text>&),
                                                    bool fresh) {
  if (fresh || group.inputs != inputs) {
    group.terms = derive(inputs);
    group.inputs = std::move(inputs);
  } else if (gCheckRegistration && derive(inputs) != group.terms) {
    ++gRegistrationMismatches;
  }
  return group.terms;
}

}  // namespace

void SetAppRegistrationCheck(bool on) {
  gCheckRegistration = on;
  gRegistrationMismatches = 0;
}

int64_t AppRegistrationMismatches() { return gRegistrationMismatches; }

namespace {

// The memos serve the scan's many registrations of each program; after it, a
// program registered again (prepared for display) derives its terms afresh.
void RegisterRegistrationMemos() {
  static const bool registered = [] {
    engine::RegisterContainer({u"AppRegistrationMemos", engine::ContainerLifetime::EmptiedByClearAll,
                               std::monostate{},
                               [] {
                                 for (auto& [id, app] : *GLOB_AppList)
                                   if (app) app->ForgetRegistrationMemo();
                               },
                               [] {
                                 for (const auto& [id, app] : *GLOB_AppList)
                                   if (app && app->HasRegistrationMemo()) return false;
                                 return true;
                               }});
    return true;
  }();
  (void)registered;
}

}  // namespace

TAppRegistrationMemo& TApp::RegistrationMemo() {
  if (!FRegistrationMemo) {
    RegisterRegistrationMemos();
    FRegistrationMemo = std::make_unique<TAppRegistrationMemo>();
  }
  return *FRegistrationMemo;
}

void TApp::ForgetRegistrationMemo() { FRegistrationMemo.reset(); }

// Every key the program has is entered again on each registration (the last
// program registered under a key holds it); only the derivation of the keys
// from the program's texts is kept between registrations.
void RegisterApp(TApp& app) {
  const Text& id = app.AppID();
  (*GLOB_AppList)[id] = app.shared_from_this();
  TAppRegistrationMemo& memo = app.RegistrationMemo();
  const bool fresh = memo.engine != GLOB_AppDataSearchEngine.get();
  memo.engine = GLOB_AppDataSearchEngine.get();

  const auto& names =
      GroupTerms(memo.names, {app.Name(), app.NameNoVersion(), app.NameNoVersionEx()}, NameTerms, fresh);
  AddNameKey(*GLOB_AddedData_Name, names[0].key, id);
  AddNameKey(*GLOB_AddedData_NameEx, names[0].key, id);
  for (size_t i = 1; i < names.size(); ++i) {
    AddReducedNameKey(*GLOB_AddedData_Name, names[i].key, id);
    AddReducedNameKey(*GLOB_AddedData_NameEx, names[i].key, id);
  }
  for (const TAppRegistrationTerm& term : names) EnterAppSearchTerm(id, term.write);
  const auto& anchors = GroupTerms(memo.anchors,
                                   {app.MainAppDir(), app.MainExeFile(), app.MainShortcut(), app.AppxPackageName1(),
                                    app.AppxPackageName2(), app.AppxClassKey()},
                                   AnchorTerms, fresh);
  for (const TAppRegistrationTerm& term : anchors) EnterAppSearchTerm(id, term.write);
  // A Microsoft program's publisher and name parts would claim every Windows item.
  if (app.IsMicrosoftApp()) return;

  const auto& publishers = GroupTerms(memo.publishers,
                                      {app.Publisher(), app.PublisherEx(), app.FuzzyAppPub1(), app.FuzzyAppPub2(),
                                       app.FuzzyAppName1(), app.FuzzyAppName2()},
                                      PublisherTerms, fresh);
  for (const TAppRegistrationTerm& term : publishers) {
    EnterAppSearchTerm(id, term.write);
    AddNameKey(*GLOB_AddedData_NameEx, term.key, id);
  }
  const TStringList elems = app.GetFuzzyNameSearchElems(false);
  const auto& elemTerms = GroupTerms(memo.elems, std::vector<Text>(elems.begin(), elems.end()), ElemTerms, fresh);
  for (const TAppRegistrationTerm& term : elemTerms) {
    if (!IsRegistrableNameElem(term.key)) continue;
    EnterAppSearchTerm(id, term.write);
    AddNameKey(*GLOB_AddedData_NameEx, term.key, id);
  }
}
