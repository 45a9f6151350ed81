#pragma once
// The machine's shortcuts arranged by what a program's shortcut expansion
// matches them on, so that each program weighs its own few candidates instead
// of every shortcut of the machine. Built on first use from the scan's lists of
// shortcuts and shortcut folders, built again when either has changed, and
// emptied when a scan starts.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// Not safe across threads; user-interface thread only, like the lists it reads.
class TMachineShortcutIndex {
 public:
  // The shortcuts as the scan listed them; the positions below refer to this list.
  const TStringList& Shortcuts() const { return FShortcuts; }
  // Adds the positions of the shortcuts whose target, or the folder of their
  // target, begins with `foldedPrefix` (folded as FastLowerCase folds).
  void AddTargetsFrom(TextView foldedPrefix, std::vector<int32_t>& positions) const;
  // Adds the positions of the shortcuts whose file name without extension folds to `foldedName`.
  void AddNamed(const Text& foldedName, std::vector<int32_t>& positions) const;
  // The positions of the shortcuts without a target, ascending.
  const std::vector<int32_t>& WithoutTarget() const { return FWithoutTarget; }
  // The positions in GLOB_AllShortcutDirs, ascending, of the folders where a
  // file named `fileName` may exist: those whose listing held it, and those
  // never listed. A short "~" name may be any file's alias, so it is in every one.
  std::vector<int32_t> FoldersThatMayHold(TextView fileName) const;

  // Brings the index up to the scan's lists.
  void Refresh();
  void Clear();
  bool Empty() const { return FShortcuts.Empty() && FFolderCount == 0; }

 private:
  struct TPrefixEntry {
    Text key;
    int32_t position;
  };

  void Build();

  TStringList FShortcuts;
  std::vector<TPrefixEntry> FByTarget;  // sorted by key
  std::unordered_map<Text, std::vector<int32_t>> FByName;
  std::vector<int32_t> FWithoutTarget;
  std::unordered_map<Text, std::vector<int32_t>> FFoldersByFileName;
  std::vector<int32_t> FUnlistedFolders;
  int32_t FFolderCount = 0;
  uint64_t FShortcutsGeneration = 0;
  bool FBuilt = false;
};

// The scan's index, brought up to date with its lists.
const TMachineShortcutIndex& MachineShortcutIndex();
