// What still stands in the failure list at the run's end is handed to Windows
// to delete at its next start: the RunOnce retry names a script that has
// deleted itself by then.
#include <algorithm>

#include "engine/knowledge/facts/FileExistence.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "platform/Machine.h"
#include "removal/cleanup/CleanupPasses.h"
#include "removal/deletion/RemovalGate.h"
#include "removal/review/ShowDataModel.h"
#include "removal/run/RemovalRun.h"

namespace {

// A tree listed further than this is left to the next run.
constexpr size_t kMaxRebootEntries = 20000;

// The entries of `folder`'s tree, each folder after its contents; a link goes
// itself, never its target's content.
void CollectTree(const Text& folder, std::vector<Text>& out) {
  std::vector<platform::FileEntry> entries;
  if (platform::Current().files().ListFolder(folder, u"*", entries) != platform::Status::Ok) return;
  for (const platform::FileEntry& entry : entries) {
    if (out.size() >= kMaxRebootEntries) return;
    const Text path = folder + entry.name;
    if (entry.IsDirectory() && !(entry.attributes & platform::attr::ReparsePoint)) CollectTree(path + u"\\", out);
    out.push_back(entry.IsDirectory() ? path + u"\\" : path);
  }
}

}  // namespace

void Uninstall_PostProcess_DeleteAtReboot(TRemovalRun& run) {
  TShowDataModel& model = run.Model();
  std::vector<Text> files, folders;
  for (const Text& entry : model.FStats_FS_Fail->Strings()) {
    if (!FileOrDirExists(entry)) continue;
    platform::FileEntry info;
    if (platform::Current().files().QueryAttributes(entry, info) == platform::Status::Ok && info.IsDirectory()) {
      const Text folder = entry.back() == u'\\' ? entry : entry + u"\\";
      if (!(info.attributes & platform::attr::ReparsePoint)) CollectTree(folder, folders);
      folders.push_back(folder);
    } else {
      files.push_back(entry);
    }
  }
  // The folders' own entries in the order collected (contents first), after the listed files.
  files.insert(files.end(), folders.begin(), folders.end());
  std::vector<Text> done;
  for (const Text& item : files) {
    const std::optional<Text> path = RemovableItemPath(item);
    if (!path || !DeferrableItem(*path)) {
      model.LOG(u"DeleteAtReboot Refused: " + item);
      continue;
    }
    if (std::find_if(done.begin(), done.end(), [&](const Text& d) { return FastSameText(d, *path); }) != done.end())
      continue;
    done.push_back(*path);
    const platform::Status status = platform::Current().fileRemoval().DeleteAtReboot(*path);
    model.LOG((status == platform::Status::Ok ? u"DeleteAtReboot: " : u"DeleteAtReboot Failed: ") + *path);
  }
}
