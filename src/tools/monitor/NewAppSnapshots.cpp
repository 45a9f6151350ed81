// The monitor's three snapshots (shortcut files, program folders, software
// keys) and the difference between a start snapshot and a current one.
#include <vector>

#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "foundation/paths/PathElements.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"
#include "tools/monitor/NewAppMonitor.h"

namespace {

using platform::RegRoot;
using platform::RegView;

// Names that installers and Explorer give to things not yet named by the user.
const Text kPlaceholderPrefixes[] = {u"{", u"new folder", u"new shortcut"};

// A prefix match, so a numbered name such as "new folder (2)" counts as well.
bool IsPlaceholderName(TextView name) { return FastStartsWithAnyText(kPlaceholderPrefixes, name); }

std::vector<platform::FileEntry> Listed(TextView folder, TextView pattern) {
  std::vector<platform::FileEntry> entries;
  // A folder that cannot be listed offers what was read before the failure.
  (void)platform::Current().files().ListFolder(TrimIncludeTrailingBackslash(folder), pattern, entries);
  return entries;
}

// Cuts at the last dot: "tool.v2.lnk" gives "tool.v2". A name without a dot comes back whole.
Text WithoutExtension(TextView name) {
  const size_t dot = name.rfind(u'.');
  return Text(dot == TextView::npos ? name : name.substr(0, dot));
}

}  // namespace

void TNewAppMonitor::Snapshot_Shortcuts(TStringList& target) {
  target.Clear();
  // The target is already cleared, so without a folder list the snapshot is empty and not the one
  // from an earlier call.
  if (GLOB_AllShortcutDirs == nullptr) return;
  for (const Text& dir : *GLOB_AllShortcutDirs) {
    for (const platform::FileEntry& entry : Listed(dir, u"*.lnk")) {
      if (entry.IsDirectory() || IsPlaceholderName(WithoutExtension(entry.name))) continue;
      target.Add(TrimIncludeTrailingBackslash(dir) + entry.name);
    }
  }
}

void TNewAppMonitor::Snapshot_AppDirs(TStringList& target) {
  target.Clear();
  if (GLOB_AllAppMainDirs == nullptr) return;
  for (const Text& dir : *GLOB_AllAppMainDirs) {
    for (const platform::FileEntry& entry : Listed(dir, u"*")) {
      if (!entry.IsDirectory() || IsPlaceholderName(entry.name)) continue;
      // The backslash at the end is part of the entry. Both snapshots must spell entries alike, or
      // AddNewEntries takes an old folder for a new one.
      target.Add(TrimIncludeTrailingBackslash(dir) + entry.name + u"\\");
    }
  }
}

void TNewAppMonitor::Snapshot_AppKeys(TStringList& target) {
  target.Clear();
  // Called before the loops below look names up in GLOB_BuiltinSkipSoftwareKeys.
  InitBuiltinStringTrees();
  // The closing backslash is needed to build the entries and is trimmed off for the listing. The
  // listing uses the 64-bit view only, so the keys of 32-bit programs are reached by their
  // Wow6432node paths.
  static constexpr TextView kParents[] = {u"SOFTWARE\\", u"SOFTWARE\\Wow6432node\\",
                                          u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\",
                                          u"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"};
  platform::Registry& registry = platform::Current().registry();
  for (const RegRoot root : {RegRoot::CurrentUser, RegRoot::LocalMachine}) {
    const Text rootName = RegistryRootToName(root, true);
    for (const TextView parent : kParents) {
      std::vector<std::u16string> names;
      // A parent that cannot be listed is passed over alone; the other parents still give their
      // names.
      if (registry.EnumSubKeys(root, TrimTrailingBackslashes(parent), RegView::Key64, names) != platform::Status::Ok)
        continue;
      for (const Text& name : names) {
        // The tree is asked in lower case. The registry editor names a fresh key "New Key #1", so
        // that prefix marks a key still waiting for its name.
        if (TreeHolds(GLOB_BuiltinSkipSoftwareKeys, FastLowerCase(name)) || FastStartsText(u"new key", name)) continue;
        target.Add(rootName + u"\\" + Text(parent) + name + u"\\");
      }
    }
  }
}

// Reports additions only: with A, B at the start and B, C now, C is added and the loss of A goes
// unmentioned. newEntries is not cleared here, so results of several calls pile up.
void TNewAppMonitor::AddNewEntries(const TStringList& initial, const TStringList& current, TStringList& newEntries) {
  for (const Text& entry : current) {
    // Messages are handled in the middle of the loop, so no handler may change these lists while
    // it runs.
    ProcessMessagesThrottled(u"TNewAppForm.AddNewEntries");
    int32_t at = 0;
    if (!initial.Find(entry, at)) newEntries.Add(entry);
  }
}
