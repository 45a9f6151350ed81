#include "engine/discovery/helpers/FolderContents.h"

#include "engine/knowledge/facts/FileExistence.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

bool HasExe(const TStringList& files) {
  for (const Text& f : files)
    if (FastEndsText(u".exe", f)) return true;
  return false;
}

}  // namespace

bool DirHasNoExe(TextView folder) {
  ProcessMessagesThrottled(u"DirHasNoExe");
  if (HasExe(ListDirFiles(folder, u"*", false))) return false;
  TStringList files;
  for (const Text& sub : ListSubDirs(folder, false)) AddDirFilesToList(sub, files, u"*", false);
  return !HasExe(files);
}

bool DirHasNoFiles(TextView folder, int32_t depth, TextView mask) {
  ProcessMessagesThrottled(u"DirHasNoFiles");
  if (!DirExistsCached(folder)) return true;
  if (!ListDirFiles(folder, mask, false).Empty()) return false;
  if (depth > 0)
    for (const Text& sub : ListSubDirs(folder, false))
      if (!DirHasNoFiles(sub, depth - 1, mask)) return false;
  return true;
}
