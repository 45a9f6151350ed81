// Every folder that could belong to some program.
#include "data/GenericPathElements.h"
#include "data/InvalidFuzzySoftwareSearchElems.h"
#include "engine/discovery/candidates/CandidateSteps.h"
#include "engine/discovery/candidates/DriveRoots.h"
#include "engine/discovery/context/ContextListing.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

// Reads the global afresh on each call; the loops below ask once per folder, so a change of mode
// takes effect in the middle of a list.
bool StillNormal() { return GLOB_ScanMode == TScanMode::smNormal; }

// Shared by the initialisation and the read-ahead below, so both list these folders in the same
// lower-case spelling.
constexpr TextView kFixedBases[] = {u"c:\\program files\\", u"c:\\program files (x86)\\", u"c:\\programdata\\",
                                    u"c:\\temp\\",          u"c:\\tmp\\",                   u"c:\\windows\\temp\\",
                                    u"c:\\windows\\tmp\\"};

// The per-user additions stop as soon as the scan is lowered below smNormal.
void AddPerUserCandidates(TStringList& list) {
  // An early return leaves the list partly filled. The caller does not check for this and goes on
  // with the folders gathered so far.
  for (const Text& user : GLOB_AllUserDirs->Strings()) {
    if (!StillNormal()) return;
    AddSubDirsToList(user, list, false);
    AddSubDirsIfExists(user + u"Microsoft\\Windows\\WER\\ReportArchive\\", list);
    AddSubDirsIfExists(user + u"Microsoft\\Windows\\Start Menu\\Programs\\", list);
  }
  const Text allUsers = AllUsersProfileWithoutJunction();
  if (!allUsers.empty()) AddSubDirsIfExists(allUsers + u"Microsoft\\Windows\\Start Menu\\Programs\\", list);
  for (const Text& appData : GLOB_AllUserAppDataDirs->Strings()) {
    if (!StillNormal()) return;
    AddSubDirsToList(appData, list, false);
    for (TextView sub : {u"Packages\\", u"Microsoft\\Windows\\Start Menu\\Programs\\", u"Microsoft\\Windows\\Desktop\\",
                         u"Microsoft\\Edge\\User Data\\Default\\IndexedDB\\"})
      AddSubDirsIfExists(appData + Text(sub), list);
  }
  // A separate loop, so that these come after the candidates of every profile. The temp folder
  // itself is added here, not its sub-folders; those follow when the caller expands the bases.
  for (const Text& appData : GLOB_AllUserAppDataDirs->Strings()) {
    if (!StillNormal()) return;
    for (TextView sub : {u"temp\\", u"tmp\\"}) {
      if (DirExistsCached(appData + Text(sub))) list.Add(appData + Text(sub));
    }
  }
}

// Writes straight to the global list and is called after the levels have been built, so these
// folders are candidates themselves but their sub-folders are not listed.
void AddQuickLaunchFolders() {
  for (const Text& appData : GLOB_AllUserAppDataDirs->Strings()) {
    if (!StillNormal()) return;
    for (TextView sub : {u"Microsoft\\Internet Explorer\\Quick Launch\\",
                         u"Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\Taskbar\\",
                         u"Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar\\Tombstones\\"}) {
      if (DirExistsCached(appData + Text(sub)))
        GLOB_AllPotentialSoftwareDirsAll->Add(appData + Text(sub));
    }
  }
}

}  // namespace

// Collects base folders and goes two levels down from them. From "c:\program files\" the second
// level gives "c:\program files\acme\" and the third "c:\program files\acme\writer\". Quick Launch
// folders and the top folders of each drive are added afterwards without being expanded.
void InstalledApps_Init_AllPotentialSoftwareDirsAll() {
  TStringList bases;
  for (const TStringList* list : {GLOB_AllUserDirs, GLOB_AllUserAppDataDirs, GLOB_AllShortcutDirs,
                                  GLOB_PathVarParentDirs, GLOB_PackageDirs})
    bases.AddStrings(*list);
  for (TextView fixed : kFixedBases) bases.Add(Text(fixed));
  for (TextView variable : {u"tmp", u"temp"}) {
    const Text folder = UsableTempVarFolder(variable);
    if (!folder.empty()) bases.Add(folder);
  }
  AddPerUserCandidates(bases);
  // Done ahead of the expansion, so a folder dropped here is not listed and brings in no
  // sub-folders either.
  FilterRootDirs(bases);
  TStringList level2;
  AddSubDirsOfAll(bases, level2);
  TStringList level3;
  AddSubDirsOfAll(level2, level3);
  // The lists are moved from, so this has to stay behind both expansions, which still read bases
  // and level2.
  for (TStringList* list : {&bases, &level2, &level3}) GLOB_AllPotentialSoftwareDirsAll->AddStrings(std::move(*list));
  FilterRootDirs(*GLOB_AllPotentialSoftwareDirsAll);
  AddQuickLaunchFolders();
  for (const Text& root : GetLogicalDriveRoots()) {
    for (const Text& folder : GetSubDirs(root)) {
      const Text name = FastLowerCase(ExtractLastPathElement(folder));
      // The name is lower-cased before both lookups. A folder with a generic name says nothing
      // about which program it belongs to.
      if (GenericPathElements_Exists(name) || InvalidFuzzySoftwareSearchElems_Exists(name)) continue;
      GLOB_AllPotentialSoftwareDirsAll->Add(FastLowerCase(folder));
    }
  }
  // Filters a second time because the Quick Launch and drive folders were added after the first
  // pass.
  FilterRootDirs(*GLOB_AllPotentialSoftwareDirsAll);
}

// Queues listings of the folders that the initialisation above goes through, and adds nothing to
// the candidate list itself. It has to follow the same bases, levels and spellings: a base added
// only above would not be read ahead. The callbacks hold copies of one another, so none of them
// depends on this function's local variables.
void QueueCandidateDirListings(TFolderReadAhead& reads) {
  // A base is listed lower-case, then each of its sub-folders as listed.
  const auto withSubDirs = [](TFolderReadAhead& r, const Text&, platform::Status, const TStringList& subDirs) {
    // Queued without a callback, which ends the descent two levels below the base.
    for (const Text& dir : subDirs) r.QueueSubDirs(dir);
  };
  // The per-user candidates list a profile's folders as found, and make bases of their sub-folders.
  const auto subDirsAsBases = [withSubDirs](TFolderReadAhead& r, const Text&, platform::Status,
                                            const TStringList& subDirs) {
    for (const Text& dir : subDirs) r.QueueSubDirs(FastLowerCase(dir), withSubDirs);
  };
  for (TextView fixed : kFixedBases) reads.QueueSubDirs(Text(fixed), withSubDirs);
  // The profiles are known only once the users folder has been listed, so everything that depends
  // on them is queued from its callback.
  reads.QueueSubDirs(Text(UsersFolder), [withSubDirs, subDirsAsBases](TFolderReadAhead& r, const Text&,
                                                                       platform::Status, const TStringList& users) {
    for (const Text& user : users) {
      // Each profile is queued twice on purpose: in lower case as a base, and as found for the
      // per-user step, whose sub-folders become bases in turn. The application-data folders below
      // get the same treatment.
      r.QueueSubDirs(FastLowerCase(user), withSubDirs);
      r.QueueSubDirs(user, subDirsAsBases);
      for (TextView sub : UserAppDataSubPaths) {
        const Text appData = user + Text(sub);
        r.QueueSubDirs(FastLowerCase(appData), withSubDirs);
        r.QueueSubDirs(appData, subDirsAsBases);
      }
    }
  });
}
