// Every shortcut of the profiles with its target.
#include "engine/discovery/context/ContextListing.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/discovery/helpers/Shortcuts.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/NameForms.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

namespace {

const TextView kShortcutSubPaths[] = {
    u"Start Menu\\", u"Desktop\\", u"Onedrive\\Start Menu\\", u"Onedrive\\Desktop\\", u"Public Start Menu\\",
    u"Public Desktop\\", u"Microsoft\\Windows\\Start Menu\\", u"Microsoft\\Windows\\Desktop\\",
    u"Microsoft\\Windows\\SendTo\\", u"Microsoft\\Windows\\Recent\\", u"Microsoft\\Internet Explorer\\Quick Launch\\",
    u"Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\",
    u"Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar\\",
    u"Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar\\Tombstones\\"};

// Windows reaches the all-users Start menu through the "All Users" profile, a
// junction to ProgramData; a machine without that junction (a Wine prefix)
// keeps it only under ProgramData.
Text AllUsersProfileWithoutJunction() {
  for (const Text& user : GLOB_AllUserDirs->Strings())
    if (FastSameText(ExtractLastPathElement(user), u"All Users")) return Text();
  std::u16string programData;
  if (platform::Current().knownFolders().Path(platform::KnownFolder::ProgramData, programData) != platform::Status::Ok ||
      programData.empty())
    return Text();
  return TrimIncludeTrailingBackslash(programData);
}

Text ShortcutFolderOf(TextView file) {
  const size_t slash = file.rfind(u'\\');
  return slash == TextView::npos ? Text() : Text(file.substr(0, slash + 1));
}

}  // namespace

void InstalledApps_Init_AllShortcuts() {
  TStringList bases;
  for (const TStringList* list : {GLOB_AllUserDirs, GLOB_AllUserAppDataDirs})
    for (const Text& base : list->Strings()) bases.Add(base);
  const Text allUsers = AllUsersProfileWithoutJunction();
  if (!allUsers.empty()) bases.Add(allUsers);
  TStringList folders;
  for (const Text& base : bases) {
    for (TextView sub : kShortcutSubPaths) {
      const Text folder = base + Text(sub);
      if (DirExistsCached(folder)) folders.Add(folder);
    }
  }
  AddSubDirsOfAll(TStringList(folders), folders);
  for (TextView mask : {u"*.lnk", u"*.url"}) {
    for (const Text& folder : folders) AddDirFilesToList(folder, *GLOB_AllShortcutFiles, mask, false);
  }
  for (const Text& file : GLOB_AllShortcutFiles->Strings()) {
    const Text name = FastTrimLowerCase(ExtractFileNameNoExt(file));
    if (!name.empty()) GLOB_AllShortcuts2->AddValue(name, file);
    GLOB_AllShortcutDirs->Add(ShortcutFolderOf(file));
    const Text target = FastTrimLowerCase(ResolveShortcut(file));
    GLOB_AllShortcuts->AddValue(FastLowerCase(file), target);
    if (!target.empty()) GLOB_AllShortcutsRev->AddValue(target, file);
  }
}
