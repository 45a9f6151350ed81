// The fixed keys whose subkeys name programs: by the subkey's name
// (application paths, handlers, package caches) and by what the subkey holds.
#include "data/lists/FixedSubKeyContentKeys.h"
#include "data/lists/FixedTopKeys.h"
#include "engine/discovery/fixedkeys/FixedKeyPasses.h"
#include "engine/discovery/fixedkeys/FixedKeyWalk.h"
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/ReferencedPaths.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/TermShapeTests.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/attribution/Attribution.h"
#include "foundation/containers/SortedListBatch.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

const RegRoot kTopKeyRoots[] = {RegRoot::ClassesRoot, RegRoot::LocalMachine, RegRoot::CurrentUser};
const RegRoot kContentRoots[] = {RegRoot::LocalMachine, RegRoot::CurrentUser};
constexpr TextView kNameDecoration = u" \"'";
const Text kWindowsSubKeyStarts[] = {u"microsoft", u"windows"};
const Text kWindowsPathStarts[] = {u"microsoft", u"windows", u"c:\\windows"};
const Text kWindowsPackageIds[] = {u"_8wekyb3d8bbwe", u"_cw5n1h2txyewy"};
const Text kContentHandlerEndings[] = {u"!app", u"Overlay", u"IconHandler", u"Pinned"};
constexpr TextView kPathDecoration = u" \\\";";

bool OfferSubKey(TextView raw, TextView term, TextView item, TDataType termKind, TextView callerID) {
  return OfferRegItem(raw, term, item, TPathType::ptRegKey, termKind, callerID);
}

// Offers one subkey to the programs by its name alone; what the subkey holds is not read here.
void ReadTopKeySubKey(RegRoot root, TextView key, TextView name, TSortedListBatch& missedKeys) {
  const Text term = TrimCharsFromEnds(name, kNameDecoration, false, false);
  if (FastStartsWithAnyText(kWindowsSubKeyStarts, term) || FastEndsText(u"_cw5n1h2txyewy!App", term)) return;
  const Text item = RegKeyItem(root, Text(key) + Text(name));
  // The key is noted before the ownership test and the offer, so the batch also holds keys that a
  // program already has or is about to take.
  missedKeys.Add(item);
  if (IsDataAdded(item)) return;
  // A name such as "foo.exe" is offered as a file whose folder is unknown, and any other name as a
  // program's name.
  if (FastEndsText(u".exe", term)) {
    OfferSubKey(name, term, item, TDataType::dtFileNoDir, u"FindApps_Registry_By_TopKey-1");
  } else {
    OfferSubKey(name, term, item, TDataType::dtAppName, u"FindApps_Registry_By_TopKey-2");
  }
}

// Text up to its first "{" when that is not its first character, trimmed.
Text BeforeBrace(TextView text) {
  // "Foo {12}" gives "Foo", while "{12}" comes back whole, since cutting at its first character
  // would leave nothing.
  const size_t brace = text.find(u'{');
  return brace != TextView::npos && brace > 0 ? Trim(text.substr(0, brace)) : Text(text);
}

// None lets ReadContentSubKey go on to its other attempts. Skip and Taken both end the work on the
// subkey, the first without an owner.
enum class TPathAnswer { None, Skip, Taken };

// The subkey's "Path" value as its program's folder or name.
TPathAnswer OfferByPathValue(RegRoot root, TextView key, TextView item) {
  platform::RegValue value;
  // This read only tells whether the value is there; the text used below comes from ReadKeyText.
  if (GLOB_Registry->ReadValue(root, key, u"Path", value) != platform::Status::Ok) return TPathAnswer::None;
  const Text raw = ReadKeyText(root, key, u"Path");
  Text path = TrimCharsFromEnds(CleanRegValuePath(raw), kPathDecoration, false, false);
  if (FastStartsWithAnyText(kWindowsPathStarts, path)) return TPathAnswer::Skip;
  const Text expanded = ExpandPath(path);
  if (IsValidItemPath(expanded, false, false)) {
    // A shared data folder does not point to one program, so the whole subkey is given up and its
    // name is not tried either.
    if (IsCommonSharedDataPath(expanded)) return TPathAnswer::Skip;
    return OfferSubKey(raw, expanded, item, TDataType::dtDirOrFile, u"FindApps_Registry_By_FullSubKeyContent-1")
               ? TPathAnswer::Taken
               : TPathAnswer::None;
  }
  // The value is not a usable path, so it is tried as a program's name, without any part in
  // braces.
  path = BeforeBrace(path);
  if (!IsInvalidSearchElem(path) &&
      OfferSubKey(raw, path, item, TDataType::dtAppName, u"FindApps_Registry_By_FullSubKeyContent-2"))
    return TPathAnswer::Taken;
  return TPathAnswer::None;
}

// Tries three sources in turn: the "Path" value, the subkey's own name, and finally the paths
// mentioned inside it. An attempt that finds an owner ends the search, so the more direct evidence
// wins.
void ReadContentSubKey(RegRoot root, TextView key, TextView name) {
  Text term = TrimCharsFromEnds(name, kNameDecoration, false, false);
  // These names are dropped before the registry is read for them. The package endings catch
  // Windows packages whose names do not start with "microsoft" or "windows".
  if (FastStartsWithAnyText(kWindowsSubKeyStarts, term) || FastEndsWithAnyText(kWindowsPackageIds, term) ||
      ContainsAddonWord(term))
    return;
  const Text subKey = Text(key) + Text(name) + u"\\";
  const Text item = RegKeyItem(root, subKey);
  // A subkey that already belongs to a program is left alone, which also saves reading its
  // contents.
  if (IsDataAdded(item)) return;
  if (KeyOpens(root, subKey) && OfferByPathValue(root, subKey, item) != TPathAnswer::None) return;
  // A name that starts with "{" is an identifier and not a program's name, so such a subkey goes
  // straight to the referenced paths.
  if (!term.empty() && term[0] != u'{') {
    // The brace part has to go first, because the endings are looked for at the end of the text:
    // "FooOverlay {1}" becomes "FooOverlay" and then "Foo".
    term = RemoveSuffixes(BeforeBrace(term), kContentHandlerEndings);
    if (!IsInvalidSearchElem(term) &&
        OfferSubKey(name, term, item, TDataType::dtAppName, u"FindApps_Registry_By_FullSubKeyContent-3"))
      return;
  }
  // The last and costliest attempt, limited in depth and in number of paths. All paths found are
  // handed over in one call for the same subkey.
  const TStringList paths = GetRegKeyReferencedPaths(root, subKey, kReferencedPathsDepth, kReferencedPathsLimit);
  if (!paths.Empty()) FindApp_AddDataToAppIfExists_MultiInputMode(paths, item, TPathType::ptRegKey);
}

// The top keys the pass lists, in its order: in each view under each root.
template <typename Visit>
void ForEachTopKey(Visit visit) {
  // The pass and its read-ahead both use this walk, so the listings are queued in the order in
  // which they are later needed. A change here affects both.
  for (RegRoot root : kTopKeyRoots) {
    if (!IsNormalScanMode()) return;
    // The view loop is outside the table loop: under one root all keys are visited as written, and
    // then all their twins.
    for (int32_t view = 0; view < 2; ++view)
      for (TextView top : BuiltinList_FixedTopKeys())
        if (const std::optional<Text> key = FixedKeyInView(top, view)) visit(root, *key);
  }
}

// The keys the content pass lists, in its order: in each view under each root.
template <typename Visit>
void ForEachContentKey(Visit visit) {
  for (RegRoot root : kContentRoots) {
    if (!IsNormalScanMode()) return;
    // Here the table loop is outside, so each key is followed directly by its twin, unlike in
    // ForEachTopKey.
    for (TextView table : BuiltinList_FixedSubKeyContentKeys())
      for (int32_t view = 0; view < 2; ++view)
        if (const std::optional<Text> key = FixedKeyInView(table, view)) visit(root, *key);
  }
}

}  // namespace

void FindApps_Registry_By_TopKey() {
  TSortedListBatch missedKeys(*GLOB_PotentiallyMissedKeys);
  ForEachTopKey([&missedKeys](RegRoot root, const Text& key) {
    // The clock starts before the subkeys are listed, so a slow listing uses up part of the key's
    // time too. When the time is spent, only this key is cut short and the walk goes on.
    const TKeyBudget budget;
    for (const Text& name : KeySubKeyNames(root, key)) {
      if (!IsNormalScanMode() || budget.Spent()) break;
      ProcessMessagesThrottled(u"FindApps_Registry_By_TopKey");
      ReadTopKeySubKey(root, key, name, missedKeys);
    }
  });
}

// Must run before FindApps_Registry_By_TopKey to be of use, since it queues the very listings
// which that pass asks for.
void QueueTopKeyReads(TRegReadAhead& reads) {
  ForEachTopKey([&reads](RegRoot root, const Text& key) { reads.QueueSubKeyNames(root, key); });
}

void FindApps_Registry_By_FullSubKeyContent() {
  ForEachContentKey([](RegRoot root, const Text& key) {
    for (const Text& name : KeySubKeyNames(root, key)) {
      // This leaves only the current key; ForEachContentKey tests the mode again before the next
      // root.
      if (!IsNormalScanMode()) break;
      ProcessMessagesThrottled(u"FindApps_Registry_By_FullSubKeyContent");
      ReadContentSubKey(root, key, name);
    }
  });
}

void QueueContentKeyReads(TRegReadAhead& reads) {
  ForEachContentKey([&reads](RegRoot root, const Text& key) { reads.QueueSubKeyNames(root, key); });
}
