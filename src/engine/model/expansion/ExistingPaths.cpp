/*
 * Text that wraps a path is stripped and expanded first, and only the cleaned form is compared
 * with the cached existence facts. One function then tries the same path under the other Program
 * Files root, while the other lets a trailing backslash decide whether a folder or a file is asked
 * for first. Neither reports an error: the first falls back to the cleaned path, the second to
 * empty text.
 */
#include "engine/model/expansion/ExistingPaths.h"

#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// Registry values and command lines wrap paths in quotes, "@" resource marks
// and unexpanded variables.
Text CleanPathText(TextView text) {
  // The percent sign is trimmed only after expansion: taken off earlier, "%windir%\x" would lose
  // its opening mark and could no longer be expanded.
  const Text expanded = ExpandEnvVars(TrimCharsFromEnds(text, u" @\"", false, false));
  return TrimCharsFromEnds(expanded, u" %@\"", false, false);
}

bool FileOrFolderExists(TextView path) { return DirExistsCached(path) || FileExistsCached(path); }

constexpr TextView kProgramFiles = u"c:\\program files\\";
constexpr TextView kProgramFilesX86 = u"c:\\program files (x86)\\";
constexpr size_t kX86MarkAt = 16;  // after "c:\program files"
constexpr TextView kX86Mark = u" (x86)";

Text ProgramFilesTwin(TextView path) {
  Text twin(path);
  if (FastStartsText(kProgramFiles, path)) return twin.insert(kX86MarkAt, kX86Mark);
  if (FastStartsText(kProgramFilesX86, path)) return twin.erase(kX86MarkAt, kX86Mark.size());
  return Text();
}

}  // namespace

Text FixProgramFilesTwinPath(TextView text) {
  const Text path = CleanPathText(text);
  if (!FastStartsText(u"c:\\program file", path) || FileOrFolderExists(path)) return path;
  const Text twin = ProgramFilesTwin(path);
  return !twin.empty() && FileOrFolderExists(twin) ? twin : path;
}

Text GetExistingDataPath(TextView text) {
  const Text path = CleanPathText(text);
  if (!IsValidFilePath(path, false, false)) return Text();
  const Text bare = TrimCharsFromEnds(path, u" \\", false, false);
  if (!path.empty() && path.back() == u'\\') {
    if (DirExistsCached(path)) return path;
    return FileExistsCached(bare) ? bare : Text();
  }
  if (FileExistsCached(path)) return path;
  const Text folder = bare + u'\\';
  return DirExistsCached(folder) ? folder : Text();
}
