// The file types' open-with lists and the user's choices.
#include "data/GenericPathElements.h"
#include "data/GenericWords.h"
#include "data/InvalidFuzzySoftwareSearchElems.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/passes/platforms/PlatformCommon.h"
#include "engine/discovery/registry/PassTables.h"
#include "engine/discovery/shell/ShellPassCommon.h"
#include "engine/discovery/shell/ShellPasses.h"
#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

// An id this short passes only when it is a common program name, since a few leftover letters
// would match too much.
constexpr int32_t kMaxShortIdLength = 4;

bool IsCommonTypeName(TextView name) { return !name.empty() && IsCommonAppName(name, false, false); }

// Calls `visit` for the subkeys of the file-type places, in the order FileTypePlaces gives them.
// Outside the normal scan mode nothing is visited, so the passes built on this need no mode test
// of their own. Messages are processed before each visit, which keeps the window responsive during
// long lists.
template <typename Visit>
void ForEachFileType(TextView callerID, Visit visit) {
  if (!IsNormalScanMode()) return;
  for (const TRegPlace& place : FileTypePlaces()) {
    for (const Text& ext : KeySubKeyNames(place.FRoot, place.FPath)) {
      ProcessMessagesThrottled(callerID);
      visit(place, ext);
    }
  }
}

// Finds or creates the program, handing over the registry item as its one path. The detection
// source is written only while it is empty, so a program that existed before keeps the source that
// found it first.
void MakeProgram(TextView name, TextView publisher, TextView item, TextView callerID) {
  TStringList paths;
  paths.Add(Text(item));
  TApp* app = FindApp_AddOrGetApp(name, publisher, kKindOrdinary, paths, callerID, TAppType::appNotSet);
  if (app && app->DetectionSource().empty()) app->SetDetectionSource(callerID);
}

// Windows' own class words and the office suite's ids never make a program.
bool NeverAProgram(TextView ext, TextView id) {
  static const std::vector<Text> officeStarts = RegPassWords(u"openwith_id_office_starts");
  return TreeHolds(GLOB_BuiltinClassWords, NormalizeProgID(ext)) || TreeHolds(GLOB_BuiltinClassWords, NormalizeProgID(id)) ||
         FastStartsWithAnyText(officeStarts, id) || TreeHolds(GLOB_BuiltinWindowsAppsAndGames, id);
}

// Works from the value's name, which is the id itself; the data is not read. The attempts go from
// strict to loose: the cleaned id, a new program under that id, the id's trimmed core, then the
// part before its first dot. The first one that succeeds ends the method.
void ReadOpenWithProgid(RegRoot root, TextView key, TextView ext, TextView value) {
  static const std::vector<Text> skipStarts = RegPassWords(u"openwith_id_skip_starts");
  const Text orig = Trim(value);
  if (FastStartsWithAnyText(skipStarts, orig)) return;
  // Copied on each call because the file type's own extension is appended; the skip list above
  // does not depend on the extension and can stay static.
  std::vector<Text> suffixes = RegPassWords(u"openwith_id_suffixes");
  suffixes.emplace_back(ext);
  // The infix goes first, so "Acme.Writer.file.12" is already "Acme.Writer.12" when the suffixes
  // are compared. Punctuation is trimmed last, because removing a suffix can leave a dot or dash
  // at the end.
  const Text id = TrimCharsFromEnds(RemoveSuffixes(WithoutFileInfix(orig), suffixes), u" ,._-", false, false);
  if (id.empty() || FastEndsText(u"folder", id) || (Length(id) <= kMaxShortIdLength && !IsCommonTypeName(id))) return;
  const Text item = RegValueItem(RegKeyItem(root, key), value);
  // Varies only the term and the caller id; the original id and the registry item stay the same
  // for each attempt.
  auto offer = [&](TextView term, TextView callerID) {
    return OfferRegItem(orig, term, item, TPathType::ptRegEntry, TDataType::dtAppName, callerID);
  };
  // This offer comes before the NeverAProgram test, so a program already found can still claim
  // such an id. The test then stops the looser attempts and the creation of a program.
  if (!IsInvalidSearchElem(id) && offer(id, u"FindApps_Registry_Explorer_FileExts-1")) return;
  if (NeverAProgram(ext, id)) return;
  // A common id ends the method here, even when nothing is created because its name and publisher
  // are already in the index. The looser terms below are for ids that are not common names
  // themselves.
  if (!IsInvalidSearchElem(id) && IsCommonTypeName(id)) {
    const Text publisher = GetPublisherForAppName(id);
    if (!IsAppNameAdded(id, publisher)) MakeProgram(id, publisher, item, u"FindApps_Registry_Explorer_FileExts_m1-1");
    return;
  }
  Text core = TrimToLettersPlus(TrimToAlphaNumPlus(id, false), true);
  if (core != id && !IsInvalidSearchElem(core) && offer(core, u"FindApps_Registry_Explorer_FileExts_m1-2")) return;
  // With a dot, the core is replaced by the text before the first one: "Acme.Writer.12" gives
  // "Acme". Without a dot, the trimmed core from above is used further.
  const size_t dot = id.find(u'.');
  if (dot != Text::npos) core = Trim(TextView(id).substr(0, dot));
  if (core.empty() || IsInvalidSearchElem(core)) return;
  if (offer(core, u"FindApps_Registry_Explorer_FileExts_m1-3")) return;
  // A fragment of an id is weak evidence, so creating a program from it asks for more than
  // offering it did: it must be a common name and stand in none of these word lists.
  if (!IsCommonTypeName(core) || InvalidFuzzySoftwareSearchElems_Exists(core) || GenericPathElements_Exists(core) ||
      GenericWords_Exists(core) || TreeHolds(GLOB_BuiltinWindowsAppsAndGames, core))
    return;
  if (IsAppNameAdded(core, GetPublisherForAppName(core))) return;
  MakeProgram(core, u"", item, u"FindApps_Registry_Explorer_FileExts_m1-4");
}

// Offers the chosen ProgId to programs and creates none. An id beginning with "appx" is first
// offered whole as a package id; if nothing takes it, it goes on through the same trimming as the
// others.
void ReadUserChoice(RegRoot root, TextView key, TextView ext) {
  static const std::vector<Text> skipStarts = RegPassWords(u"user_choice_skip_starts");
  if (!KeyHasValue(root, key, u"ProgId")) return;
  const Text progID = Trim(ReadKeyText(root, key, u"ProgId"));
  Text term = CleanRegValuePath(progID);
  const Text item = RegKeyItem(root, key);
  if (FastStartsText(u"appx", term) && OfferRegItem(progID, term, item, TPathType::ptRegKey, TDataType::dtAppx,
                                                    u"FindApps_Registry_Explorer_FileExts_m2-1"))
    return;
  if (FastStartsWithAnyText(skipStarts, term) || FastEndsText(u"folder", term)) return;
  std::vector<Text> suffixes = RegPassWords(u"user_choice_suffixes");
  std::vector<Text> prefixes = RegPassWords(u"user_choice_prefixes");
  suffixes.emplace_back(ext);
  // The extension can stand at either end of an id, so it joins both lists, which are therefore
  // copied per call.
  prefixes.emplace_back(ext);
  // Unlike the ends trimmed from open-with ids, these include both slashes but leave "_" and "-"
  // in place.
  constexpr TextView kEnds = u" ,.\\/";
  // Suffixes go before prefixes, and the ends are trimmed after each removal, since either can
  // expose a separator.
  term = TrimCharsFromEnds(RemoveSuffixes(WithoutFileInfix(term), suffixes), kEnds, false, false);
  term = TrimCharsFromEnds(RemovePrefixes(term, prefixes), kEnds, false, false);
  if (IsInvalidSearchElem(term)) return;
  OfferRegItem(progID, term, item, TPathType::ptRegKey, TDataType::dtAppName, u"FindApps_Registry_Explorer_FileExts_m2-2");
}

// Here the program stands in the value's data, while the value's name only completes the item.
// Text that does not end in ".exe" is refused, and "applications\writer.exe" is offered as the
// bare file name "writer.exe".
void ReadOpenWithEntry(RegRoot root, TextView key, TextView name) {
  const Text raw = Trim(ReadKeyText(root, key, name));
  Text exe = CleanRegValuePath(raw);
  if (FastStartsText(u"Microsoft", exe) || !FastEndsText(u".exe", exe)) return;
  exe = RemovePrefix(exe, u"applications\\");
  if (FastSameText(exe, u"pickerhost.exe")) return;
  OfferRegItem(raw, exe, RegValueItem(RegKeyItem(root, key), name), TPathType::ptRegEntry, TDataType::dtFileNoDir,
               u"FindApps_Registry_Explorer_FileExts-5");
}

}  // namespace

// The open-with ids come first because they may create programs, which the two later methods,
// offering only, can then find.
void FindApps_Registry_Explorer_FileExts() {
  FindApps_Registry_Explorer_FileExts_m1();
  FindApps_Registry_Explorer_FileExts_m2();
  FindApps_Registry_Explorer_FileExts_OpenWithList();
}

void FindApps_Registry_Explorer_FileExts_m1() {
  ForEachFileType(u"FindApps_Registry_Explorer_FileExts_m1", [](const TRegPlace& place, const Text& ext) {
    // The extension is appended directly, so the place's path has to end in a backslash.
    const Text key = place.FPath + ext + u"\\OpenWithProgids\\";
    for (const Text& value : KeyValueNames(place.FRoot, key)) ReadOpenWithProgid(place.FRoot, key, ext, value);
  });
}

void FindApps_Registry_Explorer_FileExts_m2() {
  ForEachFileType(u"FindApps_Registry_Explorer_FileExts_m2", [](const TRegPlace& place, const Text& ext) {
    ReadUserChoice(place.FRoot, place.FPath + ext + u"\\UserChoice\\", ext);
  });
}

void FindApps_Registry_Explorer_FileExts_OpenWithList() {
  ForEachFileType(u"FindApps_Registry_Explorer_FileExts_OpenWithList", [](const TRegPlace& place, const Text& ext) {
    const Text key = place.FPath + ext + u"\\OpenWithList\\";
    // MRUList holds the order in which the other values were used, not an executable.
    for (const Text& name : KeyValueNames(place.FRoot, key))
      if (name != u"MRUList") ReadOpenWithEntry(place.FRoot, key, name);
  });
}
