/*
 * Turns App Paths registrations into a folder-to-executable lookup and also resolves single
 * registrations on demand. InitAppPathsTable reads the machine-wide keys in name order and files
 * each executable under its folder through AddRegisteredExe. GetMainExeForDir fills the table on
 * first need and checks that the file exists only when asked. GetRegisteredExeOfAppPathsItem does
 * not use the table: it reads the registry directly, under the root that the item itself names.
 */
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
#include "engine/knowledge/paths/RegistryNotation.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedKey.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kAppPathsKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";
constexpr TextView kAppPathsLevel = u"\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

// Positions count from 1, so "c:\tool.exe" has its colon at 2, while a bare "tool.exe" or a
// "\\server" path is refused.
bool IsDriveExePath(TextView path) {
  return Length(path) > 4 && CharAt(path, 2) == u':' && FastEndsText(u".exe", path);
}

// A failed read and an empty value both come back as empty text, so the caller simply moves on to
// its next source.
Text ReadText(platform::RegRoot root, TextView key, TextView name) {
  platform::RegValue value;
  if (GLOB_Registry->ReadValue(root, key, name, value) != platform::Status::Ok) return Text();
  return CleanRegValuePath(RegValueTextView(value));
}

void AddRegisteredExe(TextView registered) {
  const Text exe = CleanRegValuePath(registered);
  // Installers write the extension in either case ("EXCEL.EXE").
  if (Length(exe) <= 4 || !FastEndsText(u".exe", exe)) return;
  // The key is lower-cased because GetMainExeForDir lower-cases its folder before looking it up;
  // the executable keeps its registered spelling.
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
            [](const std::u16string& a, const std::u16string& b) { return FoldedLess(a, b); });
  for (const std::u16string& name : names) {
    platform::RegValue value;
    const Text key = Text(kAppPathsKey) + u"\\" + name;
    // The empty value name reads the key's default value; a registration without one is skipped
    // and the loop goes on.
    if (GLOB_Registry->ReadValue(platform::RegRoot::LocalMachine, key, u"", value) != platform::Status::Ok) continue;
    AddRegisteredExe(RegValueText(value));
  }
  GLOB_AppMainDirToMainExe->AddValue(u"c:\\program files\\Windows Media Player\\", u"wmplayer.exe");
}

Text GetMainExeForDir(TextView dir) {
  if (GLOB_AppMainDirToMainExe->Count() == 0) InitAppPathsTable();
  const Text key = TrimIncludeTrailingBackslash(FastLowerCase(dir));
  if (Text exe = ExistingExe(key); !exe.empty()) return exe;
  const TFoldedKey generic(GetGenericPath(key));
  // The generic form is a second chance, reached also when the exact folder has an entry whose
  // file is gone.
  if (Length(generic.View()) > 2 && generic.View() != key) return ExistingExe(generic.View());
  return Text();
}

Text GetRegisteredExeOfAppPathsItem(TextView item) {
  const int32_t level = FastPosText(kAppPathsLevel, item);
  if (level <= 0) return Text();
  // For "HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\tool.exe\Path" level is 14,
  // nameStart 58 and nameEnd 66, which yields "tool.exe". Without a further backslash nameEnd lies
  // one past the end, so the name is the rest of the item.
  const int32_t nameStart = level + Length(kAppPathsLevel);
  int32_t nameEnd = FastPosText(u"\\", item, nameStart);
  if (nameEnd <= 0) nameEnd = Length(item) + 1;
  const Text name = Trim(Copy(item, nameStart, nameEnd - nameStart));
  platform::RegRoot root;
  Text key, valueName;
  // Cutting after the name drops any value or deeper level, leaving just the registration's key to
  // split.
  if (name.empty() || !SplitRegistryItem(Copy(item, 1, nameEnd - 1) + u"\\", root, key, valueName)) return Text();
  if (Text exe = ReadText(root, key, u""); IsDriveExePath(exe)) return exe;
  // "Path" may list several folders; the first is the program's own.
  const Text folders = ReadText(root, key, u"Path");
  const int32_t separator = FastPosText(u";", folders);
  const Text folder = separator > 0 ? Copy(folders, 1, separator - 1) : folders;
  // With no folder the result is "\tool.exe", which the drive test below turns into an empty
  // answer.
  const Text exe = TrimCharsFromEnds(folder, u"\\ ", true, false) + u"\\" + name;
  return IsDriveExePath(exe) ? exe : Text();
}
