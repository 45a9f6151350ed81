// The folders of the PATH variable and their parents.
#include "engine/discovery/context/ContextSteps.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

// This test guards both the PATH folders and their parents, so a shared data folder is left out
// and also stops the climb above it.
bool IsUsableFolder(TextView path) { return IsValidFilePath(path, false, false) && !IsCommonSharedDataPath(path); }

}  // namespace

void InstalledApps_Init_Path() {
  // The closing separator makes a PATH of one entry split too.
  const TStringList parts = SplitText(u';', GetEnvVar(u"path") + u";", false, false, 1024);
  for (const Text& raw : parts) {
    const Text part = Trim(raw);
    // Entries of four characters or fewer, such as "c:\", are dropped before any variable in them
    // is expanded.
    if (part.size() <= 4) continue;
    Text path = ExpandEnvVars(part);
    if (IsUsableFolder(path)) GLOB_PathVarDirs->Add(path);
    // At most five parents are taken for one entry. The first parent that is too short or unusable
    // ends the climb, so nothing above it is tried.
    for (int32_t level = 0; level < 5; ++level) {
      path = ExtractParentPath(path);
      if (path.size() < 5 || !IsUsableFolder(path)) break;
      GLOB_PathVarParentDirs->Add(path);
    }
  }
  // The expanded form of a PATH folder goes to the parents' list; GLOB_PathVarDirs itself is not
  // changed by this loop.
  const std::vector<Text> entries = GLOB_PathVarDirs->Strings();
  for (const Text& entry : entries) {
    const Text folder = ExpandPathDir(entry);
    if (folder.size() > 4 && IsUsableFolder(folder)) GLOB_PathVarParentDirs->Add(folder);
  }
}
