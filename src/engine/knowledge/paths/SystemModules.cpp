#include "engine/knowledge/paths/SystemModules.h"

#include <vector>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/runtime/Win64bitDetector.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"

namespace {

const Text kModuleExtensions[] = {u".exe", u".sys", u".vxd", u".dll"};
// The order in which a bare name is completed.
const Text kLookupExtensions[] = {u".exe", u".sys", u".dll", u".vxd"};

void AddModulesOf(TextView folder) {
  std::vector<platform::FileEntry> entries;
  (void)platform::Current().files().ListFolder(folder, u"*", entries);  // what was read before a failure still counts
  for (const platform::FileEntry& entry : entries) {
    if (entry.IsDirectory()) continue;
    const Text name = FastLowerCase(entry.name);
    if (!FastEndsWithAnyText(kModuleExtensions, name)) continue;
    const Text path = Text(folder) + entry.name;
    Text known;
    if (GLOB_SystemFiles->TryGetValue(name, known) && known.size() <= path.size()) continue;
    GLOB_SystemFiles->AddValue(name, path);
  }
}

// Entered once the folders are read, so a machine without modules is not read
// again until the table is emptied: no file is named so.
constexpr TextView kFoldersRead = u"*";

}  // namespace

void InitSystemFilesTable() {
  // A 32-bit process would otherwise list SysWOW64 under the name of System32.
  const TFsRedirectionOff off;
  for (TextView folder : {u"C:\\Windows\\", u"C:\\Windows\\System32\\", u"C:\\Windows\\SysWOW64\\"})
    AddModulesOf(folder);
  GLOB_SystemFiles->AddValue(kFoldersRead, Text());
}

Text FindSystemModulePath(TextView name) {
  if (!GLOB_SystemFiles->Exists(kFoldersRead)) InitSystemFilesTable();
  const Text n = FastLowerCase(Trim(name));
  Text path;
  if (n.find(u'.') != Text::npos) {
    GLOB_SystemFiles->TryGetValue(n, path);
    return path;
  }
  for (const Text& extension : kLookupExtensions)
    if (GLOB_SystemFiles->TryGetValue(n + extension, path) && !path.empty()) return path;
  return Text();
}
