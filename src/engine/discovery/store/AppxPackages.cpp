// The Store packages of the job's list, each made into a program of its own.
#include <memory>

#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/store/AppxNames.h"
#include "engine/discovery/store/AppxPackageList.h"
#include "engine/discovery/store/StorePasses.h"
#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "engine/knowledge/packages/PackageNameVariants.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/store/AppxModelIDData.h"
#include "engine/model/store/AppxUninstallCommand.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// Caller id handed to the program setters for data that comes from the package list.
constexpr TextView kListCaller = u"FindApps_From_AppX";
// The trailing backslash makes the tests below match folders inside WindowsApps, not a sibling
// folder whose name merely begins the same way.
constexpr TextView kWindowsApps = u"c:\\program files\\WindowsApps\\";
// Compared with the whole name, so "Windows" is dropped while "Windows Camera" goes on.
const Text kSystemNames[] = {u"microsoft", u"windows", u"microsoft windows"};
const Text kMicrosoftPrefixes[] = {u"microsoft windows", u"Microsoft"};

// Wraps one text as the list that the table and program lookups take. An empty text gives an empty
// list, not a list holding one empty entry.
TStringList IdListOf(TextView id) {
  TStringList list;
  if (!id.empty()) list.Add(Text(id));
  return list;
}

// Whole-text comparison: "Microsoft Windows" matches, "Microsoft Corporation" does not. It is
// asked twice per package, because PickNames may replace the publisher after the first test.
bool IsWindowsPublisher(TextView publisher) {
  return FastSameText(publisher, u"windows") || FastSameText(publisher, u"microsoft windows");
}

// A package that passed the list's tests, with the names it goes by.
struct TListedPackage {
  // The list's name, left untouched while FName is being improved: PickNames keeps it as a
  // candidate and MakeProgram builds the uninstall command from it.
  Text FRawName;
  Text FName;
  Text FPublisher;
  Text FVersion;
  Text FLocation;
  // Filled once PassesListTests returned True; it then holds the family name when that was the
  // only usable identity.
  Text FFullName;
  // Empty when there is no second, different identity, so the loops over both identities skip it.
  Text FFamilyName;
};

// Evaluation steps 1 to 5; False skips the package.
bool PassesListTests(const TAppxPackageRecord& record, TListedPackage& package) {
  package.FLocation = record.FInstallLocation;
  // Moves up from the engine subfolder to the package folder. The ending has 12 characters and
  // only 11 are cut, which keeps the backslash in front: "c:\apps\Foo\coreengine\" (23) becomes
  // "c:\apps\Foo\" (12).
  if (FastEndsText(u"\\coreengine\\", package.FLocation))
    package.FLocation = TrimIncludeTrailingBackslash(TextView(package.FLocation).substr(0, package.FLocation.size() - 11));
  // Both values are stored in the model-id tables later, so a package lacking either is dropped
  // here.
  if (package.FLocation.empty() || record.FVersion.empty()) return false;
  if (IsWindowsPublisher(record.FPublisher) || FastSameTextAny(record.FName, kSystemNames))
    return false;
  // Both texts must be present and match: a record without a "NonRemovable" line has an empty
  // field, which is not "false", and is skipped.
  if (!FastSameText(record.FStatus, u"ok") || !FastSameText(record.FNonRemovable, u"false")) return false;
  package.FFullName = IsLikelyPackageName(record.FPackageFullName, false) ? record.FPackageFullName : Text();
  package.FFamilyName = IsLikelyPackageName(record.FPackageFamilyName, false) ? record.FPackageFamilyName : Text();
  // One identity given twice is kept once. This comes before the swap, so that the family slot
  // ends up empty or different.
  if (FastSameText(package.FFamilyName, package.FFullName)) package.FFamilyName.clear();
  // After this line an empty full name means that neither identity was usable.
  if (package.FFullName.empty()) std::swap(package.FFullName, package.FFamilyName);
  if (package.FFullName.empty()) return false;
  if (IsAppxIDAdded(package.FFullName) || (!package.FFamilyName.empty() && IsAppxIDAdded(package.FFamilyName)))
    return false;
  package.FRawName = record.FName;
  package.FName = record.FName;
  package.FPublisher = record.FPublisher;
  package.FVersion = record.FVersion;
  return true;
}

// Step 6: the tables' names of either identity, picked against the list's.
void PickNames(TListedPackage& package) {
  // Declared outside the loop so that a hit for the full name survives a miss for the family name;
  // a hit for the family name replaces it.
  Text tableName, tablePub;
  // PickBetterAppName and PickBetterPublisher give a tie to their second argument. On equal scores
  // the table's name therefore beats the current one, the list's raw name beats both, and the
  // table's publisher beats the list's.
  for (const Text* id : {&package.FFullName, &package.FFamilyName}) {
    if (id->empty()) continue;
    const TStringList ids = IdListOf(*id);
    if (Text name = GetAppxModelIDData(u"GLOB_AppxModelIDToName", ids); !name.empty()) tableName = name;
    if (Text pub = GetAppxModelIDData(u"GLOB_AppxModelIDToPub", ids); !pub.empty()) tablePub = pub;
    package.FName = PickBetterAppName(PickBetterAppName(package.FName, tableName), package.FRawName);
    package.FPublisher = PickBetterPublisher(package.FPublisher, tablePub);
  }
  // Last, because the lookup goes by the name that won above.
  if (package.FPublisher.empty()) package.FPublisher = GetPublisherForAppName(package.FName);
}

// Steps 7 to 10; False skips the package.
bool PassesNameTests(TListedPackage& package) {
  // Needs the publisher PickNames settled on, and may change FName, so the length and validity
  // tests follow it.
  if (!JoinPublisherIntoInvalidName(package.FName, package.FPublisher)) return false;
  if (package.FName.size() < 4 || IsWindowsPublisher(package.FPublisher) || !IsValidAppName(package.FName)) return false;
  // Stands before the table writes, so a shared folder or one already added leaves no entries
  // under the package's ids.
  if (IsCommonSharedDataPath(package.FLocation) || IsDataAdded(package.FLocation)) return false;
  TStringList ids;
  for (const Text* id : {&package.FFullName, &package.FFamilyName}) {
    if (id->empty()) continue;
    ids.Add(*id);
    const TStringList one = IdListOf(*id);
    // These entries are written before the duplicate test below, so they stay in the tables even
    // when that test drops the package.
    if (!package.FPublisher.empty()) SetAppxModelIDData(u"GLOB_AppxModelIDToPub", one, package.FPublisher);
    SetAppxModelIDData(u"GLOB_AppxModelIDToDir", one, package.FLocation);
    SetAppxModelIDData(u"GLOB_AppxModelIDToVer", one, package.FVersion);
  }
  // All variants are tested before any is added. Adding them first would make each package find
  // its own terms and be skipped.
  const TStringList variants = GetPackageNameVariantsOfAll(ids);
  for (const Text& variant : variants)
    if (GLOB_AddedData_AppxTerms->Exists(variant)) return false;
  GLOB_AddedData_AppxTerms->Add(variants);
  return true;
}

// True only when both folders lie under WindowsApps and their generic forms differ. A program with
// no main folder, or one elsewhere, gives False and takes the package in.
bool InOtherWindowsAppsFolder(TextView location, TextView mainDir) {
  if (!FastStartsText(kWindowsApps, location) || !FastStartsText(kWindowsApps, mainDir)) return false;
  const Text a = GetGenericPath(location), b = GetGenericPath(mainDir);
  return !FastSameOrPrefix(a, b);
}

// `ours` marks a program this pass created; its type may be overwritten when the publisher is
// Microsoft. A program found earlier keeps a type it already has.
void SetStoreType(TApp& app, bool ours, TextView name, TextView publisher) {
  if ((ours || app.AppType() == TAppType::appNotSet) && FastStartsText(u"Microsoft", publisher)) {
    // The built-in list is asked for the name without its company prefix: "Microsoft Whiteboard"
    // is looked up as "Whiteboard". A miss is decided by the full name: "Microsoft Windows ..."
    // becomes a system component, the rest plain Store programs.
    const Text bare = Trim(RemovePrefixes(name, kMicrosoftPrefixes));
    if (GLOB_BuiltinWindowsAppsAndGames != nullptr && GLOB_BuiltinWindowsAppsAndGames->Exists(bare))
      app.SetAppType(TAppType::appBuiltinSimpleApp, u"FindApps_From_AppX-1");
    else if (FastStartsText(u"Microsoft Windows", name))
      app.SetAppType(TAppType::appSystemComponent, u"FindApps_From_AppX-2");
    else
      app.SetAppType(TAppType::appAppx, u"FindApps_From_AppX-3");
  }
  if (app.AppType() == TAppType::appNotSet) app.SetAppType(TAppType::appAppx, u"FindApps_From_AppX-4");
}

// Finds or adds the program, replaces it by a separate one when it belongs to another package,
// then fills in the package's data. The type goes in as appNotSet, leaving that choice to
// SetStoreType.
void MakeProgram(const TListedPackage& package) {
  TApp* app = FindApp_AddOrGetApp(package.FName, package.FPublisher, kStoreAppKind, IdListOf(package.FLocation),
                                  u"FindApps_From_AppX-1", TAppType::appNotSet);
  if (app == nullptr) return;
  // Owns a separately created program until RegisterApp; `app` is only a plain pointer to it.
  std::shared_ptr<TApp> made;
  // The found program already carries a different package, so this one must not overwrite its
  // identities.
  if (!app->AppxPackageName1().empty() && !app->HasAppxModelIDMatch(package.FFullName)) {
    made = TApp::Create(package.FName);
    made->SetDetectionSource(u"FindApps_From_AppX-2");
  } else if (InOtherWindowsAppsFolder(package.FLocation, app->MainAppDir())) {
    made = TApp::Create(package.FName);
    made->SetDetectionSource(u"FindApps_From_AppX-3");
  }
  if (made) app = made.get();
  FindApp_AddDataToAppIfExists_AddDataToFoundApp(*app, package.FLocation, TPathType::ptDir, kListCaller);
  bool ours = made != nullptr;
  // An empty detection source is taken as the sign of a program just added by the call above. It
  // has to be read before the source is set.
  if (app->DetectionSource().empty()) {
    app->SetDetectionSource(u"FindApps_From_AppX-4");
    ours = true;
  }
  if (!package.FPublisher.empty()) app->SetPublisher(package.FPublisher, kListCaller);
  // The list's own name, or no command at all when it holds anything a package name may not.
  app->SetAppxUninst(MakeAppxUninstallCommand(package.FRawName));
  app->SetAppxPackageName1(package.FFullName);
  app->SetAppxPackageName2(package.FFamilyName);
  for (const Text* text : {&package.FName, &package.FFullName, &package.FFamilyName})
    if (!text->empty()) GLOB_AppList_AppX->Add(*text);
  SetStoreType(*app, ours, package.FName, package.FPublisher);
  if (made) RegisterApp(*made);  // kept even when the setters turned its package names down
  // PassesNameTests checks the same set, so a later package with one of these terms as a variant
  // is skipped.
  GLOB_AddedData_AppxTerms->Add(app->GetFuzzyNameSearchElems(false));
}

}  // namespace

// Takes each package through all steps before the next one is tested, so a second block with the
// same identity meets the terms the first one left. The list can be read once per job:
// ReadAppxPackageList empties the job's file name, and a repeated call gets no lines.
void FindApps_From_AppX(bool allowLast) {
  for (const TAppxPackageRecord& record : ParseAppxPackageList(ReadAppxPackageList(allowLast))) {
    TListedPackage package;
    if (!PassesListTests(record, package)) continue;
    PickNames(package);
    if (!PassesNameTests(package)) continue;
    MakeProgram(package);
  }
}

void FindApps_From_AppX_Pass() { FindApps_From_AppX(true); }
