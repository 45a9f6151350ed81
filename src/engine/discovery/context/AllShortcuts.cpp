// Every shortcut of the profiles with its target.
#include "engine/discovery/context/ContextListing.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/discovery/helpers/Shortcuts.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/NameForms.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/FolderReadAhead.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedKey.h"

namespace {

// Each entry is joined directly to a base folder, so it ends with a backslash and starts without
// one. The same table serves profile folders, application-data folders and the all-users profile;
// combinations that do not exist drop out later.
const TextView kShortcutSubPaths[] = {
    u"Start Menu\\", u"Desktop\\", u"Onedrive\\Start Menu\\", u"Onedrive\\Desktop\\", u"Public Start Menu\\",
    u"Public Desktop\\", u"Microsoft\\Windows\\Start Menu\\", u"Microsoft\\Windows\\Desktop\\",
    u"Microsoft\\Windows\\SendTo\\", u"Microsoft\\Windows\\Recent\\", u"Microsoft\\Internet Explorer\\Quick Launch\\",
    u"Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\",
    u"Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar\\",
    u"Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar\\Tombstones\\"};

const TextView kShortcutMasks[] = {u"*.lnk", u"*.url"};

constexpr TextView kMenuPrograms = u"Programs\\";

// Just the ending is compared, so "Public Start Menu\" and "Microsoft\Windows\Start Menu\" pass as
// well.
bool IsStartMenu(TextView folder) { return FastEndsText(u"Start Menu\\", folder); }

Text ShortcutFolderOf(TextView file) {
  const size_t slash = file.rfind(u'\\');
  return slash == TextView::npos ? Text() : Text(file.substr(0, slash + 1));
}

}  // namespace

// Builds the folder list first, then the file list, then the look-up tables from the files. It
// needs the profile and application-data lists filled beforehand. QueueShortcutListings walks the
// same folders, so a change to the folders or masks here belongs there too.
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
  // Start menus are picked before the folder list is widened, so just the ones from the table
  // count. "Programs\" itself joins the list as a subfolder of its start menu; the loop over
  // `menus` adds the level below it.
  TStringList menus;
  for (const Text& folder : folders)
    if (IsStartMenu(folder)) menus.Add(folder + Text(kMenuPrograms));
  // Passes a copy as the source, so exactly one level is added and the new folders are not listed
  // in turn.
  AddSubDirsOfAll(TStringList(folders), folders);
  // Installers put their links in a folder of their own below the menu's programs.
  for (const Text& programs : menus) AddSubDirsIfExists(programs, folders);
  for (TextView mask : kShortcutMasks) {
    for (const Text& folder : folders) AddDirFilesToList(folder, *GLOB_AllShortcutFiles, mask, false);
  }
  for (const Text& file : GLOB_AllShortcutFiles->Strings()) {
    const TFoldedKey name(ExtractFileNameNoExtView(file));
    // A name that folds to nothing is left out, as it would file the shortcut under an empty key.
    if (!name.View().empty()) GLOB_AllShortcuts2->AddValue(name.View(), file);
    GLOB_AllShortcutDirs->Add(ShortcutFolderOf(file));
    const Text target = FastTrimLowerCase(ResolveShortcut(file));
    // A shortcut without a target still gets an entry here, with an empty value. The reverse table
    // skips it, since all such shortcuts would otherwise share one empty key.
    GLOB_AllShortcuts->AddValue(FastLowerCase(file), target);
    if (!target.empty()) GLOB_AllShortcutsRev->AddValue(target, file);
  }
}

// Works as a chain of callbacks: the profiles lead to the table's folders, those to their
// subfolders, and these to the link files. The lambdas capture each other by copy, so a queued
// callback does not rely on this function's locals still being alive.
void QueueShortcutListings(TFolderReadAhead& reads) {
  using platform::Status;
  const auto linksOf = [](TFolderReadAhead& r, const Text& folder) {
    for (TextView mask : kShortcutMasks) r.QueueFiles(folder, Text(mask));
  };
  const auto linksOfSubDirs = [linksOf](TFolderReadAhead& r, const Text&, Status, const TStringList& subDirs) {
    for (const Text& dir : subDirs) linksOf(r, dir);
  };
  // A folder's listing of sub-folders tells whether it is there, as the step's
  // existence test would, without the step's cache of answers.
  const auto shortcutFolder = [linksOf, linksOfSubDirs](TFolderReadAhead& r, const Text& folder, Status status,
                                                        const TStringList& subDirs) {
    if (status != Status::Ok) return;
    linksOf(r, folder);
    linksOfSubDirs(r, folder, status, subDirs);
    // The links directly in "Programs\" are already queued, because it is a subfolder of the start
    // menu; this reaches the folders one level below it.
    if (IsStartMenu(folder)) r.QueueSubDirs(folder + Text(kMenuPrograms), linksOfSubDirs);
  };
  const auto base = [shortcutFolder](TFolderReadAhead& r, const Text& dir) {
    for (TextView sub : kShortcutSubPaths) r.QueueSubDirs(dir + Text(sub), shortcutFolder);
  };
  // The profiles come from this listing and not from GLOB_AllUserDirs, so the queue does not
  // depend on that list being filled.
  reads.QueueSubDirs(Text(UsersFolder), [base](TFolderReadAhead& r, const Text&, Status, const TStringList& users) {
    for (const Text& user : users) base(r, user);
    for (const Text& user : users)
      for (TextView sub : UserAppDataSubPaths)
        r.QueueSubDirs(user + Text(sub), [base](TFolderReadAhead& below, const Text& appData, Status status,
                                                const TStringList&) {
          // A missing application-data folder costs one listing instead of one for each of the
          // table's fourteen paths.
          if (status == Status::Ok) base(below, appData);
        });
    const Text allUsers = AllUsersProfileWithoutJunction(users);
    if (!allUsers.empty()) base(r, allUsers);
  });
}
