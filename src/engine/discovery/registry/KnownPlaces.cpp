#include "engine/discovery/registry/KnownPlaces.h"

#include "engine/discovery/passes/PassRegistry.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

// A folder's path, or the folder itself without its closing "\".
bool IsIn(TextView dir, TextView path) {
  if (dir.empty()) return false;
  return FastStartsText(dir, path) || FastSameText(dir.substr(0, dir.size() - 1), path);
}

}  // namespace

Text ProgramFilesDirOf(TextView path) {
  // The longer first: "C:\Program Files (x86)\" is no folder below "C:\Program Files\".
  Text dirs[] = {KnownDir(platform::KnownFolder::ProgramFilesX86), KnownDir(platform::KnownFolder::ProgramFiles)};
  if (dirs[0].size() < dirs[1].size()) std::swap(dirs[0], dirs[1]);
  for (const Text& dir : dirs)
    if (IsIn(dir, path)) return dir;
  return Text();
}

bool IsUnderProgramFiles(TextView path) { return !ProgramFilesDirOf(path).empty(); }

bool IsUnderWindowsDir(TextView path) { return IsIn(KnownDir(platform::KnownFolder::Windows), path); }
