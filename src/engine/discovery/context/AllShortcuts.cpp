// Every shortcut of the profiles with its target.
#include "engine/discovery/context/ContextListing.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/discovery/helpers/Shortcuts.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/NameForms.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

const TextView kShortcutSubPaths[] = {
    u"Start Menu\\", u"Desktop\\", u"Onedrive\\Start Menu\\", u"Onedrive\\Desktop\\", u"Public Start Menu\\",
    u"Public Desktop\\", u"Microsoft\\Windows\\Start Menu\\", u"Microsoft\\Windows\\Desktop\\",
    u"Microsoft\\Windows\\SendTo\\", u"Microsoft\\Windows\\Recent\\", u"Microsoft\\Internet Explorer\\Quick Launch\\",
    u"Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\",
    u"Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar\\",
    u"Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar\\Tombstones\\"};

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
  TStringList menus;
  for (const Text& folder : folders)
    if (FastEndsText(u"Start Menu\\", folder)) menus.Add(folder + u"Programs\\");
  AddSubDirsOfAll(TStringList(folders), folders);
  // Installers put their links in a folder of their own below the menu's programs.
  for (const Text& programs : menus) AddSubDirsIfExists(programs, folders);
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
