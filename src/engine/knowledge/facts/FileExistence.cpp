/*
 * Answers existence questions by sorting one attribute read into four outcomes and letting each
 * test decide which of them count as yes. The cached tests check the path's form first, then their
 * answer table, and look at the disk only on a miss, storing what they learn. A folder test that
 * fails also leaves a note, which later file tests use to say no without a read.
 */
#include "engine/knowledge/facts/FileExistence.h"

#include "engine/knowledge/facts/AttributeMemo.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/Win64bitDetector.h"
#include "foundation/text/FoldedKey.h"

namespace {

enum class Seen { Nothing, File, Folder, CannotTell };

Seen Look(TextView path) {
  const TAttributeRead read = ReadAttributes(path);
  switch (read.FStatus) {
    case platform::Status::Ok:
      return read.FIsDirectory ? Seen::Folder : Seen::File;
    case platform::Status::NotFound:
      return Seen::Nothing;
    case platform::Status::AccessDenied:
    case platform::Status::Failed:
      break;
  }
  return Seen::CannotTell;
}

bool IsFile(Seen seen) { return seen == Seen::File || seen == Seen::CannotTell; }
bool IsFolder(Seen seen) { return seen == Seen::Folder || seen == Seen::CannotTell; }

}  // namespace

bool FileOrDirExists(TextView path) {
  if (!IsValidFilePath(path, false, true)) return false;
  return PassesInEitherView([&] { return Look(path) != Seen::Nothing; });
}

bool FileExistsCached(TextView path) {
  if (!IsValidFilePath(path, false, true)) return false;
  const TLowerKey lowered(path);
  const TextView key = lowered.View();
  bool answer = false;
  if (GLOB_FileExistsCache->Exists(key, answer)) return answer;
  const size_t slash = key.rfind(u'\\');
  bool folderExists = true;
  // The notes are keyed with the closing backslash, so it stays in the prefix: for "c:\a\b.txt"
  // the folder asked is "c:\a\". Only the direct parent is looked up, and a no found this way is
  // not stored in the file table.
  if (slash != TextView::npos && GLOB_DirMissingCache->Exists(key.substr(0, slash + 1), folderExists) &&
      !folderExists)
    return false;
  answer = PassesInEitherView([&] { return IsFile(Look(path)); });
  GLOB_FileExistsCache->Add(key, answer);
  return answer;
}

bool DirExistsCached(TextView path) {
  if (!IsValidFilePath(path, false, true)) return false;
  const Text key = TrimIncludeTrailingBackslash(TLowerKey(path).View());
  bool answer = false;
  if (GLOB_DirExistsCache->Exists(key, answer)) return answer;
  answer = PassesInEitherView([&] { return IsFolder(Look(path)); });
  if (!answer) GLOB_DirMissingCache->Add(key, false);
  GLOB_DirExistsCache->Add(key, answer);
  return answer;
}
