// What the rest of the system asks a program about its data: does an item or
// a parent of it belong to it, who added it, how many items it holds, which of
// its files run or start by themselves; and the removal and compaction of items.
#include <algorithm>
#include <vector>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/record/App.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// Bounds every walk up a path, which also ends once the remaining text is too short.
constexpr int32_t kMaxParents = 32;
// "c:\ab" has 5 characters and is still tested; a drive root is not, so data stored for a whole
// drive never claims what lies on it.
constexpr int32_t kMinParentLength = 5;

// Ignoring duplicates takes effect only on a sorted list, and the comparison without case makes
// two spellings of one path collapse into one entry.
TStringList NewSortedList() {
  TStringList list;
  list.SetDuplicates(TDuplicates::dupIgnore);
  list.SetCaseSensitive(false);
  list.SetSorted(true);
  return list;
}

// The item itself and what lies below it: "...\tool" takes "...\tool\x" but
// never "...\toolbox\".
bool IsItemOrBelow(TextView entry, TextView item) {
  // The prefix test must come first: it guarantees that `entry` is at least as long as `item`, so
  // once equal lengths are ruled out, entry[item.size()] is in range. `item` must not be empty
  // because of back(); RemoveData returns early on empty text.
  if (!FastStartsText(item, entry)) return false;
  return entry.size() == item.size() || item.back() == u'\\' || entry[item.size()] == u'\\';
}

// Runs from the end, since a deletion moves later entries down and a forward loop would skip one.
void DeleteItemAndBelow(TItemList& list, TextView item) {
  for (int32_t i = list.Count() - 1; i >= 0; --i)
    if (IsItemOrBelow(list[i], item)) list.Delete(i);
}

// The text and its parents, nearest first, while they keep `minLength` characters.
template <class Test>
bool AnyOfSelfAndParents(Text path, int32_t maxTests, Test test) {
  // Starting from "c:\abc\def" this tests that text, then "c:\abc", and stops at the drive, which
  // is under 5 characters.
  for (int32_t i = 0; i < maxTests && Length(path) >= kMinParentLength; ++i) {
    if (test(path)) return true;
    path = ExtractParentPath(path);
  }
  return false;
}

// Tries the text as given, then trimmed and lower-cased, then in its generic form. The first key
// found ends the search even if its value is empty, so an empty result means either no key or no
// recorded source.
template <class Sources>
Text LookUpSource(const Sources& sources, TextView item) {
  Text value;
  if (sources.TryGetValue(item, value)) return value;
  const Text lower = FastTrimLowerCase(item);
  if (lower != item && sources.TryGetValue(lower, value)) return value;
  const Text generic = GetGenericPath(item);
  if (!generic.empty() && sources.TryGetValue(generic, value)) return value;
  return Text();
}

bool IsRegistryItem(TextView item) { return FastStartsText(u"hkey_", item); }

}  // namespace

// Asks FAllData, not the item lists. The length check keeps a bare "c:" from matching.
bool TApp::HasDataExact(TextView key) const { return Length(key) > 2 && FAllData.Exists(key); }

// Returns what matched, not just whether something did: the caller's own spelling for a direct
// hit, the lower-cased parent for a hit further up, otherwise the result of the fuzzy search.
// Empty means no match.
Text TApp::HasDataEx(TextView str, int32_t fuzzySearchLevel) {
  if (Length(str) <= 3) return Text();
  const Text lower = FastLowerCase(str);
  if (HasDataExact(lower)) return Text(str);
  GLOB_ProgressPath = Text(str);
  // The text itself was tested above, so the walk begins one level up.
  Text parent = ExtractParentPath(lower);
  for (int32_t i = 0; i < kMaxParents && Length(parent) >= kMinParentLength; ++i) {
    if (HasDataExact(parent)) return parent;
    parent = ExtractParentPath(parent);
  }
  return fuzzySearchLevel > 0 ? HasDataFuzzy(lower, fuzzySearchLevel) : Text();
}

bool TApp::HasData(TextView str, int32_t fuzzySearchLevel) { return !HasDataEx(str, fuzzySearchLevel).empty(); }

// Levels add up: 1 compares prefixes with the stored items, 2 also looks up single path elements
// and their combinations, 3 also tries stripped variants of those. The first hit is returned.
Text TApp::HasDataFuzzy(TextView text, int32_t level) {
  BuildFuzzyTermsAll();
  if (level >= 1) {
    // Works in both directions: "c:\apps\tool" hits a stored "c:\apps" as well as a stored
    // "c:\apps\tool\bin". No separator is required, so a stored "c:\apps\toolbox" hits too.
    auto prefixHit = [&text](const TItemList& list) {
      for (const Text& entry : list)
        if (FastStartsText(entry, text) || FastStartsText(text, entry)) return entry;
      return Text();
    };
    if (IsRegistryItem(text)) {
      if (Text hit = prefixHit(FRegKeys); !hit.empty()) return hit;
    } else {
      const Text file = prefixHit(FFiles);
      if (!file.empty()) return file;
      if (Text dir = prefixHit(FDirs); !dir.empty()) return dir;
    }
  }
  if (level < 2) return Text();

  auto holds = [this](const Text& elem) {
    return HasDataExact(elem) || (FFuzzyTermsAll && FFuzzyTermsAll->Exists(elem));
  };
  // The element, and at level 3 its letter and digit variants, each tested once.
  auto test = [&](const Text& elem) -> Text {
    if (holds(elem)) return elem;
    if (level < 3) return Text();
    // Starts with the element itself, so a variant that stripping left unchanged is not looked up
    // again.
    std::vector<Text> tried{elem};
    for (Text& v : std::vector<Text>{TrimToLettersPlus(elem, true), TrimToAlphaNumPlus(elem, false),
                                     KeepAlphaNumAndPlus(elem)}) {
      if (std::find(tried.begin(), tried.end(), v) != tried.end()) continue;
      if (holds(v)) return v;
      tried.push_back(std::move(v));
    }
    return Text();
  };
  Text path(text);
  Text combination;
  for (int32_t i = 0; i < kMaxParents && Length(path) >= kMinParentLength; ++i) {
    const Text elem = ExtractLastPathElement(path);
    if (Text hit = test(elem); !hit.empty()) return hit;
    // Elements join in the order of the walk, from the last one up: "c:\vendor\tool\bin" tests
    // "bin", "tool", "bin tool", "vendor", "bin tool vendor".
    if (!combination.empty()) {
      combination += u" " + elem;
      if (Text hit = test(combination); !hit.empty()) return hit;
    } else {
      combination = elem;
    }
    path = ExtractParentPath(path);
  }
  return Text();
}

bool TApp::HasDataOrParentData(TextView str, bool includingPotentialData) {
  // Variables are expanded and case lowered first, because the searches for the twin path below
  // compare literal lower-case text.
  const Text path = FastTrimLowerCase(ExpandPath(str));
  if (Length(path) < kMinParentLength) return false;
  auto exact = [this, includingPotentialData](const Text& p) {
    return HasDataExact(p) && (includingPotentialData || !IsPotentialOnly(p));
  };
  if (AnyOfSelfAndParents(path, kMaxParents, exact)) return true;
  // The twin is the path without its 32-bit redirection:
  // "hkey_local_machine\software\wow6432node\x" also tries "hkey_local_machine\software\x". The
  // counts 19 and 13 are the lengths of the searched texts and must change with them. The reverse
  // direction is not tried.
  Text twin = path;
  if (const size_t x86 = twin.find(u"program files (x86)"); x86 != Text::npos) twin.replace(x86, 19, u"program files");
  if (const size_t wow = twin.find(u"\\wow6432node\\"); wow != Text::npos) twin.replace(wow, 13, u"\\");
  return twin != path && AnyOfSelfAndParents(twin, kMaxParents, exact);
}

// The confirmed lists are asked first, so an item held in both kinds of list is not potential
// only. An item in none of them also gives false.
bool TApp::IsPotentialOnly(TextView item) const {
  for (const TItemList* list : {&FDirs, &FFiles, &FRegKeys, &FRegEntries})
    if (list->IndexOf(item) >= 0) return false;
  for (const TItemList* list : {&FPotData_DIR, &FPotData_FILE, &FPotData_KEY, &FPotData_ENTRY})
    if (list->IndexOf(item) >= 0) return true;
  return false;
}

void TApp::RemoveData(TextView str, TextView /*callerID*/, bool fuzzy) {
  const Text item = FastTrimLowerCase(str);
  if (item.empty()) return;
  // Recorded before the lists are searched, so the removal is remembered even if no list holds the
  // item.
  MadeMemo(FRemovedData, u"FRemovedData").Add(item);
  for (TItemList* list : {&FDirs, &FFiles, &FRegKeys, &FRegEntries, &FPotData_DIR, &FPotData_FILE, &FPotData_KEY,
                            &FPotData_ENTRY}) {
    // Fuzzy removal takes everything below the item as well; otherwise only entries equal to it
    // go.
    if (fuzzy)
      DeleteItemAndBelow(*list, item);
    else
      for (int32_t i = list->Count() - 1; i >= 0; --i)
        if (FastSameText((*list)[i], item)) list->Delete(i);
  }
  // Registry items can only match the uninstall key, so the file and folder anchors are left
  // alone.
  if (IsRegistryItem(item)) {
    if (FastSameText(FUninstallRegKey, item)) FUninstallRegKey.clear();
    return;
  }
  for (Text* anchor : {&FMainAppDir, &FMainShortcut, &FMainExeFile, &FMainShortcutTarget})
    if (FastSameText(*anchor, item)) anchor->clear();
  // Removing a folder above the uninstaller counts too, whatever `fuzzy` says. The command string
  // is cleared along with the file so that the two stay in step.
  if (!FUninstallerExe.empty() && IsItemOrBelow(FUninstallerExe, item)) {
    FUninstallerExe.clear();
    FUninstallString.clear();
  }
}

void TApp::DropPotentialData(TextView item) {
  const Text lower = FastTrimLowerCase(item);
  bool dropped = false;
  for (TItemList* list : {&FPotData_DIR, &FPotData_FILE, &FPotData_KEY, &FPotData_ENTRY})
    if (const int32_t at = list->IndexOf(lower); at >= 0) {
      list->Delete(at);
      dropped = true;
    }
  // An item that was not potential leaves no trace in FRemovedData.
  if (!dropped) return;
  MadeMemo(FRemovedData, u"FRemovedData").Add(lower);
  // A confirmed entry for the same item keeps its recorded source; only without one are the item
  // and its generic form given an empty source.
  for (const TItemList* list : {&FDirs, &FFiles, &FRegKeys, &FRegEntries})
    if (list->IndexOf(lower) >= 0) return;
  FAllData.AddValue(lower, Text());
  const Text generic = GetGenericPath(lower);
  if (!generic.empty() && generic != lower) FAllData.AddValue(generic, Text());
}

Text TApp::GetDataSource(TextView str) const {
  Text source = LookUpSource(FAllData, str);
  const Text expansion = LookUpSource(FAllDataEx, str);
  // With an empty `source` the joined text would begin with " - ", which is why it is trimmed.
  if (!expansion.empty()) source = TrimCharsFromEnds(source + u" - " + expansion, u" -", false, false);
  return source.empty() ? Text(u"(unknown)") : source;
}

// Counts confirmed items only, each entry once however often the text occurs in it.
int32_t TApp::CountMatchingPaths(TextView subStr) const {
  int32_t count = 0;
  for (const TItemList* list : {&FFiles, &FDirs, &FRegKeys, &FRegEntries})
    for (const Text& item : *list)
      if (FastContainsText(subStr, item)) ++count;
  return count;
}

int64_t TApp::GetPathCount() const {
  // The first operand is widened so that the whole sum is done in 64 bits.
  return int64_t{FDirs.Count()} + FFiles.Count() + FRegKeys.Count() + FRegEntries.Count();
}

int64_t TApp::GetPotPathCount() const {
  return int64_t{FPotData_DIR.Count()} + FPotData_FILE.Count() + FPotData_KEY.Count() + FPotData_ENTRY.Count();
}

int64_t TApp::GetShortcutCount() const {
  int64_t count = 0;
  for (const Text& file : FFiles)
    if (FastEndsText(u".lnk", file) || FastEndsText(u".url", file)) ++count;
  return count;
}

TStringList TApp::GetAllAddedData(bool includingPotentialData) const {
  // Sorted and free of duplicates, so an item that is both confirmed and potential appears once.
  TStringList all = NewSortedList();
  for (const TItemList* list : {&FRegKeys, &FRegEntries, &FDirs, &FFiles}) all.AddStrings(list->ToStringList());
  if (includingPotentialData)
    for (const TItemList* list : {&FPotData_KEY, &FPotData_ENTRY, &FPotData_DIR, &FPotData_FILE})
      all.AddStrings(list->ToStringList());
  return all;
}

TStringList TApp::GetCurrentlyRunningFilenames() const {
  TStringList running;
  for (const Text& file : FFiles) {
    const Text path = FastTrimLowerCase(file);
    // Running programs are matched by full lower-case path, and that form is returned, not the
    // stored spelling.
    if (FastEndsText(u".exe", path) && GLOB_RunningExes->IndexOf(path) >= 0) running.Add(path);
  }
  return running;
}

TStringList TApp::GetAutoStartData() const {
  TStringList autoStart;
  for (const Text& file : FFiles)
    if (FastEndsText(u".lnk", file) && FastContainsText(u"\\programs\\startup\\", file)) autoStart.Add(file);
  // The closing backslash demands an entry below the key and keeps "Run" from matching "RunOnce",
  // hence two tests. Matching in the middle of the text covers every hive and the wow6432node
  // branch.
  for (const Text& entry : FRegEntries)
    if (FastContainsText(u"\\Microsoft\\Windows\\CurrentVersion\\Run\\", entry) ||
        FastContainsText(u"\\Microsoft\\Windows\\CurrentVersion\\RunOnce\\", entry))
      autoStart.Add(entry);
  return autoStart;
}

void TApp::CompactData() {
  // The counts must be taken before anything is removed; a second call would overwrite them with
  // the compacted numbers.
  FOrigPathCount_D = FDirs.Count();
  FOrigPathCount_F = FFiles.Count();
  FOrigPathCount_K = FRegKeys.Count();
  FOrigPathCount_E = FRegEntries.Count();
  RemoveSubPaths(FDirs);
  RemoveSubPaths(FRegKeys);
  RemoveItemsInsideContainers(FDirs, FFiles);
  RemoveItemsInsideContainers(FRegKeys, FRegEntries);
}

void TApp::RemoveSubPaths(TItemList& list) {
  // Positions in this copy are used as positions in `list`, which therefore must not change until
  // the scan is over. The scan also needs entries that share a prefix to follow directly after it.
  const std::vector<Text> sorted = list.Strings();
  // Backwards, so that the places still to visit stay where they are.
  std::vector<int32_t> dropped;
  for (size_t i = 0; i < sorted.size();) {
    size_t next = i + 1;
    while (next < sorted.size() && FastStartsText(sorted[i], sorted[next]) && sorted[next].size() >= sorted[i].size())
      dropped.push_back(static_cast<int32_t>(next++));
    // Jumps past the dropped entries: with "c:\a\", "c:\a\b\", "c:\d\" index 1 is dropped and the
    // scan resumes at 2.
    i = next;
  }
  for (auto at = dropped.rbegin(); at != dropped.rend(); ++at) list.Delete(*at);
}

void TApp::RemoveItemsInsideContainers(const TItemList& containers, TItemList& items) {
  for (int32_t i = items.Count() - 1; i >= 0; --i) {
    const Text& item = items[i];
    // These files stay listed even when a folder already covers them, as the program's anchors
    // refer to them.
    if (FastSameText(item, FMainExeFile) || FastSameText(item, FMainShortcut) || FastSameText(item, FUninstallerExe))
      continue;
    const Text parent = ExpandPathDir(item);
    if (!parent.empty() && ListHasPathOrParent(containers, parent)) items.Delete(i);
  }
}

// The item itself is tested before its parents, whatever its length; the walk gives up at a drive
// root such as "c:\".
bool TApp::HasAncestorInCache(TextView item, const TFastStringCache& cache) {
  Text path(item);
  for (;;) {
    if (cache.Exists(path)) return true;
    path = ExtractParentPath(path);
    if (Length(path) < 4) return false;
  }
}

// Anything not above zero comes back as 0, so callers have one value to test for a missing date.
TDateTime TApp::GetInstallDate() const { return FInstallDate > 0 ? FInstallDate : 0; }
