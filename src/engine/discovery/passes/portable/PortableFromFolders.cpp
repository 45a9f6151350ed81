// Portable programs from the folders under the program roots and the
// candidate portable folders (desktop, drive roots).
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/CommonProgramName.h"
#include "engine/discovery/passes/portable/PortableCommon.h"
#include "engine/discovery/passes/portable/PortableFinders.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// A folder path needs five characters, which leaves out drive roots such as "c:\".
constexpr int32_t kShortestFolder = 5;
constexpr int32_t kShortestExeName = 4;
constexpr int32_t kShortestShortName = 4;
// Serves for the executable's name as well as for the final program name in m3.
constexpr int32_t kShortestFolderName = 3;

const Text kPortableWord[] = {u"portable"};

TStringList SubDirsOfMainDirs() {
  // Main folders can overlap; the sorted unique list gives each subfolder once.
  TStringList folders = SortedUniqueList();
  for (const Text& dir : GLOB_AllAppMainDirs->Strings()) AddSubDirsToList(dir, folders, false);
  return folders;
}

// Whether the folder or the names of the files directly in it say "portable".
bool SaysPortable(TextView folder) {
  // The whole path is searched, so a parent folder that says "portable" is enough, and the files
  // need not be listed.
  if (FastContainsText(u"portable", folder)) return true;
  Text names;
  for (const Text& file : GetDirFiles(folder, u"*")) names += ExtractFileNameNoExt(file);
  return FastContainsText(u"portable", names);
}

// The name itself, or its letters-and-digits form, or that without trailing
// non-letters: the first of them that is a common program name.
Text FirstCommonForm(TextView name) {
  // The fullest form is tried first, so digits that belong to a name survive: "Foo 7" is used when
  // it is a common name, and only otherwise "Foo".
  if (IsCommonProgramName(name)) return Text(name);
  const Text alphaNum = TrimToAlphaNumPlus(name, false);
  if (IsCommonProgramName(alphaNum)) return alphaNum;
  const Text letters = TrimToLettersPlus(alphaNum, true);
  return IsCommonProgramName(letters) ? letters : Text();
}

bool IsPortableExeFolder(TextView folder) {
  // The test on the name still works when no platform folder is known, a state in which
  // IsInPortablePlatform is false for every path.
  return Length(folder) >= kShortestFolder && FastContainsText(u"portable", folder) && !NamesPortablePlatform(folder) &&
         !IsInPortablePlatform(folder);
}

// Tries the cleaned file name as a whole, then its first word. The caller text, m2a or m2b,
// records which of the two made the program.
void CreateFromPortableExe(const Text& exe) {
  const Text name = TrimToAlphaNumPlus(ExtractFileNameNoExt(exe), false);
  // Installers are no portable programs, whatever folder they lie in.
  if (Length(name) < kShortestExeName || FastEndsText(u"setup", name) || FastEndsText(u"install", name)) return;
  Text publisher;
  if (IsCommonProgramName(name)) {
    if (IsNewPortableName(name, publisher))
      CreatePortableFromExe(name, publisher, exe, u"FindApps_PortableApps_From_ProgDirs_m2a");
    // A common name that is already taken ends the attempt too; the first word is not tried in its
    // place.
    return;
  }
  const Text letters = Trim(ReplaceNonLettersPlus(name, u' '));
  // "Demo2Portable" becomes "Demo Portable" and gives "Demo", whose four letters just pass the
  // length test. Without a space, find returns npos and substr keeps the whole text; the
  // comparison with name below then avoids asking about the same name again.
  const Text first = TrimToAlphaNumPlus(Trim(TextView(letters).substr(0, letters.find(u' '))), false);
  if (Length(first) >= kShortestShortName && first != name && IsCommonProgramName(first) && IsNewPortableName(first, publisher))
    CreatePortableFromExe(first, publisher, exe, u"FindApps_PortableApps_From_ProgDirs_m2b");
}

}  // namespace

// Makes programs from the folder's name. A common program name is enough by itself; another name
// needs an executable called the same directly in the folder.
void FindApps_PortableApps_From_ProgDirs_m1() {
  constexpr TextView caller = u"FindApps_PortableApps_From_ProgDirs_m1";
  for (const Text& folder : SubDirsOfMainDirs()) {
    if (Length(folder) < kShortestFolder || IsCommonSharedDataPath(folder) || GLOB_PortableAppsSkip->Exists(folder) ||
        NamesPortablePlatform(folder) || IsDataAdded(folder) || IsInPortablePlatform(folder))
      continue;
    if (!SaysPortable(folder)) continue;
    const Text name =
        TrimToLettersPlus(TrimToAlphaNumPlus(Trim(RemoveSuffix(ExtractLastPathElement(folder), u"portable")), false), true);
    Text exe;
    if (!IsCommonProgramName(name)) {
      // For a folder "Foo Portable" the name is "Foo" and the file looked for is "Foo.exe".
      const Text namedExe = folder + name + u".exe";
      if (name.empty() || IsInvalidSearchElem(name) || !FileExistsCached(namedExe)) {
        // m2a walks the same subfolders later and passes over those entered here.
        GLOB_PortableAppsSkip->Add(folder);
        continue;
      }
      exe = namedExe;
    }
    Text publisher;
    // A taken name does not put the folder on the skip list, so m2a may still look at its
    // executables.
    if (!IsNewPortableName(name, publisher)) continue;
    TStringList paths;
    paths.Add(folder);
    TApp* app = CreatePortableProgram(name, publisher, paths, caller);
    // A program accepted by its common name alone has no executable here, and its main executable
    // is left unset.
    if (app != nullptr && !exe.empty()) app->SetMainExeFile(exe, caller, false);
  }
}

// Gathers the executables first and creates programs afterwards. The main folders themselves need
// only pass the portable test, while their subfolders must also be unskipped, unowned and no
// common shared data.
void FindApps_PortableApps_From_ProgDirs_m2a() {
  TStringList exes;
  for (const Text& dir : GLOB_AllAppMainDirs->Strings())
    if (IsPortableExeFolder(dir)) AddDirFilesToList(dir, exes, u"*.exe", false);
  for (const Text& folder : SubDirsOfMainDirs())
    if (IsPortableExeFolder(folder) && !IsCommonSharedDataPath(folder) && !GLOB_PortableAppsSkip->Exists(folder) &&
        !IsDataAdded(folder))
      AddDirFilesToList(folder, exes, u"*.exe", false);
  for (const Text& exe : exes)
    if (!IsDataAdded(exe)) CreateFromPortableExe(exe);
}

void FindApps_PortableApps_From_ProgDirs_m3() {
  constexpr TextView caller = u"FindApps_PortableApps_From_ProgDirs_m3";
  for (const Text& folder : GLOB_AllPotPortableAppDirs->Strings()) {
    // The list and the folder answers outlive a scan: only a fresh look tells
    // whether the folder is still there.
    if (IsInPortablePlatform(folder) || IsPathOrParentAdded(folder) || !FileOrDirExists(folder)) continue;
    const Text element = ExtractLastPathElement(folder);
    if (FastContainsText(u"PortableApps", element)) continue;
    // The word is taken off one end only: "Portable Foo" loses it at the front, "Foo Portable" at
    // the back.
    const Text bare = FastStartsText(u"portable", element) ? RemovePrefixes(element, kPortableWord)
                                                            : RemoveSuffixes(element, kPortableWord);
    Text name = FirstCommonForm(bare);
    if (name.empty()) {
      // When the folder's name yields no common program name, the executable reported for the
      // folder is asked instead.
      const Text exe = GetSingleExeInDir(folder);
      const Text exeName = ExtractFileNameNoExt(exe);
      if (exe.empty() || Length(exeName) < kShortestFolderName) continue;
      name = FirstCommonForm(exeName);
    }
    // The length test also catches the empty text FirstCommonForm returns when the executable's
    // name is no common one either.
    if (Length(name) < kShortestFolderName || IsAppNameAdded(name, u"")) continue;
    TStringList paths;
    paths.Add(folder);
    // Only the main folder is set, even when the name came from the executable.
    if (TApp* app = CreatePortableProgram(name, u"", paths, caller)) app->SetMainAppDir(folder, caller, false);
  }
}
