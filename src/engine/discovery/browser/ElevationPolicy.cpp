// The browser's elevation and drag-and-drop policies: each names a program's
// executable; a program-files folder that no program owns becomes a program.
#include <vector>

#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/browser/BrowserPasses.h"
#include "engine/discovery/registry/KnownPlaces.h"
#include "engine/discovery/registry/PassTables.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppStoreLookup.h"
#include "foundation/containers/FastStringCache.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

constexpr TextView kCaller = u"FindApps_Registry_IE_ElevationPolicy";
const Text kExecutableEnds[] = {u".dll", u".exe"};

// A policy entry that found no owner.
struct TIERegData {
  // The registry item for the policy's key, as RegKeyItem builds it. It is handed to the new
  // program once that program is listed.
  Text Key;
  // May be empty: a folder is kept even when no valid name came from its path.
  Text AppName;
  Text AppPath;
  // Empty when GetGenericPath gives back the same path, so a filled field means a second spelling
  // to test.
  Text AppPath_Gen;
};

// Guards the lookup against an empty name, which a path with fewer folders yields.
bool IsCommon(TextView name) { return !name.empty() && IsCommonAppName(name, false, false); }

// The folder the entry's "AppPath" names, with its closing "\"; empty when none.
Text PolicyFolder(RegRoot root, TextView key) {
  // The result is either a valid folder or empty, so callers need only test for empty.
  Text path = CleanRegValuePath(ReadKeyText(root, key, u"AppPath"));
  // A value naming a file is cut back to its folder: "c:\acme\writer.exe" becomes "c:\acme\". A
  // bare "writer.exe" has no backslash, so rfind gives npos, npos + 1 wraps to 0 and the path
  // becomes empty.
  if (FastEndsWithAnyText(kExecutableEnds, path)) path = path.substr(0, path.rfind(u'\\') + 1);
  if (!path.empty() && path.back() != u'\\') path += u'\\';
  return IsValidFilePath(path, false, false) ? path : Text();
}

// Works in two phases: ReadEntry runs for each policy key and looks for an existing owner, then
// MakePrograms runs once over what was left. FDone links the two, holding each folder already
// settled, so that no second program is made for it.
class TElevationPolicies {
 public:
  TElevationPolicies() : FDone(Text(kCaller) + u".PathsDone", 64) {}
  void ReadEntry(RegRoot root, TextView key);
  void MakePrograms();

 private:
  // Both spellings go in because MakePrograms skips an entry when either one is found.
  void Remember(TextView path, TextView generic) {
    FDone.TryAdd(path);
    if (!generic.empty()) FDone.TryAdd(generic);
  }
  void MakeProgram(const TIERegData& entry);

  TFastStringCache FDone;
  std::vector<TIERegData> FUnowned;
};

// Tries the folder first, then the name derived from it. An entry whose folder finds no owner is
// put on FUnowned before the name is tried, so a later match by name has to call Remember, or
// MakePrograms would create a second program for the same folder.
void TElevationPolicies::ReadEntry(RegRoot root, TextView key) {
  // Read from the pass tables once, at the first call, and kept for later entries.
  static const std::vector<Text> skipParts = RegPassWords(u"policy_path_skip_parts");
  const Text item = RegKeyItem(root, key);
  const Text path = PolicyFolder(root, key);
  Text name = GetAppNameFromProgramFilesPath(path);
  if (!IsValidAppName(name)) name.clear();
  if (name.empty() && path.empty()) return;
  if (IsUnderWindowsDir(path) || FastContainsAnyText(skipParts, path)) return;
  Text generic;
  if (!path.empty()) {
    generic = GetGenericPath(path);
    if (FastSameText(generic, path)) generic.clear();
    if (OfferRegItem(path, path, item, TPathType::ptRegKey, TDataType::dtFile, u"FindApps_Registry_IE_ElevationPolicy-1")) {
      Remember(path, generic);
      return;
    }
    FUnowned.push_back({item, name, path, generic});
  }
  // An entry that stops here stays on FUnowned and can still become a program.
  if (name.empty() || IsInvalidSearchElem(name)) return;
  if (TApp* app = FindApp_ByName(name, u"")) {
    app->AddData(item, TPathType::ptRegKey, u"FindApps_Registry_IE_ElevationPolicy-2", false);
    if (!path.empty()) {
      app->AddData(path, TPathType::ptDir, u"FindApps_Registry_IE_ElevationPolicy-3", false);
      Remember(path, generic);
    }
  } else if (OfferRegItem(name, name, item, TPathType::ptRegKey, TDataType::dtAppName,
                          u"FindApps_Registry_IE_ElevationPolicy-3") &&
             !path.empty()) {
    Remember(path, generic);
  }
}

// Must run after the last ReadEntry, so that a folder settled by any entry is known. FDone also
// grows inside this loop: of two entries for "c:\program files\acme\", the first makes the program
// and the second is skipped.
void TElevationPolicies::MakePrograms() {
  for (const TIERegData& entry : FUnowned) {
    ProcessMessagesThrottled(kCaller);
    if (entry.AppPath.empty() || FDone.Exists(entry.AppPath) ||
        (!entry.AppPath_Gen.empty() && FDone.Exists(entry.AppPath_Gen)))
      continue;
    MakeProgram(entry);
  }
}

void TElevationPolicies::MakeProgram(const TIERegData& entry) {
  const Text name = entry.AppName.empty() ? GetAppNameFromProgramFilesPath(entry.AppPath) : entry.AppName;
  if ((!name.empty() && IsAppNameAdded(name, u"")) || !IsValidAppName(name)) return;
  const Text publisher = GetPublisherForAppName(name);
  // Comes before the program is created, so the folder counts as settled even if the program is
  // dropped below.
  Remember(entry.AppPath, entry.AppPath_Gen);
  std::shared_ptr<TApp> app = TApp::Create(name);
  app->SetDetectionSource(u"FindApps_Registry_IE_ElevationPolicy-4");
  if (!publisher.empty()) app->SetPublisher(publisher, kCaller);
  app->SetMainAppDir(entry.AppPath, kCaller, false);
  // The setters list the program. One that neither took would hold the key
  // while no list shows it: it is dropped, and the key stays free.
  if (AppOfID(app->AppID()) != app.get()) return;
  app->AddData(entry.Key, TPathType::ptRegKey, u"FindApps_Registry_IE_ElevationPolicy-3", false);
  // The program counts as a leftover when its folder lies under program files and exists in
  // neither spelling. With no generic path, the first check alone decides.
  if (IsUnderProgramFiles(entry.AppPath) && !DirExistsCached(entry.AppPath) &&
      (entry.AppPath_Gen.empty() || !DirExistsCached(entry.AppPath_Gen)))
    app->SetAppType(TAppType::appLeftover, kCaller);
}

}  // namespace

Text GetAppNameFromProgramFilesPath(TextView path) {
  const Text base = ProgramFilesDirOf(path);
  if (base.empty() || path.size() <= base.size()) return Text();
  const TextView below = path.substr(base.size());
  // find gives npos when no backslash follows; std::min turns that into the end of the text. For
  // "acme\writer\" firstEnd is 4 and secondEnd 11, so the second folder is the 6 characters from
  // position 5.
  const size_t firstEnd = std::min(below.find(u'\\'), below.size());
  const size_t secondEnd = firstEnd < below.size() ? std::min(below.find(u'\\', firstEnd + 1), below.size()) : firstEnd;
  const Text first = Trim(below.substr(0, firstEnd));
  const Text second = firstEnd < below.size() ? Trim(below.substr(firstEnd + 1, secondEnd - firstEnd - 1)) : Text();
  const Text both = second.empty() ? first : Trim(first + u" " + second);
  // The longest name goes first: "acme writer" wins over "acme" when both are common names, and
  // the second folder alone is the last resort.
  if (IsCommon(both)) return both;
  if (IsCommon(first)) return first;
  if (IsCommon(second)) return second;
  return Text();
}

void FindApps_Registry_IE_ElevationPolicy() {
  if (!IsNormalScanMode()) return;
  TElevationPolicies policies;
  for (const TRegPlace& place : RegPassPlaces(u"elevation_policies", {RegRoot::CurrentUser, RegRoot::LocalMachine})) {
    // Subkey names are joined straight to FPath, so a place's path has to end in a backslash.
    for (const Text& entry : KeySubKeyNames(place.FRoot, place.FPath)) {
      ProcessMessagesThrottled(kCaller);
      policies.ReadEntry(place.FRoot, place.FPath + entry);
    }
  }
  policies.MakePrograms();
}
