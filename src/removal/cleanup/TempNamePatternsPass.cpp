// Pass 2: rows of the main batch script that delete the files named after the
// programs in the temp folders, the prefetch folder and some profile folders.
#include "data/GenericPathElements.h"
#include "data/InvalidFuzzySoftwareSearchElems.h"
#include "data/lists/ProfileDumpFolders.h"
#include "data/lists/ProfileRecentFolders.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "removal/cleanup/CleanupPasses.h"
#include "removal/cleanup/WildcardRows.h"
#include "removal/review/ShowDataModel.h"
#include "platform/Machine.h"
#include "removal/run/RemovalRun.h"

namespace {

constexpr TextView kTempDirsLog = u"Uninstall_PostProcess_TempDirs";
constexpr TextView kPrefetch = u"c:\\windows\\prefetch\\";

void AddExistingBelowProfiles(TStringList& folders, TBuiltinTexts relatives) {
  for (const Text& profile : *GLOB_AllUserAppDataDirs)
    for (TextView relative : relatives)
      if (DirExistsCached(profile + Text(relative))) folders.Add(profile + Text(relative));
}

TStringList TempFolders(TRemovalRun& run) {
  TStringList folders = SortedUniqueList();
  for (const Text& folder : *GLOB_TempDirs) folders.Add(folder);
  AddExistingBelowProfiles(folders, BuiltinList_ProfileRecentFolders());
  for (const TDataListItemLine& line : DataListItemLines(run)) {
    if (!IsValidFilePath(line.text, false, false) || !FastContainsText(u"\\AppIconCache\\", line.text)) continue;
    folders.Add(line.text.substr(0, line.text.rfind(u'\\') + 1));
  }
  AddExistingBelowProfiles(folders, BuiltinList_ProfileDumpFolders());
  folders.Add(Text(kPrefetch));
  return folders;
}

// A folder tree listed further than this is left to the next run.
constexpr size_t kMatchListBudget = 20000;

// The files of `folder`'s tree whose names match `pattern`, each folder
// listed from its own entry: a junction or link is never entered, so every
// match lies inside the folder itself.
void CollectMatches(const Text& folder, TextView pattern, std::vector<Text>& matches, size_t& listed) {
  std::vector<platform::FileEntry> entries;
  if (platform::Current().files().ListFolder(folder, pattern, entries) == platform::Status::Ok)
    for (const platform::FileEntry& entry : entries)
      if (!entry.IsDirectory()) matches.push_back(folder + entry.name);
  entries.clear();
  if (platform::Current().files().ListFolder(folder, u"*", entries) != platform::Status::Ok) return;
  for (const platform::FileEntry& entry : entries) {
    if (++listed > kMatchListBudget) return;
    if (entry.IsDirectory() && !(entry.attributes & platform::attr::ReparsePoint))
      CollectMatches(folder + entry.name + u"\\", pattern, matches, listed);
  }
}

// Crash dumps and recent items sit in sub-folders of their own: each match goes
// now through the checked door, and a row (the folder only, never its
// sub-folders) is left where no unelevated process can change the folder.
void TakeNamePattern(TRemovalRun& run, const Text& folder, const Text& name) {
  TShowDataModel& model = run.Model();
  if (!AddWildcardRow(model, folder, name, model.FBatFile)) model.LOG(Text(kTempDirsLog) + u" no row: " + folder + name);
  std::vector<Text> matches;
  size_t listed = 0;
  CollectMatches(folder, name + u"*", matches, listed);
  const TextView namePart = !name.empty() && name[0] == u'*' ? TextView(name).substr(1) : TextView(name);
  for (const Text& match : matches) {
    // A listing may match a short name too: the long one decides.
    const Text leaf = match.substr(match.rfind(u'\\') + 1);
    if (name[0] == u'*' ? !FastContainsText(namePart, leaf) : !FastStartsText(namePart, leaf)) continue;
    run.Steps().DeleteFileOrScript(match, model.FBatFile);
  }
}

const Text kRefusedInElement[] = {u"/", u"\\", u":", u"!", u"?", u"|", u"*"};

bool TakesElement(TextView element) {
  return !InvalidFuzzySoftwareSearchElems_Exists(element) && !GenericPathElements_Exists(element) &&
         Length(element) >= 4 && !FastContainsAnyText(kRefusedInElement, element);
}

}  // namespace

void Uninstall_PostProcess_TempDirs(TRemovalRun& run) {
  TShowDataModel& model = run.Model();
  model.LOG(Text(kTempDirsLog) + u" Start");
  if (GLOB_TempItems == nullptr) {
    model.LOG(Text(kTempDirsLog) + u" EXIT");
    return;
  }
  if (GLOB_AllUserAppDataDirs->Empty()) InstalledApps_Init_AllUserDirs();

  const TStringList folders = TempFolders(run);
  model.LOG(Text(kTempDirsLog) + u" Dirs:\r\n" + folders.GetText() + u"\r\n");

  TStringList elements = SortedUniqueList();
  for (const Text& appID : model.FAppList.Strings()) {
    ProcessMessagesThrottled(u"TShowDataForm.Uninstall_PostProcess_TempDirs");
    const std::shared_ptr<TApp> app = ProgramOf(appID);
    if (!app) continue;
    AppendStrings(elements, app->GetFuzzyNameSearchElems(true));
  }
  model.LOG(Text(kTempDirsLog) + u" TmpList:" + IntToStr(elements.Count()));

  TStringList taken;
  for (const Text& element : elements) {
    const Text trimmed = FastTrimLowerCase(element);
    if (TakesElement(trimmed)) taken.Add(trimmed);
  }
  StringList_RemoveContainingOthers(taken);
  model.LOG(Text(kTempDirsLog) + u" Elems:\r\n" + taken.GetText() + u"\r\n");

  for (const Text& folder : folders) {
    for (const Text& element : taken) {
      if (Length(element) > 5) TakeNamePattern(run, TrimIncludeTrailingBackslash(folder), u"*" + element);
      TakeNamePattern(run, TrimIncludeTrailingBackslash(folder), element);
    }
  }
  model.LOG(Text(kTempDirsLog) + u" Done");
}
