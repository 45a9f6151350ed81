// The Store and vendor package folders.
#include "engine/discovery/context/ContextListing.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

// Compared with the start of the lower-cased name, so the entries must be lower-case too. A match
// leaves out the folder together with its subfolders.
const Text kSystemPackagePrefixes[] = {u"deleted", u"moved", u"mutable", u"microsoft", u"windows", u"system", u"service"};
const Text kSystemPackageSuffixes[] = {u"_cw5n1h2txyewy", u"_8wekyb3d8bbwe"};

// Accepts names of at least eleven characters with a dot or an underscore and no space:
// "tool.editor_1.0" passes, "deleted" is too short and has neither sign.
bool LooksLikePackageFolderName(TextView name) {
  return name.size() > 10 && (name.find(u'.') != TextView::npos || name.find(u'_') != TextView::npos) &&
         name.find(u' ') == TextView::npos;
}

}  // namespace

// The first loop filters by the shape of the name alone, so a "microsoft." package can enter
// GLOB_WindowsAppsDirNames although the system filter keeps it out of GLOB_PackageDirs.
// GLOB_AllUserAppDataDirs must be filled before the last loop.
void InstalledApps_Init_PackageDirs() {
  for (const Text& folder : GetSubDirs(u"c:\\program files\\WindowsApps\\")) {
    const Text name = FastLowerCase(ExtractLastPathElement(folder));
    if (LooksLikePackageFolderName(name)) GLOB_WindowsAppsDirNames->Add(name);
  }
  // The flag asks for a second level, used for the Common Files folders.
  const std::pair<TextView, bool> roots[] = {
      {u"c:\\program files\\WindowsApps\\", false},
      {u"c:\\program files (x86)\\WindowsApps\\", false},
      {u"c:\\program files\\ModifiableWindowsApps\\", false},
      {u"c:\\program files (x86)\\ModifiableWindowsApps\\", false},
      {u"C:\\ProgramData\\Microsoft\\Windows\\AppRepository\\", false},
      {u"C:\\ProgramData\\Microsoft\\Windows\\AppRepository\\Packages\\", false},
      {u"c:\\program files\\Common Files\\", true},
      {u"c:\\program files (x86)\\Common Files\\", true},
  };
  for (const auto& [root, deeper] : roots) InstalledApps_Init_PackageDirs_AddSubDirs(root, deeper);
  const std::vector<Text> appData = GLOB_AllUserAppDataDirs->Strings();
  for (const Text& folder : appData) InstalledApps_Init_PackageDirs_AddSubDirs(folder + u"packages\\", false);
}

// Callable for a single root as well; a root that does not exist adds nothing.
void InstalledApps_Init_PackageDirs_AddSubDirs(TextView root, bool deeper) {
  if (!DirExistsCached(root)) return;
  for (const Text& folder : GetSubDirs(root)) {
    const Text name = FastLowerCase(ExtractLastPathElement(folder));
    if (FastStartsWithAnyText(kSystemPackagePrefixes, name) || FastEndsWithAnyText(kSystemPackageSuffixes, name)) continue;
    GLOB_PackageDirs->Add(FastLowerCase(folder));
    // Just the name of the direct subfolder is recorded. With `deeper`, "tool\bin\" below the root
    // adds the paths of both "tool\" and "tool\bin\", but only the name "tool".
    GLOB_AllPackageDirSubDirsAD->Add(name);
    if (!deeper) continue;
    // The second level is not filtered by name; its parent having passed is enough.
    for (const Text& sub : GetSubDirs(folder)) GLOB_PackageDirs->Add(FastLowerCase(sub));
  }
}
