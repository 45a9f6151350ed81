#include "engine/knowledge/facts/AppPathsTable.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/paths/FolderPart.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/knowledge/facts/RegistryReader.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

constexpr TextView kAppPathsKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";

void AddRegisteredExe(TextView registered) {
  const Text exe = CleanRegValuePath(registered);
  // Installers write the extension in either case ("EXCEL.EXE").
  if (Length(exe) <= 4 || !FastEndsText(u".exe", exe)) return;
  const Text dir = FastTrimLowerCase(FolderPart(exe));
  GLOB_AppMainDirToMainExe->AddValue(dir, exe);
  const Text generic = GetGenericPath(dir);
  if (generic != dir) GLOB_AppMainDirToMainExe->AddValue(generic, exe);
}

Text ExistingExe(TextView dir) {
  Text exe;
  if (!GLOB_AppMainDirToMainExe->TryGetValue(dir, exe)) return Text();
  return FileExistsCached(exe) ? exe : Text();
}

}  // namespace

void InitAppPathsTable() {
  std::vector<std::u16string> names;
  // A key that cannot be read registers nothing; the names read before a failure still count.
  (void)GLOB_Registry->EnumSubKeys(platform::RegRoot::LocalMachine, kAppPathsKey, names);
  // Two registrations of one folder: the later name wins, on every machine alike.
  std::sort(names.begin(), names.end(),
            [](const std::u16string& a, const std::u16string& b) { return FastLowerCase(a) < FastLowerCase(b); });
  for (const std::u16string& name : names) {
    platform::RegValue value;
    const Text key = Text(kAppPathsKey) + u"\\" + name;
    if (GLOB_Registry->ReadValue(platform::RegRoot::LocalMachine, key, u"", value) != platform::Status::Ok) continue;
    AddRegisteredExe(RegValueText(value));
  }
  GLOB_AppMainDirToMainExe->AddValue(u"c:\\program files\\Windows Media Player\\", u"wmplayer.exe");
}

Text GetMainExeForDir(TextView dir) {
  if (GLOB_AppMainDirToMainExe->Count() == 0) InitAppPathsTable();
  const Text key = TrimIncludeTrailingBackslash(FastLowerCase(dir));
  if (Text exe = ExistingExe(key); !exe.empty()) return exe;
  const Text generic = FastTrimLowerCase(GetGenericPath(key));
  if (Length(generic) > 2 && generic != key) return ExistingExe(generic);
  return Text();
}
