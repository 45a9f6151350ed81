// Traces of Store packages in the machine's registry: the install service's
// category cache, the state repository's cache rows, disk snapshots and
// background capabilities, each handed to the program that owns its term.
#include <algorithm>

#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/store/StorePasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/store/AppxModelIDData.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"

namespace {

using platform::RegRoot;

// The key paths end in a backslash so that subkey names can be appended directly. They are
// relative to a root, which is passed separately when reading.
constexpr TextView kCategoryCache = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\InstallService\\State\\CategoryCache\\";
constexpr TextView kStateCache = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\AppModel\\StateRepository\\Cache\\";
constexpr TextView kDiskSnapshot = u"SOFTWARE\\Microsoft\\DiskSnapshot\\v2\\0\\";
constexpr TextView kBackgroundCapability =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI\\Notifications\\BackgroundCapability\\";
// Only for the item text handed on with a trace; registry reads use RegRoot.
constexpr TextView kMachine = u"HKEY_LOCAL_MACHINE\\";
// Beginnings of identities that OfferRowIdentities does not offer, so "Microsoft.Photo_x" is
// passed over.
const Text kNoStoreIdStarts[] = {u"microsoft", u"Windows.", u"ms-", u"@"};

bool IsNormalStoreScan() { return GLOB_ScanMode == TScanMode::smNormal; }

// Hands one trace to the owner of its term; a miss waits for the replay.
bool OfferTrace(TextView raw, TextView term, TextView item, TPathType itemType, TDataType termType, TextView callerID) {
  return FindApp_AddDataToAppIfExists_Entry(raw, term, item, itemType, termType, callerID, false, false);
}

// The family name that follows "PackageFamilyName" in a cache value, quoted or not.
Text FamilyNameOfCacheValue(TextView data) {
  // The position counts from 1 and 0 means not found, hence the "- 1" below; 17 is the length of
  // "PackageFamilyName".
  const int32_t at = FastPosText(u"PackageFamilyName", data);
  if (at <= 0) return Text();
  constexpr TextView kStrip = u" :\\\"";
  Text term = TrimCharsFromEnds(Trim(data.substr(size_t(at - 1) + 17)), kStrip, false, false);
  const size_t quote = term.find(u'"');
  if (quote != Text::npos && quote >= 1) term = Trim(TextView(term).substr(0, quote));
  return TrimCharsFromEnds(term, kStrip, false, false);
}

// The closing backslash keeps folders such as "c:\windows.old\" from matching.
bool IsWindowsFolder(TextView path) { return FastStartsText(u"c:\\windows\\", path); }

// The identities of one row; True when an owner took the row.
bool OfferRowIdentities(const Text& rowKey, const Text& item, const Text& executable) {
  // The model id comes first because it can carry two terms, the application and its package. The
  // first term an owner takes ends the row.
  for (TextView valueName : {u"ApplicationUserModelId", u"PackageFullName", u"PackageFamilyName"}) {
    const Text raw = ReadKeyText(RegRoot::LocalMachine, rowKey, valueName);
    if (raw.size() < 5) continue;
    Text id = CleanRegValuePath(raw);
    // The length is tested again because cleaning can shorten the text.
    if (id.size() < 5 || FastStartsWithAnyText(kNoStoreIdStarts, id) || !IsLikelyPackageName(id, false)) continue;
    // Stored under the whole id, before the part from "!" on is cut away, and whether or not an
    // owner takes the row.
    if (!executable.empty()) {
      TStringList ids;
      ids.Add(id);
      SetAppxModelIDData(u"GLOB_AppxModelIDToExe", ids, executable);
    }
    // "Contoso.Photo_x!PhotoViewer" is offered as "PhotoViewer" first and then as
    // "Contoso.Photo_x".
    const size_t bang = id.find(u'!');
    if (bang != Text::npos && bang >= 1) {
      const Text application = Trim(TextView(id).substr(bang + 1));
      // A short application part such as "App" says too little to find an owner. It ends this
      // value, and the package is left to the two package name values.
      if (application.size() < 8 || FastStartsText(u"microsoft", application)) continue;
      id = Trim(TextView(id).substr(0, bang));
      if (OfferTrace(raw, application, item, TPathType::ptRegKey, TDataType::dtAppx, u"FindApps_Registry_StateRepository-3"))
        return true;
    }
    // Cutting at "!" may have left a package part too short to search for.
    if (id.size() < 6) continue;
    if (OfferTrace(raw, id, item, TPathType::ptRegKey, TDataType::dtAppx, u"FindApps_Registry_StateRepository-4")) return true;
  }
  return false;
}

// Offers a row by folder, then executable, then identities. `rowKey` must end in a backslash, as
// it also becomes the item's text.
void OfferRow(const Text& rowKey) {
  const Text item = Text(kMachine) + rowKey;
  const Text location = CleanRegValuePath(ReadKeyText(RegRoot::LocalMachine, rowKey, u"InstalledLocation"));
  // An owner found by the folder settles the row: neither the executable nor the identities are
  // looked at, and no executable is stored for its ids.
  if (!location.empty() && !IsWindowsFolder(location) && IsValidFilePath(location, false, false) &&
      OfferTrace(location, location, item, TPathType::ptRegKey, TDataType::dtDir, u"FindApps_Registry_StateRepository-1"))
    return;
  Text executable = CleanRegValuePath(ReadKeyText(RegRoot::LocalMachine, rowKey, u"Executable"));
  // Emptying the path here also keeps OfferRowIdentities from storing it in the executable table.
  if (executable.size() < 6 || IsWindowsFolder(executable) || !FastEndsText(u".exe", executable)) executable.clear();
  // The result is not used: the identities are offered even when an owner took the executable.
  if (!executable.empty())
    OfferTrace(executable, executable, item, TPathType::ptRegKey, TDataType::dtFileNoDir, u"FindApps_Registry_StateRepository-2");
  OfferRowIdentities(rowKey, item, executable);
}

// "program files?Contoso?Photo*" -> "c:\program files\Contoso\Photo\".
Text SnapshotFolder(TextView subKey) {
  // Signs at the ends go first, so a trailing "*" or "?" does not turn into part of the folder.
  const Text name = TrimCharsFromEnds(subKey, u".? *", false, false);
  // Lets "Program Files", "Program Files (x86)" and "ProgramData" through. It also ensures that
  // the text is not empty when its last character is read below.
  if (!FastStartsText(u"program", name)) return Text();
  Text folder = u"c:\\" + name;
  std::erase(folder, u'*');
  std::replace(folder.begin(), folder.end(), u'?', u'\\');
  folder = ReplaceTextIgnoreCase(folder, u"\\\\", u"\\");
  if (folder.back() != u'\\') folder += u'\\';
  return folder;
}

// The Store id inside a key name ("...appx1a2b...!App"); empty when 19 characters or fewer remain.
Text StoreIdOfKeyName(TextView name) {
  // "App.AppX1234567890abcdefgh.mca" starts over at "AppX", has no "_", and is cut at the dot to
  // "AppX1234567890abcdefgh", 22 characters, which is long enough.
  const int32_t at = FastPosText(u"appx", name);
  if (at <= 0) return Text();
  Text id(name.substr(size_t(at - 1)));
  if (const size_t cut = id.find(u'_'); cut != Text::npos && cut >= 1) id.resize(cut);
  if (id.size() > 19)
    if (const size_t cut = id.find(u'.'); cut != Text::npos && cut >= 1) id.resize(cut);
  // Asked again because the cut at the dot can shorten an id that was long enough before.
  return id.size() > 19 ? id : Text();
}

}  // namespace

// Reads the values of a single key; when they can't be listed the pass ends without a trace.
void FindApps_Registry_CategoryCache() {
  if (!IsNormalStoreScan()) return;
  std::vector<platform::RegValue> values;
  if (GLOB_Registry->EnumValues(RegRoot::LocalMachine, kCategoryCache, values) != platform::Status::Ok) return;
  for (const platform::RegValue& value : values) {
    const Text data = Trim(RegValueTextView(value));
    const Text term = FamilyNameOfCacheValue(data);
    if (term.empty()) continue;
    // The item names a registry value, not a key: the key's path, " : " and the value's name.
    OfferTrace(data, term, Text(kMachine) + Text(kCategoryCache) + u" : " + value.name, TPathType::ptRegEntry,
          TDataType::dtAppx, u"FindApps_Registry_CategoryCache");
  }
}

// Walks two levels, the cache's tables and then the rows under each table's "Data" key, and leaves
// each row to OfferRow.
void FindApps_Registry_StateRepository() {
  if (!IsNormalStoreScan()) return;
  for (const Text& table : KeySubKeyNames(RegRoot::LocalMachine, kStateCache)) {
    const Text rows = Text(kStateCache) + table + u"\\Data\\";
    for (const Text& row : KeySubKeyNames(RegRoot::LocalMachine, rows)) OfferRow(rows + row + u"\\");
  }
}

// Here the key's name itself is the data: it spells a folder, and names that give none are
// skipped.
void FindApps_Registry_DiskSnapshot() {
  if (!IsNormalStoreScan()) return;
  for (const Text& subKey : KeySubKeyNames(RegRoot::LocalMachine, kDiskSnapshot)) {
    const Text folder = SnapshotFolder(subKey);
    if (folder.empty()) continue;
    OfferTrace(subKey, folder, Text(kMachine) + Text(kDiskSnapshot) + subKey + u"\\", TPathType::ptRegKey, TDataType::dtDir,
          u"FindApps_Registry_DiskSnapshot");
  }
}

// The ids sit two levels below the capability key, in the user's hive as well as the machine's.
void FindApps_Registry_BackgroundCapability() {
  if (!IsNormalStoreScan()) return;
  for (RegRoot root : {RegRoot::CurrentUser, RegRoot::LocalMachine}) {
    // Must follow `root`, since the item has to name the hive the key was read from.
    const Text rootName = root == RegRoot::CurrentUser ? u"HKEY_CURRENT_USER\\" : u"HKEY_LOCAL_MACHINE\\";
    for (const Text& sub : KeySubKeyNames(root, kBackgroundCapability)) {
      const Text key = Text(kBackgroundCapability) + sub + u"\\";
      for (const Text& name : KeySubKeyNames(root, key)) {
        const Text id = StoreIdOfKeyName(name);
        if (!id.empty())
          OfferTrace(name, id, rootName + key + name + u"\\", TPathType::ptRegKey, TDataType::dtAppx,
                u"FindApps_Registry_BackgroundCapability");
      }
    }
  }
}
