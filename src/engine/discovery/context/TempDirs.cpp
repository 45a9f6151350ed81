// The temp folders, two levels of their subfolders and the files in them.
#include "engine/discovery/context/ContextListing.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "foundation/containers/FastStringCache.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

namespace {

// This is the limit in milliseconds for one call of a budgeted helper, not for the whole step.
// InstalledApps_Init_TempDirs makes seven such calls, and each starts its own clock.
constexpr uint64_t kPhaseBudgetMs = 6000;

uint64_t TempPhaseTick() { return platform::Current().clock().TickCount64(); }

// Lists the files of each folder not done yet until the phase's budget or the cap is used up.
void ListFilesWithinBudget(const TStringList& folders, TFastStringCache& done, TStringList& files) {
  const uint64_t start = TempPhaseTick();
  for (const Text& folder : folders) {
    // The test stands between two folders, so it does not interrupt a listing already under way.
    if (TempPhaseTick() - start > kPhaseBudgetMs || files.Count() >= kTempItemsCap) return;
    // A folder is marked only when its turn comes, so one left over when the budget ran out can
    // still be listed by a later call that shares the cache.
    if (!done.TryAdd(FastLowerCase(folder))) continue;
    AddFilesOfDir(folder, files);
  }
}

// The subfolders of each folder, within the same budget and cap as the files:
// a temp folder of a million folders must not hold the scan up either.
void AddSubDirsWithinBudget(const TStringList& folders, TStringList& list) {
  const uint64_t start = TempPhaseTick();
  // Copied first: `folders` may be `list` itself.
  const std::vector<Text> parents = folders.Strings();
  for (const Text& folder : parents) {
    if (TempPhaseTick() - start > kPhaseBudgetMs || list.Count() >= kTempItemsCap) return;
    AddSubDirsToList(folder, list, false);
  }
}

// The cap counts what the list already holds, so a second call gets only the room that the first
// one left.
void AddCapped(const TStringList& items, TStringList& list) {
  for (const Text& item : items) {
    if (list.Count() >= kTempItemsCap) return;
    list.Add(item);
  }
}

}  // namespace

void InstalledApps_Init_TempDirs() {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  // This fills the user and application-data folders that the loops below read, so it has to come
  // first. It returns at once if those folders are already known.
  InstalledApps_Init_AllUserDirs();
  TStringList folders = NewSortedSet();
  // The fixed folders are added without a test for existence, unlike the per-user ones below.
  for (TextView fixed : {u"c:\\temp\\", u"c:\\tmp\\", u"c:\\windows\\temp\\", u"c:\\windows\\tmp\\"}) folders.Add(Text(fixed));
  for (TextView variable : {u"tmp", u"temp"}) {
    const Text folder = UsableTempVarFolder(variable);
    if (!folder.empty()) folders.Add(folder);
  }
  for (const Text& user : GLOB_AllUserDirs->Strings()) {
    for (TextView sub : {u"temp\\", u"tmp\\"}) {
      if (DirExistsCached(user + Text(sub))) folders.Add(user + Text(sub));
    }
  }
  StringList_Normalize(folders, 0, false);
  // GLOB_TempDirs receives only the folders gathered so far. The application-data folders and
  // subfolders added to the working list later do not reach it from here.
  GLOB_TempDirs->AddStrings(folders);

  TFastStringCache done(u"DirsDoneAD", 500);
  TStringList files;
  ListFilesWithinBudget(folders, done, files);

  // The cache folders are also kept in a list of their own, because they get a separate descent
  // further down.
  TStringList cacheFolders;
  TStringList ieCacheSubDirs;
  for (const Text& appData : GLOB_AllUserAppDataDirs->Strings()) {
    for (TextView sub : {u"temp\\", u"tmp\\", u"Microsoft\\Windows\\temp\\"}) {
      if (DirExistsCached(appData + Text(sub))) folders.Add(appData + Text(sub));
    }
    for (TextView sub : {u"Microsoft\\Windows\\INetCache\\", u"Microsoft\\Internet Explorer\\Domstore\\"}) {
      if (!DirExistsCached(appData + Text(sub))) continue;
      folders.Add(appData + Text(sub));
      cacheFolders.Add(appData + Text(sub));
    }
    AddSubDirsIfExists(appData + u"Microsoft\\Windows\\INetCache\\IE\\", ieCacheSubDirs);
  }
  TStringList level1;
  AddSubDirsWithinBudget(folders, level1);
  // Level one joins the working list before the second pass, which is how that pass reaches level
  // two. The subfolders of the IE cache join here as well, so theirs are found too.
  folders.AddStrings(level1);
  folders.AddStrings(ieCacheSubDirs);
  TStringList level2;
  AddSubDirsWithinBudget(folders, level2);
  folders.AddStrings(level2);

  // The list again contains the folders from the first call; the shared cache passes over those
  // already done.
  ListFilesWithinBudget(folders, done, files);

  // After this call cacheFolders holds the cache folders and their subfolders. The next call takes
  // the children of all of these, so cacheSubDirs reaches two levels below a cache folder.
  AddSubDirsWithinBudget(TStringList(cacheFolders), cacheFolders);
  TStringList cacheSubDirs;
  AddSubDirsWithinBudget(cacheFolders, cacheSubDirs);
  ListFilesWithinBudget(cacheSubDirs, done, files);

  // Folders go in before files, so when the cap is reached it is files that are left out.
  AddCapped(folders, *GLOB_TempItems);
  AddCapped(files, *GLOB_TempItems);
}
