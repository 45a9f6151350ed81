// The shell's lists of recently used shortcuts and executables, and the
// names of found programs that a path holds.
#include <algorithm>

#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/PassTables.h"
#include "engine/discovery/shell/ShellPassCommon.h"
#include "engine/discovery/shell/ShellPasses.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/facts/RegistryReader.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/ItemAppName.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

// These limits apply one after another: to the whole data, to each line with its blanks, then to
// the trimmed line as a path. A line of eight characters that is mostly blanks passes the second
// and fails the third.
constexpr int32_t kMinDataLength = 5;
constexpr int32_t kMinLineLength = 8;
constexpr int32_t kMinUsagePathLength = 5;

// A multi-string gives its strings separated by NUL characters.
Text ValueData(const platform::RegValue& value) {
  if (value.type != platform::RegType::MultiSz) return RegValueText(value);
  Text data;
  for (size_t i = 0; i < value.strings.size(); ++i) {
    if (i > 0) data += u'\0';
    data += value.strings[i];
  }
  return data;
}

std::vector<Text> LongLines(TextView data) {
  std::vector<Text> lines;
  size_t start = 0;
  // The comparison includes the size itself, where substr still gives an empty view. After the
  // last line `start` is size + 1, which ends the loop; empty data yields one empty line, which is
  // too short to keep.
  while (start <= data.size()) {
    const size_t end = std::min(data.find(u'\n', start), data.size());
    const TextView line = data.substr(start, end - start);
    if (Length(line) >= kMinLineLength) lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

// Records an executable under its program's name, and the executable and shortcut under the
// executable's folder. The name must belong to a program found so far, so this yields nothing
// until earlier passes have filled the list of found names.
void RecordMainExe(TextView shortcut, TextView exeLine) {
  const Text name = FastTrimLowerCase(GetKnownAppNameFromPath(RemoveSuffix(shortcut, u".lnk")));
  if (name.empty()) return;
  const Text exe = FastTrimLowerCase(exeLine);
  // Keeps the trailing backslash: "c:\acme\bin\w.exe" gives "c:\acme\bin\". Without a backslash,
  // npos + 1 wraps to 0 and the folder is empty.
  Text dir = exe.substr(0, exe.rfind(u'\\') + 1);
  if (!FastEndsText(u".exe", exe) || IsCommonSharedDataPath(dir)) return;
  const bool shortcutExists = FileExistsCached(shortcut);
  GLOB_AppNameToMainExe->AddValue(name, exe);
  if (shortcutExists) GLOB_AppMainDirToMainShortcut->AddValue(dir, shortcut);
  // The first executable recorded for a folder stays; later ones do not join it here.
  if (!GLOB_AppMainDirToMainExe->Exists(dir)) GLOB_AppMainDirToMainExe->AddValue(dir, exe);
  static const std::vector<Text> innerDirs = RegPassWords(u"main_exe_dir_ends");
  // For a folder whose end is in the list, the folder above counts as the program's as well. If
  // the list held "\bin\", an executable in "c:\acme\bin\" would also be recorded for the folder
  // of "acme".
  if (!FastEndsWithAnyText(innerDirs, dir)) return;
  dir = ExtractParentPath(dir);
  // Tested again, because going up one level can reach a folder that several programs share.
  if (dir.empty() || IsCommonSharedDataPath(dir)) return;
  if (!GLOB_AppMainDirToMainExe->Exists(dir)) GLOB_AppMainDirToMainExe->AddValue(dir, exe);
  if (shortcutExists) GLOB_AppMainDirToMainShortcut->AddValue(dir, shortcut);
}

// Uses a value in two independent ways. The first two long lines may form a pair of shortcut and
// executable for the main-executable tables; then each line is offered as a path until a program
// takes one. The pair is recorded even if no program accepts the item.
void ReadUsageValue(RegRoot root, TextView key, const platform::RegValue& value) {
  const Text raw = ValueData(value);
  Text data = CleanRegValuePath(raw);
  // Turning NULs into line breaks lets LongLines split multi-strings and text with line breaks in
  // the same way.
  std::replace(data.begin(), data.end(), u'\0', u'\n');
  data = Trim(data);
  if (Length(data) < kMinDataLength) return;
  const std::vector<Text> lines = LongLines(data);
  if (lines.size() >= 2 && FastEndsText(u".lnk", lines[0]) && FastEndsText(u".exe", lines[1]))
    RecordMainExe(Trim(lines[0]), lines[1]);
  const Text item = RegValueItem(RegKeyItem(root, key), value.name);
  for (const Text& line : lines) {
    const Text path = Trim(line);
    if (Length(path) < kMinUsagePathLength || !IsValidFilePath(path, false, false)) continue;
    if (OfferRegItem(raw, path, item, TPathType::ptRegEntry, TDataType::dtFile, u"FindApps_Registry_UFH_SHC-2")) return;
  }
}

bool IsFoundName(TextView name) { return GLOB_AllFoundAppNamesNonMS->IndexOf(name) >= 0; }

}  // namespace

void FindApps_Registry_UFH_SHC() {
  if (!IsNormalScanMode()) return;
  for (const TRegPlace& place : RegPassPlaces(u"usage_lists", {RegRoot::CurrentUser, RegRoot::LocalMachine})) {
    for (const platform::RegValue& value : KeyValues(place.FRoot, place.FPath)) {
      ProcessMessagesThrottled(u"FindApps_Registry_UFH_SHC");
      ReadUsageValue(place.FRoot, place.FPath, value);
    }
  }
}

// Prefers the name derived from the whole path and returns it at once if it is a found program.
// Otherwise the words of the text are tested alone and joined with their one or two predecessors,
// and the longest found name wins.
Text GetKnownAppNameFromPath(TextView path) {
  Text text = FastTrimLowerCase(RemoveGenericWords(path, nullptr));
  Text itemName;
  if (ExtractAppNameFromItem(path, itemName)) itemName.clear();  // true: no usable name
  if (!itemName.empty()) {
    if (IsFoundName(itemName)) return itemName;
    // Once a name could be derived, its words replace those of the path, even though the whole
    // name was not found.
    text = itemName;
  }
  if (text.find(u'\\') != Text::npos) {
    Text spaced = text;
    std::replace(spaced.begin(), spaced.end(), u'\\', u' ');
    // "acme\writer" becomes "acme\writer acme writer": the original stays one word, and the split
    // copy lets the pair "acme writer" match.
    text += u' ' + spaced;
  }
  std::vector<Text> words = BlankSeparatedWords(text);
  if (!itemName.empty()) words.insert(words.begin(), itemName);
  Text best;
  auto consider = [&](const Text& candidate) {
    // Only a strictly longer candidate replaces the best, so the earlier of two equally long names
    // stays. Testing the size first also saves lookups that could not change the result.
    if (candidate.size() > best.size() && IsFoundName(candidate)) best = candidate;
  };
  for (size_t i = 0; i < words.size(); ++i) {
    consider(words[i]);
    // For "acme", "writer", "pro", the last round tries "pro", "writer pro" and "acme writer pro".
    if (i >= 1) consider(words[i - 1] + u' ' + words[i]);
    if (i >= 2) consider(words[i - 2] + u' ' + words[i - 1] + u' ' + words[i]);
  }
  return best;
}
