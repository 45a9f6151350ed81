// The class registry's fixed places: Store package keys, the handlers of the
// classes every file and folder shares, the mail client, and the
// application registrations.
#include "engine/discovery/classes/ClassPasses.h"
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/ReferencedPaths.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/scan/ScanProgress.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/InvalidDataElem.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/attribution/Attribution.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

constexpr RegRoot kClasses = RegRoot::ClassesRoot;

const TRegPassKey kPackageKeys[] = {
    {kClasses, u"Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\PackageRepository\\Packages\\", false},
    {kClasses, u"Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\PolicyCache\\", false},
    {kClasses, u"Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\Repository\\Packages\\", false},
    {kClasses, u"Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\SystemAppData\\", false},
    {kClasses, u"Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppContainer\\Storage\\", false},
    {kClasses, u"PackagedCom\\Package\\", false},
};
// Both the package and the application reading pass over names that begin this way.
const Text kWindowsStarts[] = {u"microsoft", u"windows"};
// Endings of package names. They catch Windows components whose names do not begin with one of the
// words above.
const Text kWindowsPublisherIds[] = {u"_8wekyb3d8bbwe", u"_cw5n1h2txyewy"};

const Text kSharedClasses[] = {u"*",    u"AllFilesystemObjects", u"Anyfile", u"allfiles", u"File",
                               u"Folder", u"Drive",              u"Directory", u"Lnkfile"};
const Text kHandlerKeys[] = {u"shell", u"shellex\\ContextMenuHandlers", u"shellex\\DragDropHandlers",
                             u"shellex\\CopyHookHandlers", u"shellex\\PropertySheetHandlers"};
const Text kHandlerEndings[] = {u"CopyHook", u"handler"};

const TRegPassKey kApplicationKeys[] = {{kClasses, u"Applications\\", true}, {kClasses, u"AppUserModelID\\", true}};

// Tries the package's name first, and only when that offer is not taken falls back on the folder
// in the key's "path" value. Either way the item recorded is the package key itself, not the
// folder.
void ReadPackage(const TRegSubKey& key) {
  if (FastStartsWithAnyText(kWindowsStarts, key.FName) || FastEndsWithAnyText(kWindowsPublisherIds, key.FName)) return;
  const Text item = key.Item();
  if (OfferRegItem(key.FName, Trim(key.FName), item, TPathType::ptRegKey, TDataType::dtAppx,
                   u"FindApps_Registry_Classes_PackageRepo-1"))
    return;
  const Text path = CleanRegValuePath(ReadKeyText(key.FRoot, key.Path(), u"path"));
  if (IsValidItemPath(path, false, false))
    OfferRegItem(path, path, item, TPathType::ptRegKey, TDataType::dtFile, u"FindApps_Registry_Classes_PackageRepo-2");
}

// The empty value name stands for the key's default value. The item is therefore that single value
// (ptRegEntry) and not the whole key, and an empty value offers nothing.
void OfferDefaultValue(TextView path, TextView callerID) {
  const Text value = CleanRegValuePath(ReadKeyText(kClasses, path, u""));
  if (!value.empty())
    OfferRegItem(value, value, RegValueItem(RegKeyItem(kClasses, path), u""), TPathType::ptRegEntry,
                 TDataType::dtAppName, callerID);
}

// Goes from the cheapest evidence to the dearest: the name's form, whether the key is already
// placed, an offer by name, and last the paths the key refers to.
void ReadApplication(const TRegSubKey& key) {
  const Text name = Trim(key.FName);
  // A name holding a colon or slash, such as "C:/Tools/foo", is a path or address and not a
  // program's name.
  if (FastStartsWithAnyText(kWindowsStarts, name) || GLOB_MSWindowsMarkers->HasMatch(name) ||
      name.find_first_of(u":\\/") != Text::npos)
    return;
  const Text item = key.Item();
  // A key that already belongs to a program needs neither an offer nor the search through its
  // contents.
  if (IsDataAdded(item)) return;
  if (OfferRegItem(name, name, item, TPathType::ptRegKey, TDataType::dtAppName,
                   u"FindApps_Registry_Classes_FullSubKeys-1"))
    return;
  // Depth and number are both bounded, so a large registration cannot hold up the scan. The paths
  // serve only to find the owner; what is added is the application key.
  const TStringList paths = GetRegKeyReferencedPaths(key.FRoot, key.Path(), kReferencedPathsDepth, kReferencedPathsLimit);
  if (!paths.Empty()) FindApp_AddDataToAppIfExists_MultiInputMode(paths, item, TPathType::ptRegKey);
}

}  // namespace

void FindApps_Registry_Classes_PackageRepo() {
  // Progress moves on before the mode is tested, so a pass that has nothing to do in this mode
  // still counts its step. The other passes here keep the same order.
  InstalledApps_IncProgressSafe();
  if (!IsNormalScanMode()) return;
  ForEachRegSubKey(kPackageKeys, [](const TRegSubKey& key) {
    ProcessMessagesThrottled(u"FindApps_Registry_Classes_PackageRepo");
    ReadPackage(key);
    return true;
  });
}

// Each half advances the progress and tests the mode for itself, so this pass counts two steps.
void FindApps_Registry_Classes_Special() {
  FindApps_Registry_Classes_Special_m1();
  FindApps_Registry_Classes_Special_m2();
}

void FindApps_Registry_Classes_Special_m1() {
  InstalledApps_IncProgressSafe();
  if (!IsNormalScanMode()) return;
  // Nine classes times five handler places make 45 listings, such as
  // "Directory\shellex\ContextMenuHandlers".
  for (const Text& sharedClass : kSharedClasses) {
    for (const Text& handlers : kHandlerKeys) {
      const Text path = sharedClass + u"\\" + handlers;
      for (const Text& handler : KeySubKeyNames(kClasses, path)) {
        // The ending is cut so that "AcmeCopyHook" is matched as "Acme". A name made up of nothing
        // but an ending may leave no text, hence the test for empty. The item below must keep the
        // untouched handler name, or it would point to a key that does not exist.
        const Text term = RemoveSuffixes(Trim(handler), kHandlerEndings);
        if (term.empty() || IsInvalidDataElem(term) || IsInvalidSearchElem(term)) continue;
        OfferRegItem(handler, term, RegKeyItem(kClasses, path + u"\\" + handler), TPathType::ptRegKey,
                     TDataType::dtAppName, u"FindApps_Registry_Classes_Special_m1");
      }
    }
  }
}

// The three values are offered independently: a match on one does not stop the others, since each
// is a separate registry entry that needs its own owner.
void FindApps_Registry_Classes_Special_m2() {
  InstalledApps_IncProgressSafe();
  if (!IsNormalScanMode()) return;
  OfferDefaultValue(u"mailto", u"FindApps_Registry_Classes_Special_m2-1");
  OfferDefaultValue(u"mailto\\shell", u"FindApps_Registry_Classes_Special_m2-2");
  OfferDefaultValue(u"mailto\\shell\\open\\command", u"FindApps_Registry_Classes_Special_m2-2");
}

void FindApps_Registry_Classes_FullSubKeys() {
  InstalledApps_IncProgressSafe();
  for (const TRegPlace& place : RegPlaces(kApplicationKeys)) {
    // Tested again for each place, so a mode that changes while one place is being read stops the
    // pass before the next.
    if (!IsNormalScanMode()) return;
    const TRegPassKey key[] = {{place.FRoot, place.FPath.c_str(), false}};
    ForEachRegSubKey(key, [](const TRegSubKey& sub) {
      ProcessMessagesThrottled(u"FindApps_Registry_Classes_FullSubKeys");
      ReadApplication(sub);
      return true;
    });
  }
}
