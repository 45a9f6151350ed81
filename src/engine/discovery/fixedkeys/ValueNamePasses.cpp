// The fixed keys whose values name programs: usage records, startup
// approvals and registered applications by the value's name, run keys and
// handlers by the name and then the data.
#include "data/lists/FixedEntryNameKeys.h"
#include "data/lists/FixedEntryValueKeys.h"
#include "engine/discovery/fixedkeys/FixedKeyPasses.h"
#include "engine/discovery/fixedkeys/FixedKeyWalk.h"
#include "engine/discovery/fixedkeys/ValueNameTerms.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/scan/ScanProgress.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/containers/FastStringCache.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearch.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

const RegRoot kValueRoots[] = {RegRoot::LocalMachine, RegRoot::CurrentUser};
// The limits are inclusive and counted after trimming: a name of five characters is examined, one
// of four is dropped.
constexpr int32_t kShortestName = 5;
constexpr int32_t kShortestCleanedName = 4;
constexpr int32_t kShortestData = 3;
constexpr int32_t kPathsCacheSize = 2000;

const Text kWindowsFolderStarts[] = {u"c:\\windows\\", u"C:\\Program Files\\Windows Kits",
                                     u"C:\\Program Files (x86)\\Windows Kits", u"C:\\Program Files\\Microsoft",
                                     u"C:\\Program Files (x86)\\Microsoft"};
const Text kWindowsValueNameStarts[] = {u"microsoft", u"windows", u"msedge", u"edge",      u"ms-",
                                   u"WMP1",      u"*PID",    u"Msi.",   u"Explorer."};
const Text kWindowsParts[] = {u"c:\\windows\\", u"\\systemapp", u"\\windowsapp", u"\\microsoft.win", u"="};
const Text kRegistryNameStarts[] = {u"HKCR\\CLSID\\{", u"HKLM\\SOFTWARE\\Classes\\CLSID\\{", u"1.0\\", u"Category\\",
                                    u"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\PropertySystem"};
const Text kWindowsValueDataStarts[] = {u"microsoft", u"windows"};

bool OfferEntry(TextView raw, TextView term, TextView item, TDataType termKind, TextView callerID) {
  return OfferRegItem(raw, term, item, TPathType::ptRegEntry, termKind, callerID);
}

void MissedEntry(TextView item) { GLOB_PotentiallyMissedEntries->Add(Text(item)); }

bool IsBadWord(TextView text) { return TreeHolds(GLOB_BuiltinBadSearchElems, text); }

// Each key of a table in both views, with its budget; `visit` sees the root, the key and the value names.
template <class TVisit>
void ForEachFixedKeyValues(TBuiltinTexts table, TVisit visit) {
  // Walks root by root, and within a root takes each table entry as written and then as its twin.
  // The visitor is called once per value name and returns nothing, so it cannot stop the walk;
  // only the scan mode and the budget do.
  for (RegRoot root : kValueRoots) {
    if (!IsNormalScanMode()) return;
    for (TextView entry : table)
      for (int32_t view = 0; view < 2; ++view) {
        if (!IsNormalScanMode()) return;
        const std::optional<Text> key = FixedKeyInView(entry, view);
        if (!key) continue;
        // Created anew for each key and before its names are listed, so the listing counts against
        // the budget as well.
        const TKeyBudget budget;
        platform::RegNameList names;
        // A key that is absent or cannot be read is passed over, and the walk continues.
        if (GLOB_Registry->EnumValueNames(root, *key, names) != platform::Status::Ok) continue;
        const Text keyItem = RegKeyItem(root, *key);
        for (const TextView name : names) {
          // A spent budget ends just this key. A changed scan mode also ends the walk, through the
          // test before the next key.
          if (!IsNormalScanMode() || budget.Spent()) break;
          ProcessMessagesThrottled(u"FindApps_Registry_By_Entry");
          visit(root, *key, keyItem, name);
        }
      }
  }
}

// Offers a path first without its extension and then as its folder. "c:\tools\foo\bar.exe" is
// tried as "c:\tools\foo\bar" and, if nobody takes that, as "c:\tools\foo\".
void OfferPathName(TextView name, Text term, TextView item, TFastStringCache& unowned) {
  term = PathWithoutExtension(term);
  if (IsCommonSharedDataPath(term)) return;
  if (OfferEntry(name, term, item, TDataType::dtDirOrFile, u"FindApps_Registry_By_EntryNames-2")) return;
  const size_t slash = term.rfind(u'\\');
  // The last test demands text after the final "\"; without it the second offer would only repeat
  // the first.
  if (slash != Text::npos && slash > 0 && slash + 1 < term.size()) {
    term = Trim(TextView(term).substr(0, slash + 1));
    if (OfferEntry(name, term, item, TDataType::dtDirOrFile, u"FindApps_Registry_By_EntryNames-4")) return;
  }
  MissedEntry(item);
  // By now the term is the folder if the second offer was made, and otherwise the path without its
  // extension. ReadEntryName drops a later name that equals it.
  unowned.Add(term);
}

// Handles names that are neither packages nor paths. A file below a known-folder identifier is
// tried first, as it is more exact, and the cleaned name follows if that finds no owner.
void OfferOtherName(TextView name, TextView stripped, TextView item) {
  if (FastStartsWithAnyText(kRegistryNameStarts, stripped)) return;
  const Text program = KnownFolderProgramTerm(stripped);
  if (!program.empty() && OfferEntry(name, program, item, TDataType::dtFile, u"FindApps_Registry_By_EntryNames-5")) return;
  Text term = CleanedValueName(stripped);
  if (Length(term) < kShortestCleanedName) return;
  term = RemovePrefix(term, u"applications\\");
  // The starts are tested again because cleaning can bring one to the front:
  // "applications\msedge.exe" has become "msedge.exe".
  if (FastStartsWithAnyText(kWindowsValueNameStarts, term)) return;
  const size_t n = term.size();
  // Looks up the name without a three-letter extension. In "setup.exe" the length is 9 and the "."
  // is at index 5, so "setup" is checked.
  if (n > 4 && term[n - 4] == u'.' && IsBadWord(TextView(term).substr(0, n - 4))) return;
  if (GLOB_MSWindowsMarkers->HasMatch(term) || IsInvalidSearchElem(term)) return;
  // Only a name that passed all the tests above and still found no owner is noted as missed.
  if (!OfferEntry(name, term, item, TDataType::dtAny, u"FindApps_Registry_By_EntryNames-6")) MissedEntry(item);
}

void ReadEntryName(TextView keyItem, TextView name, TFastStringCache& unowned) {
  Text stripped = TrimCharsFromEnds(name, u" \"", false, false);
  if (Length(stripped) < kShortestName || IsBadWord(stripped)) return;
  // A path on drive c: is compared with the Windows folders, and any other name with the Windows
  // name starts, so a path is not judged by a word such as "edge".
  if (FastStartsText(u"c:\\", stripped) ? FastStartsWithAnyText(kWindowsFolderStarts, stripped)
                                        : FastStartsWithAnyText(kWindowsValueNameStarts, stripped))
    return;
  // The cache check spares a second round of offers for text already known to have no owner.
  if (FastContainsAnyText(kWindowsParts, stripped) || unowned.Exists(stripped)) return;
  const Text item = RegValueItem(keyItem, name);
  if (FastStartsText(u"appx", stripped)) {
    OfferEntry(name, PackageIdTerm(stripped), item, TDataType::dtAppx, u"FindApps_Registry_By_EntryNames-1");
    // Package names are noted as missed whatever the offer returned, as its result is not used
    // here.
    MissedEntry(item);
  } else if (IsFileOrRegistryPath(stripped)) {
    OfferPathName(name, std::move(stripped), item, unowned);
  } else {
    OfferOtherName(name, stripped, item);
  }
}

// The value's name is tried first, and its data is read only if nobody took the name. An empty
// name, which is the key's default value, goes straight to the data.
void ReadEntryValue(RegRoot root, TextView key, TextView keyItem, TextView name) {
  const Text trimmed = Trim(name);
  const Text item = RegValueItem(keyItem, trimmed);
  if (!trimmed.empty()) {
    // The first character and the path test choose the kind: "{...}" is offered as a GUID, a valid
    // path as a folder or file, and anything else as a program's name.
    const bool taken =
        trimmed[0] == u'{'
            ? OfferEntry(name, trimmed, item, TDataType::dtGUID, u"FindApps_Registry_By_EntryValues-1")
        : IsValidItemPath(trimmed, false, false)
            ? OfferEntry(name, trimmed, item, TDataType::dtDirOrFile, u"FindApps_Registry_By_EntryValues-2")
            : OfferEntry(name, trimmed, item, TDataType::dtAppName, u"FindApps_Registry_By_EntryValues-3");
    if (taken) return;
  }
  const Text raw = ReadKeyText(root, key, trimmed);
  Text data = CleanRegValuePath(raw);
  if (Length(data) < kShortestData) return;
  data = TrimToAlphaNumPlus(data, false);
  // The length is tested a second time because the trimming may have shortened the data below the
  // limit.
  if (Length(data) < kShortestData || FastStartsWithAnyText(kWindowsValueDataStarts, data)) return;
  if (IsValidItemPath(data, false, false)) {
    OfferEntry(raw, data, item, TDataType::dtFile, u"FindApps_Registry_By_EntryValues-4");
  } else {
    OfferEntry(raw, data, item, TDataType::dtAppName, u"FindApps_Registry_By_EntryValues-5");
  }
}

}  // namespace

void FindApps_Registry_By_EntryNames() {
  // Progress moves on before the mode is tested, so a skipped pass still counts as a step.
  InstalledApps_IncProgressSafe();
  if (!IsNormalScanMode()) return;
  // One cache serves the whole pass, so a path without an owner under one key is also skipped
  // under the keys that follow.
  TFastStringCache unowned(u"PathsAD", kPathsCacheSize);
  ForEachFixedKeyValues(BuiltinList_FixedEntryNameKeys(), [&](RegRoot, TextView, TextView keyItem, TextView name) {
    ReadEntryName(keyItem, name, unowned);
  });
}

void FindApps_Registry_By_EntryValues() {
  InstalledApps_IncProgressSafe();
  if (!IsNormalScanMode()) return;
  // ReadEntryValue takes the visitor's four arguments as they are and keeps no state between
  // values.
  ForEachFixedKeyValues(BuiltinList_FixedEntryValueKeys(), ReadEntryValue);
}
