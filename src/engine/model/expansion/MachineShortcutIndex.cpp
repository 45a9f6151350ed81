/*
 * Arranges the machine's shortcuts for lookup by target prefix, by name and by file name within a
 * folder, so that a program need not weigh all of them. The lookups hand out positions, either in
 * the index's own shortcut list or in GLOB_AllShortcutDirs, and these are candidates the caller
 * still has to judge. MachineShortcutIndex() is the way in: it rebuilds the index when its sources
 * have changed, so positions should not be kept across calls to it.
 */
#include "engine/model/expansion/MachineShortcutIndex.h"

#include <algorithm>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/paths/PathElements.h"
#include "foundation/text/FastStringCaseUtils.h"

// Sorting puts keys with a common prefix side by side, so the walk starts at the first and stops
// at the first mismatch. The match is plain text: "c:\apps\foo" also finds "c:\apps\foobar\x.exe".
// Positions are appended, possibly twice for one shortcut. An empty prefix would match everything
// and is refused.
void TMachineShortcutIndex::AddTargetsFrom(TextView foldedPrefix, std::vector<int32_t>& positions) const {
  if (foldedPrefix.empty()) return;
  auto it = std::lower_bound(FByTarget.begin(), FByTarget.end(), foldedPrefix,
                             [](const TPrefixEntry& e, TextView prefix) { return TextView(e.key) < prefix; });
  for (; it != FByTarget.end() && TextView(it->key).starts_with(foldedPrefix); ++it) positions.push_back(it->position);
}

void TMachineShortcutIndex::AddNamed(const Text& foldedName, std::vector<int32_t>& positions) const {
  const auto it = FByName.find(foldedName);
  if (it != FByName.end()) positions.insert(positions.end(), it->second.begin(), it->second.end());
}

std::vector<int32_t> TMachineShortcutIndex::FoldersThatMayHold(TextView fileName) const {
  std::vector<int32_t> folders;
  // A name with "~" may be a Windows short name, which the listed long names cannot confirm or
  // rule out, so every folder stays possible.
  if (fileName.find(u'~') != TextView::npos) {
    for (int32_t i = 0; i < FFolderCount; ++i) folders.push_back(i);
    return folders;
  }
  const auto it = FFoldersByFileName.find(FastLowerCase(fileName));
  if (it == FFoldersByFileName.end()) return FUnlistedFolders;
  // Both lists are in ascending order and share no folder, so the merge keeps the order without
  // duplicates.
  std::merge(it->second.begin(), it->second.end(), FUnlistedFolders.begin(), FUnlistedFolders.end(),
             std::back_inserter(folders));
  return folders;
}

void TMachineShortcutIndex::Refresh() {
  if (FBuilt && FShortcutsGeneration == GLOB_AllShortcuts->Generation() &&
      FFolderCount == GLOB_AllShortcutDirs->Count())
    return;
  // Build only appends, so the old contents have to go first.
  Clear();
  Build();
}

void TMachineShortcutIndex::Clear() {
  FShortcuts.Clear();
  FByTarget.clear();
  FByName.clear();
  FWithoutTarget.clear();
  FFoldersByFileName.clear();
  FUnlistedFolders.clear();
  FFolderCount = 0;
  FBuilt = false;
}

void TMachineShortcutIndex::Build() {
  FShortcutsGeneration = GLOB_AllShortcuts->Generation();
  FShortcuts = GLOB_AllShortcuts->GetKeys();
  // The folded names of the files each listed folder held.
  std::unordered_map<Text, std::vector<Text>> filesByFolder;
  for (int32_t i = 0; i < FShortcuts.Count(); ++i) {
    const Text& shortcut = FShortcuts[i];
    Text target;
    GLOB_AllShortcuts->TryGetValue(shortcut, target);
    if (target.empty()) {
      FWithoutTarget.push_back(i);
    } else {
      // The target's folder as the ownership test derives it: expanded, so not always a prefix of the target.
      Text folder = FastLowerCase(ExpandPathDir(target));
      Text folded = FastLowerCase(target);
      // When the folder is a prefix of the target, any prefix that finds the folder finds the
      // target too, and one entry is enough.
      if (!folder.empty() && !TextView(folded).starts_with(folder)) FByTarget.push_back({std::move(folder), i});
      FByTarget.push_back({std::move(folded), i});
    }
    FByName[FastLowerCase(ExtractFileNameNoExt(shortcut))].push_back(i);
    const size_t slash = shortcut.rfind(u'\\');
    // The folder keeps its trailing backslash, the form in which the shortcut folders are looked
    // up below.
    if (slash != Text::npos)
      filesByFolder[FastLowerCase(TextView(shortcut).substr(0, slash + 1))].push_back(
          FastLowerCase(TextView(shortcut).substr(slash + 1)));
  }
  std::sort(FByTarget.begin(), FByTarget.end(),
            [](const TPrefixEntry& a, const TPrefixEntry& b) { return a.key < b.key; });
  FFolderCount = GLOB_AllShortcutDirs->Count();
  for (int32_t i = 0; i < FFolderCount; ++i) {
    const auto it = filesByFolder.find(FastLowerCase(TrimIncludeTrailingBackslash((*GLOB_AllShortcutDirs)[i])));
    if (it == filesByFolder.end()) {
      // No shortcut was listed there, so nothing is known of its files; FoldersThatMayHold
      // includes it for any name.
      FUnlistedFolders.push_back(i);
      continue;
    }
    for (const Text& name : it->second) FFoldersByFileName[name].push_back(i);
  }
  FBuilt = true;
}

const TMachineShortcutIndex& MachineShortcutIndex() {
  // It mirrors GLOB_AllShortcuts and GLOB_AllShortcutDirs, so it goes with them.
  static TMachineShortcutIndex& index = engine::MakeRegistered<TMachineShortcutIndex>(
      u"MachineShortcutIndex", engine::ContainerLifetime::EmptiedByScanStart,
      [](TMachineShortcutIndex& i) { i.Clear(); }, [](const TMachineShortcutIndex& i) { return i.Empty(); });
  index.Refresh();
  return index;
}
