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
      // Recursive: crash dumps and recent items sit in sub-folders of their own.
      if (Length(element) > 5) AddWildcardRow(model, folder, u"*" + element, true, model.FBatFile);
      AddWildcardRow(model, TrimIncludeTrailingBackslash(folder), element, true, model.FBatFile);
    }
  }
  model.LOG(Text(kTempDirsLog) + u" Done");
}
