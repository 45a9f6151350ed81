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

// A listing that fails answers "has files": the answers feed the decision whether
// a folder can be a leftover, and an error must not make a folder look empty.
bool DirHasNoExe(TextView folder) {
  ProcessMessagesThrottled(u"DirHasNoExe");
  TStringList files;
  if (!ListDirFilesChecked(folder, u"*", files) || HasExe(files)) return false;
  TStringList subs;
  if (!ListSubDirsChecked(folder, subs)) return false;
  for (const Text& sub : subs) {
    if (!ListDirFilesChecked(sub, u"*", files)) return false;
  }
  return !HasExe(files);
}

bool DirHasNoFiles(TextView folder, int32_t depth, TextView mask) {
  ProcessMessagesThrottled(u"DirHasNoFiles");
  if (!DirExistsCached(folder)) return true;
  TStringList files;
  if (!ListDirFilesChecked(folder, mask, files) || !files.Empty()) return false;
  if (depth > 0) {
    TStringList subs;
    if (!ListSubDirsChecked(folder, subs)) return false;
    for (const Text& sub : subs)
      if (!DirHasNoFiles(sub, depth - 1, mask)) return false;
  }
  return true;
}
