/*
 * Turns the registry's uninstall entries into programs with their folders, files, publisher and
 * uninstall command. FindApps_Registry_Uninstall walks each key under each root and finds or
 * creates a program per entry, while FindApps_Registry_Uninstall_Ex only adds matching entries to
 * a program it is given. Both read an entry's paths through EntryPathsOf and then filter them with
 * DropUninstallEntryPaths. One memo of taken entries and names spans the whole first pass, so the
 * order of keys and roots decides which of two namesakes wins. QueueUninstallEntryReads requests
 * the same keys ahead of the walk.
 */
#include "engine/discovery/passes/uninstall/UninstallEntries.h"

#include <optional>
#include <vector>

#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/facts/RegistryReader.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/PlatformUninstallString.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/paths/CommandLinePaths.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kUninstallCaller = u"FindApps_Registry_Uninstall";
constexpr TextView kUninstallExCaller = u"FindApps_Registry_Uninstall_Ex";
constexpr int32_t kMinEntryNameLength = 3;

const Text kNameSuffixes[] = {u" false", u" true", u" (remove only)"};
// These words reject an entry only when it also has no usable path.
const Text kTestEntryWords[] = {u"test", u"debug", u"delete", u"remove"};

// A path read from a value: cleaned, and the executable of a command taken.
Text PathOfValue(TextView value) { return ExtractExePathFromCommandLine(CleanRegValuePath(value)); }

// The command with its program's path quoted when that holds a blank: cleaning
// drops the quotes, and an unquoted "C:\Program Files\..." would let
// "C:\Program.exe" run in its place. Only a program file that exists is quoted;
// any other text stays as stored, since a wrong cut would name nothing.
Text QuotedProgramPath(const Text& command) {
  if (command.empty() || command[0] == u'"') return command;
  static constexpr TextView kProgramEndings[] = {u".exe", u".com", u".bat", u".cmd", u".msi"};
  // Each dot is tried in turn, because folder names may hold dots too: the one in "Acme 1.2"
  // matches no ending and the search moves on.
  for (size_t end = command.find(u'.'); end != Text::npos; end = command.find(u'.', end + 1)) {
    const TextView tail = TextView(command).substr(end);
    for (TextView ending : kProgramEndings) {
      if (!FastStartsText(ending, tail)) continue;
      // The ending must close the path, so "setup.exe.bak" is not cut after ".exe".
      const size_t cut = end + ending.size();
      // Cleaning may have left the closing quote alone.
      if (cut < command.size() && command[cut] != u' ' && command[cut] != u'"') continue;
      const Text program = command.substr(0, cut);
      // A path without a blank needs no quotes, and a file that does not exist suggests a wrong
      // cut; both go on to the next dot.
      if (program.find(u' ') == Text::npos || !FileExistsCached(program)) continue;
      TextView rest = TextView(command).substr(cut);
      // Drops the closing quote that cleaning left behind, which would otherwise appear twice.
      if (!rest.empty() && rest[0] == u'"') rest.remove_prefix(1);
      return u"\"" + program + u"\"" + Text(rest);
    }
  }
  return command;
}

// The flag chooses which validity rule applies; shared folders are dropped under either, since
// they belong to no single program.
bool IsDroppedPath(TextView path, bool itemPaths) {
  const bool valid = itemPaths ? IsValidItemPath(path, false, false) : IsValidFilePath(path, false, false);
  return !valid || IsCommonSharedDataPath(path);
}

// The publisher as stored, else without a trailing year or number, else the
// one known for the name; empty when none is valid.
Text EntryPublisher(TextView stored, TextView name) {
  Text publisher = Trim(stored);
  // A valid stored publisher keeps its digits. Only a refused one is stripped: "Acme, 2019"
  // becomes "Acme", and is used only if that form is valid.
  if (!publisher.empty() && !IsValidAppPublisher(publisher)) {
    Text stripped = TrimCharsFromEnds(publisher, u" 0123456789-,.", false, false);
    publisher = IsValidAppPublisher(stripped) ? std::move(stripped) : Text();
  }
  if (publisher.empty()) publisher = GetPublisherForAppName(name);
  return publisher;
}

// The paths come back unfiltered. FIcon, FFolder and FUninstaller are lower-cased, while FCommand
// keeps its case because it is the text to be run.
TUninstallEntryPaths EntryPathsOf(const TKeyValueListing& values, bool exeFolder) {
  TUninstallEntryPaths paths;
  paths.FIcon = PathOfValue(values.TextOf(u"DisplayIcon"));
  Text folder = PathOfValue(values.TextOf(u"InstallLocation"));
  // Some entries store the program file as their install location. With exeFolder set, its parent
  // folder is taken instead.
  if (exeFolder && FastEndsText(u".exe", folder)) {
    folder = ExtractParentPath(folder);
  } else {
    folder = Trim(folder);
    if (!folder.empty()) folder = TrimIncludeTrailingBackslash(folder);
  }
  paths.FFolder = folder;
  // The quiet command is preferred, and the ordinary one is read only when there is none.
  paths.FCommand = CleanRegValuePath(values.TextOf(u"QuietUninstallString"));
  if (paths.FCommand.empty()) paths.FCommand = CleanRegValuePath(values.TextOf(u"UninstallString"));
  paths.FUninstaller = ExtractExePathFromCommandLine(paths.FCommand);
  paths.FCommand = QuotedProgramPath(paths.FCommand);
  // One case for all three lets DropUninstallEntryPaths find repeats with a plain comparison.
  for (Text* path : {&paths.FIcon, &paths.FFolder, &paths.FUninstaller}) *path = FastTrimLowerCase(*path);
  return paths;
}

// One walk over the subkeys of one uninstall key under one root. Not safe
// across threads: it shares the pass's memo.
class TUninstallWalk {
 public:
  // The memo and the root are held by reference and must outlive the walk; the key path is copied.
  TUninstallWalk(TFastStringCache& memo, const TUninstallRoot& root, TextView keyPath)
      : FMemo(memo), FRoot(root), FKeyPath(keyPath) {}

  void TakeEntry(const Text& subKey);

 private:
  TFastStringCache& FMemo;
  const TUninstallRoot& FRoot;
  Text FKeyPath;
  std::vector<platform::RegValue> FValuesRoom;  // each entry's values, read into one room
};

// Takes one entry or leaves it. Refusals before the memo is written leave no mark, so the second
// round judges those entries afresh.
void TUninstallWalk::TakeEntry(const Text& subKey) {
  // The key path is not part of this mark, so a subkey of the same name under another uninstall
  // key of the same root is skipped once one has been taken.
  const Text rootAndName = Text(FRoot.FRootText) + subKey;
  if (FMemo.Exists(rootAndName)) return;
  const Text item = Text(FRoot.FRootText) + FKeyPath + subKey + u"\\";
  if (IsPlatformUninstallString(item) || IsDataAdded(item)) return;
  // A key that does not open reads no name, which ends the entry below: no separate test.
  const TKeyValueListing values(FRoot.FRoot, FKeyPath + subKey, FValuesRoom);
  const std::optional<uint64_t> systemComponent = values.NumberOf(u"SystemComponent");
  // Only the value 1 marks a system component; a missing value or another number makes an ordinary
  // entry.
  const bool isSystemComponent = systemComponent && *systemComponent == 1;
  const Text name = Trim(RemoveSuffixes(Trim(values.TextOf(u"DisplayName")), kNameSuffixes));
  if (Length(name) < kMinEntryNameLength) return;
  // A system component joins the list only beside a namesake ordinary entry.
  if (isSystemComponent && !FMemo.Exists(TrimToLetters(name, false))) return;
  // The first entry of a name wins, whichever root or key it came from.
  if (FMemo.Exists(name)) return;
  if (IsPlatformUninstallString(CleanRegValuePath(values.TextOf(u"InstallSource")))) return;

  TUninstallEntryPaths paths = EntryPathsOf(values, true);
  DropUninstallEntryPaths(paths, true);
  // One path that belongs to the platform rejects the whole entry, not just that path.
  for (const Text* path : {&paths.FIcon, &paths.FFolder, &paths.FUninstaller})
    if (IsPlatformUninstallString(*path)) return;

  const Text publisher = EntryPublisher(values.TextOf(u"Publisher"), name);
  Text appName = name;
  // A name that is not valid alone may be with its publisher in front: "Tools" by "Acme" becomes
  // "Acme Tools".
  if (!IsValidAppName(appName)) {
    if (publisher.empty()) return;
    appName = publisher + u" " + name;
    if (!IsValidAppName(appName)) return;
  }
  if (paths.FIcon.empty() && paths.FFolder.empty() && paths.FUninstaller.empty() &&
      FastContainsAnyText(kTestEntryWords, appName))
    return;

  // Recorded before the program is looked up, so the paths stay known even if no program results.
  for (const Text* path : {&paths.FIcon, &paths.FFolder, &paths.FUninstaller})
    if (!path->empty()) GLOB_UninstallKeyPaths->Add(*path);
  // Three marks: the entry itself, so the second round skips it; the final name, against
  // duplicates; and the name trimmed to letters, which admits system components. All are set
  // before the look-up, so an entry that yields no program is not tried again.
  FMemo.Add(rootAndName);
  FMemo.Add(appName);
  // All marks share one memo, so this trimmed form also counts as a taken name in the duplicate
  // test above.
  FMemo.Add(TrimToLetters(appName, false));

  TStringList itemPaths;
  itemPaths.Add(item);
  TApp* app = FindApp_AddOrGetApp(appName, publisher, 1, itemPaths, kUninstallCaller, TAppType::appNotSet);
  if (app == nullptr) return;
  app->SetFixedName(kUninstallCaller);
  // The look-up above refused an invalid publisher, and valid ones stay valid.
  if (!publisher.empty()) app->SetPublisher(publisher, kUninstallCaller);
  if (!paths.FFolder.empty()) app->SetMainAppDir(paths.FFolder, kUninstallCaller, true);
  if (app->DetectionSource().empty()) app->SetDetectionSource(kUninstallCaller);
  FindApp_AddDataToAppIfExists_AddDataToFoundApp(*app, item, TPathType::ptRegKey, kUninstallCaller);
  // Paths emptied as invalid, shared or repeated are skipped, so each remaining one is offered to
  // the program once.
  for (const Text* path : {&paths.FIcon, &paths.FFolder, &paths.FUninstaller})
    if (!path->empty()) FindApp_AddDataToAppIfExists_AddDataToFoundApp(*app, *path, TPathType::ptNotSet, kUninstallCaller);
  if (!paths.FCommand.empty())
    app->SetUninstallString(paths.FCommand, kUninstallCaller, IsPerUserRoot(FRoot.FRoot));
}

}  // namespace

TUninstallEntryPaths ReadUninstallEntryPaths(platform::RegRoot root, TextView key, bool exeFolder) {
  return EntryPathsOf(TKeyValueListing(root, key), exeFolder);
}

void DropUninstallEntryPaths(TUninstallEntryPaths& paths, bool itemPaths) {
  // A repeat is dropped before its path is judged again.
  if (IsDroppedPath(paths.FIcon, itemPaths)) paths.FIcon.clear();
  if (paths.FFolder == paths.FIcon || IsDroppedPath(paths.FFolder, itemPaths)) paths.FFolder.clear();
  if (paths.FUninstaller == paths.FIcon || paths.FUninstaller == paths.FFolder ||
      IsDroppedPath(paths.FUninstaller, itemPaths))
    paths.FUninstaller.clear();
}

void FindApps_Registry_Uninstall() {
  // Lives outside both loops so that duplicates are recognised across all keys and roots.
  TFastStringCache memo(u"FindApps_Registry_Uninstall.AD", 255);
  for (const char16_t* keyPath : kUninstallKeyPaths) {
    for (const TUninstallRoot& root : kUninstallRoots) {
      ProcessMessagesThrottled(kUninstallCaller);
      if (!KeyOpens(root.FRoot, keyPath)) continue;
      // The names are read once and serve both rounds.
      const std::vector<Text> subKeys = KeySubKeyNames(root.FRoot, keyPath);
      TUninstallWalk walk(memo, root, keyPath);
      // The second walk takes the system components whose namesake came after them.
      for (int32_t round = 0; round < 2; ++round) {
        for (const Text& subKey : subKeys) {
          ProcessMessagesThrottled(kUninstallCaller);
          walk.TakeEntry(subKey);
        }
      }
    }
  }
}

// Works in two stages: the subkey names are requested first, and the values are queued from the
// callback that receives them. The callback captures nothing, so it does not depend on this
// function's variables.
void QueueUninstallEntryReads(TRegReadAhead& reads) {
  for (const char16_t* keyPath : kUninstallKeyPaths) {
    for (const TUninstallRoot& root : kUninstallRoots) {
      // Each entry's values, by the path the walk reads them under.
      reads.QueueSubKeyNames(root.FRoot, keyPath,
                             [](TRegReadAhead& r, platform::RegRoot at, const Text& path, const std::vector<Text>& names) {
                               for (const Text& subKey : names) r.QueueValues(at, path + subKey);
                             });
    }
  }
}

bool IsUninstallEntryOfPackage(TextView packageId, TextView subKey, TextView displayName) {
  // An empty id would equal an empty display name and be the start of every other.
  if (packageId.empty()) return false;
  // Inno Setup appends "_is1" to the application id to name its uninstall key.
  if (FastSameText(subKey, packageId) || FastSameText(subKey, Text(packageId) + u"_is1") ||
      FastSameText(displayName, packageId))
    return true;
  // "python 3.12", "java 8 Update 401", "7zip.install v23": the id, a blank, a version.
  const size_t n = packageId.size();
  // Needs at least two characters after the id, so the reads at n and n + 1 stay inside the text.
  // "GitHub Desktop" fails for "git" because "H" stands where the blank must be.
  if (displayName.size() < n + 2 || !FastStartsText(packageId, displayName) || displayName[n] != u' ') return false;
  const char16_t first = displayName[n + 1];
  const bool digit = first >= u'0' && first <= u'9';
  // A "v" counts only with a digit after it: "git v2" matches, "git viewer" does not.
  const bool versionMark = (first == u'v' || first == u'V') && displayName.size() > n + 2 && displayName[n + 2] >= u'0' &&
                           displayName[n + 2] <= u'9';
  return digit || versionMark;
}

// Goes through every key and root without stopping at the first match, so one package can receive
// several entries. It keeps no memo: entries that are already some program's data are skipped
// instead.
void FindApps_Registry_Uninstall_Ex(TextView packageId, TApp& app) {
  for (const char16_t* keyPath : kUninstallKeyPaths) {
    for (const TUninstallRoot& root : kUninstallRoots) {
      for (const Text& subKey : KeySubKeyNames(root.FRoot, keyPath)) {
        const Text item = Text(root.FRootText) + keyPath + subKey + u"\\";
        if (IsDataAdded(item)) continue;
        const Text key = Text(keyPath) + subKey;
        if (!KeyOpens(root.FRoot, key)) continue;
        const Text name = Trim(ReadKeyText(root.FRoot, key, u"DisplayName"));
        // A matching subkey name is not enough; the display name must be valid as well.
        if (!IsValidAppName(name) || !IsUninstallEntryOfPackage(packageId, subKey, name)) continue;
        // Here an install location that names an executable is not replaced by its parent folder,
        // and the paths are judged by the file rule instead of the item rule.
        TUninstallEntryPaths paths = ReadUninstallEntryPaths(root.FRoot, key, false);
        DropUninstallEntryPaths(paths, false);
        app.AddData(item, TPathType::ptRegKey, kUninstallExCaller, false);
        for (const Text* path : {&paths.FIcon, &paths.FFolder, &paths.FUninstaller})
          if (!path->empty()) app.AddData(*path, TPathType::ptNotSet, kUninstallExCaller, false);
        // The package's own command, or the first entry's, stays.
        if (app.UninstalString().empty())
          app.SetUninstallString(paths.FCommand, kUninstallExCaller, IsPerUserRoot(root.FRoot));
        Text publisher = Trim(ReadKeyText(root.FRoot, key, u"Publisher"));
        // The table is asked only when the entry stores no publisher. Unlike in the main pass, an
        // invalid stored one is neither stripped nor replaced, and is simply not set.
        if (publisher.empty()) publisher = GetPublisherForAppName(name);
        if (IsValidAppPublisher(publisher)) app.SetPublisher(publisher, kUninstallExCaller);
      }
    }
  }
}
