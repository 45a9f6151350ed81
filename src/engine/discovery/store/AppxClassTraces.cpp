// The Store classes ("AppX..." keys of the classes): each goes to the program
// its icon or application name belongs to, or makes the Store program it names.
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/store/AppxNames.h"
#include "engine/discovery/store/ClassesViews.h"
#include "engine/discovery/store/StorePasses.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/packages/IndirectStrings.h"
#include "engine/knowledge/paths/DangerousPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

constexpr TextView kClassesCaller = u"FindApps_Registry_Classes_AppX";
// Compared with the letters of the company as a whole, so "Microsoft Windows" equals the last
// entry once its blank is gone.
const Text kWindowsCompanies[] = {u"Windows", u"Microsoft", u"MicrosoftWindows"};

// Looks for an owner of the class by icon, then by name, completes a program already known by that
// name, and creates a Store program only when none was found. `item` names the key below
// HKEY_CLASSES_ROOT in whichever view it was read, while `key` is the path that is opened.
void ReadClass(RegRoot root, TextView prefix, const Text& classKey) {
  const Text item = u"HKEY_CLASSES_ROOT\\" + classKey + u"\\";
  const Text key = Text(prefix) + classKey;
  const Text application = key + u"\\Application";
  if (IsDangerousPath(item) || !KeyOpens(root, application)) return;
  if (FastStartsText(u"ms-", CleanRegValuePath(ReadKeyText(root, application, u"ApplicationDescription")))) return;
  Text name = Trim(ReadKeyText(root, application, u"ApplicationName"));
  Text company = Trim(ReadKeyText(root, application, u"ApplicationCompany"));
  if (FastSameTextAny(KeepLetters(company), kWindowsCompanies)) return;
  Text icon = CleanRegValuePath(ReadKeyText(root, key + u"\\DefaultIcon", u""));
  // These are resource references, not file paths, and must reach neither the icon offer nor the
  // paths of a new program.
  if (FastStartsText(u"@", icon) || FastStartsText(u"{", icon)) icon.clear();
  name = CleanRegValuePath(name);
  // The reference is resolved before the validity test, so that the test judges the displayed
  // name.
  if (FastStartsText(u"@{", name)) name = ResolveAppxResourceString(name);
  if (!IsValidAppName(name)) return;
  company = CleanRegValuePath(company);
  // An unusable company is merely dropped, whereas an unusable name has already ended the method.
  if (!IsValidAppPublisher(company)) company.clear();

  bool owned = false;
  // An icon from the Windows folder can belong to the system and does not identify the program, so
  // only the name is tried then.
  if (!FastStartsText(u"c:\\windows\\", icon) && IsValidFilePath(icon, false, false))
    owned = FindApp_AddDataToAppIfExists_Entry(icon, icon, item, TPathType::ptRegKey, TDataType::dtFile,
                                               u"FindApps_Registry_Classes_AppX-1", false, false);
  const bool searchable = !IsInvalidSearchElem(name);
  if (!owned && searchable)
    owned = FindApp_AddDataToAppIfExists_Entry(name, name, item, TPathType::ptRegKey, TDataType::dtAppName,
                                               u"FindApps_Registry_Classes_AppX-2", false, false);
  // Looked up even when the item already has an owner, because the program of this name may still
  // lack a publisher or class key. Only empty fields are filled, and the company needs at least
  // six characters to serve as publisher.
  TApp* found = searchable ? FindApp_ByName(name, u"") : nullptr;
  if (found != nullptr) {
    if (found->Publisher().empty() && company.size() > 5) found->SetPublisher(company, kClassesCaller);
    if (found->AppxClassKey().empty()) found->SetAppxClassKey(classKey);
  }
  // From here on a program may be created, so the item must have no owner, the name must be
  // searchable and unknown, and neither name nor company may begin with Microsoft or Windows.
  if (owned || found != nullptr || !searchable || BeginsWithMicrosoftOrWindows(name) ||
      BeginsWithMicrosoftOrWindows(company))
    return;

  // The name can come back empty from this step, so it is tested again, and the index is asked for
  // the resulting pair.
  GetAppxAppNameAndPub(name, company);
  if (name.empty() || IsAppNameAdded(name, company)) return;
  TStringList paths;
  paths.Add(item);
  if (!icon.empty()) paths.Add(icon);
  TApp* app = FindApp_AddOrGetApp(name, company, kStoreAppKind, paths, kClassesCaller, TAppType::appNotSet);
  if (app == nullptr) return;
  if (app->DetectionSource().empty()) app->SetDetectionSource(kClassesCaller);
  // Only a missing or normal type becomes the Store type; a program that already has another type
  // keeps it.
  if (app->AppType() == TAppType::appNormal || app->AppType() == TAppType::appNotSet)
    app->SetAppType(TAppType::appAppx, kClassesCaller);
}

}  // namespace

// Both loops feed the same index, so a program made from one class can be found by the classes
// read after it.
void FindApps_Registry_Classes_AppX() {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  for (const TClassesView& view : kClassesViews)
    for (const Text& classKey : StoreClassKeys(view)) ReadClass(view.FRoot, view.FPrefix, classKey);
}
