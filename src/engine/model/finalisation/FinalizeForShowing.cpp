// The finalisation for display and the data finalisation it runs.
#include "engine/discovery/helpers/FolderContents.h"
#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/facts/WindowsInstallDate.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/PublisherIndex.h"
#include "engine/model/index/AppStoreLookup.h"
#include "engine/model/index/ListedItemOwners.h"
#include "engine/model/record/App.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

#include <unordered_set>

namespace {

constexpr TextView kUninstallPart = u"\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Blanks and double quotes off both ends of a command made of one quoted path.
Text UnquoteSinglePath(const Text& text) {
  if (text.size() < 2 || text.front() != u'"' || text.back() != u'"' || FastCountChar(u'"', text) > 2) return text;
  return TrimCharsFromEnds(text, u" \"", false, false);
}

// The first item of the list naming an uninstall key, cut to that key.
Text UninstallKeyOf(const TItemList& items) {
  for (const Text& item : items) {
    if (!FastContainsText(kUninstallPart, item)) continue;
    Text key = ExpandPathDir(item);
    if (!key.empty()) return key;
  }
  return Text();
}

}  // namespace

void TApp::Finalize_PrepareForShowing() {
  if (!StartPreparationForShowing()) return;
  PrepareProgramsSharingPotentialData();
  PrepareOwnDataForShowing();
}

bool TApp::StartPreparationForShowing() {
  if (FFinalizeDone) return false;
  FInstallSizeB = 0;
  FFinalizeDone = true;
  return !FAppName.empty() && !FAppID.empty();
}

// An item several programs were offered waits as potential data of each; the
// cross-validation of one of them may hand it to this program as its own. It
// runs when that program is prepared: done first, what this program shows does
// not depend on which of them was prepared before.
void TApp::PrepareProgramsSharingPotentialData() {
  TStringList shared = SortedUniqueList();
  for (const TItemList* list : {&FPotData_DIR, &FPotData_FILE, &FPotData_KEY, &FPotData_ENTRY})
    shared.AddStrings(list->ToStringList());
  if (shared.Empty()) return;
  // Only the programs the table files under one of the items can hold it; it is
  // read again whenever a preparation listed something.
  TListedItemOwners& listed = ListedItemOwners();
  if (!listed.Built()) {
    listed.StartFiling();
    for (const auto& [id, app] : *GLOB_AppList)
      if (app) app->FileListedItems(listed);
  }
  std::unordered_set<const TApp*> sharers;
  uint64_t sharersAt = 0;
  const uint64_t generation = GLOB_AppListGeneration;
  for (const std::shared_ptr<TApp>& other : AppListSnapshot()) {
    // A pump inside a preparation let a new scan begin: its programs are not ours.
    if (GLOB_AppListGeneration != generation) return;
    if (!other || other->FFinalizeDone) continue;
    if (sharersAt != listed.Filed()) {
      sharers.clear();
      for (const Text& item : shared) listed.AddOwnersOf(item, sharers);
      sharersAt = listed.Filed();
    }
    if (!sharers.contains(other.get()) || !other->HoldsAnyOf(shared) || !other->StartPreparationForShowing()) continue;
    other->PrepareOwnDataForShowing();
  }
}

void TApp::FileListedItems(TListedItemOwners& listed) const {
  for (const TItemList* list : {&FDirs, &FFiles, &FRegKeys, &FRegEntries, &FPotData_DIR, &FPotData_FILE,
                                  &FPotData_KEY, &FPotData_ENTRY})
    for (const Text& item : *list) listed.Note(this, item);
}

bool TApp::HoldsAnyOf(const TStringList& items) const {
  for (const Text& item : items)
    for (const TItemList* list : {&FDirs, &FFiles, &FRegKeys, &FRegEntries, &FPotData_DIR, &FPotData_FILE,
                                    &FPotData_KEY, &FPotData_ENTRY})
      if (list->IndexOf(item) >= 0) return true;
  return false;
}

void TApp::PrepareOwnDataForShowing() {
  BuildHasFuzzyElemExList();
  FinalizeData_AutoFix_Win10_ChromeCrap();
  FinalizeData_AutoFix_WrongLeftOverDetection();
  CompactData();
  FinalizeData_CrossValidate();
  ExpandData();
  FinalizeData();
  CompactData();
  FinalizeData_CrossValidate();
  ReleaseAnchorsHeldByOthers();
  // Items the user removed stay removed for the life of the scan, so
  // FRemovedData is not among the caches given up here.
  FExpansionMemos.reset();
  if (FFuzzyTermsAll) FFuzzyTermsAll->Clear();
}

void TApp::FinalizeData() {
  if (FAppPublisher.empty()) {
    const Text publisher = GetPublisherForAppName(FAppName);
    if (!publisher.empty()) SetPublisher(publisher, u"FinalizeData-1");
  }
  if (FAppPublisher.empty() && !FAppNameNoVer.empty() && !FastSameText(FAppNameNoVer, FAppName)) {
    const Text publisher = GetPublisherForAppName(FAppNameNoVer);
    if (!publisher.empty()) SetPublisher(publisher, u"FinalizeData-2");
  }
  if (FNoFinalize) return;

  if (GLOB_MuiCacheData->Count() > 0 && !FFixedName) {
    if (!IsCommonAppName(TrimToLetters(FAppName, true), false, false) && !IsCommonAppName(FAppName, false, false)) {
      for (const Text& file : FFiles) {
        Text name;
        if (!GLOB_MuiCacheData->TryGetValue(u"app:" + FastLowerCase(file), name) || name.empty()) continue;
        if (FindApp_ByName(name, Text()) != nullptr || !IsCommonAppName(name, false, false)) continue;
        FAppName = name;
        break;
      }
    }
    if (FAppPublisher.empty()) {
      for (const Text& file : FFiles) {
        Text publisher;
        if (GLOB_MuiCacheData->TryGetValue(u"pub:" + FastLowerCase(file), publisher) && !publisher.empty()) {
          SetPublisher(publisher, u"TApp.FinalizeData x1");
          break;
        }
      }
    }
  }

  if (FMainAppDir.empty()) {
    for (const Text& dir : FDirs) {
      if (FastStartsText(u"c:\\program file", dir) && !IsCommonSharedDataPath(dir)) {
        SetMainAppDir(dir, u"TApp.FinalizeData x2", false);
        break;
      }
    }
  }

  if (FUninstallRegKey.empty()) FUninstallRegKey = UninstallKeyOf(FRegEntries);
  if (FUninstallRegKey.empty()) FUninstallRegKey = UninstallKeyOf(FRegKeys);

  if (FMainAppDir.empty()) {
    for (const Text& dir : FDirs) {
      if (!FastStartsText(u"c:\\users\\", dir) || !FastContainsText(u"\\appdata\\local\\", dir)) continue;
      const Text elem = GetSplitPart(u'\\', dir, 5);
      if (FastSameText(elem, FAppName) || (Length(elem) >= 4 && FastStartsText(elem, FAppName))) {
        SetMainAppDir(ExpandPathDir(dir), u"TApp.FinalizeData x3", false);
        break;
      }
    }
  }

  FUninstallString = UnquoteSinglePath(FUninstallString);
  FUninstallerExe = UnquoteSinglePath(FUninstallerExe);
  if (!FUninstallerExe.empty() &&
      (!IsValidFilePath(FUninstallerExe, false, false) || IsCommonSharedDataPath(FUninstallerExe)))
    FUninstallerExe.clear();

  if (!FMainAppDir.empty() && FOwnNameFSS && IsInvalidSearchElem(ExtractLastPathElement(FMainAppDir)) &&
      FOwnNameFSS->HasMatch(FMainAppDir)) {
    const Text parent = ExtractParentPath(FMainAppDir);
    if (!parent.empty() && !IsInvalidSearchElem(ExtractLastPathElement(parent)) && FOwnNameFSS->HasMatch(parent) &&
        !IsCommonSharedDataPath(parent) && MainAppDirMayClimb(FMainAppDir, parent))
      SetMainAppDir(parent, u"TApp.FinalizeData x4", false);
  }

  if (FInstallDate < 10 &&
      (FAppType == TAppType::appBuiltinSimpleApp || FastStartsText(u"microsoft", FAppPublisher)))
    FInstallDate = GetWindowsInstallDate();

  const std::pair<const Text*, TPathType> anchors[] = {{&FMainAppDir, TPathType::ptDir},
                                                        {&FMainExeFile, TPathType::ptFile},
                                                        {&FMainShortcut, TPathType::ptFile},
                                                        {&FUninstallRegKey, TPathType::ptRegKey}};
  for (const auto& [anchor, kind] : anchors) {
    // A copy: adding may move the anchor itself.
    const Text item = *anchor;
    if (!item.empty() && !HasData(item, 0)) AddData(item, kind, u"TApp.FinalizeData", false);
  }
}

void TApp::FinalizeData_AutoFix_Win10_ChromeCrap() {
  if (FastStartsText(u"Chrome", FAppName) || FastStartsText(u"Google Chrome", FAppName)) return;
  if (!FastContainsText(u"\\Google\\Chrome\\Application\\", FUninstallString)) return;
  if (!FastContainsText(u"--uninstall-app-id=", FUninstallString) && !FastContainsText(u"--channel=", FUninstallString))
    return;
  FAppPublisher.clear();
  FAppPublisherEx.clear();
  IndexAppPublisher(*this);
  FMainAppDir.clear();
  FMainExeFile.clear();
  FNoExpand = true;
  FNoFinalize = true;
  FExpandAlreadyDone = true;
  FDirs.Clear();
  FFiles.Clear();
  FRegKeys.Clear();
  FRegEntries.Clear();
  if (!FUninstallRegKey.empty())
    AddData(FUninstallRegKey, TPathType::ptRegKey, u"FinalizeData_AutoFix_Win10_ChromeCrap", true);
  SetAppType(TAppType::appLeftover, u"FinalizeData_AutoFix_Win10_ChromeCrap");
  FAppType_Points_Leftover = 69;
  FAppType_Points_Normal = 0;
}

void TApp::FinalizeData_AutoFix_WrongLeftOverDetection() {
  // A browser's web app was just made a leftover on purpose and is not to be
  // finalised; its uninstall entry must not make it installed again.
  if (FAppType != TAppType::appLeftover || FNoFinalize) return;
  bool wrong = !FUninstallRegKey.empty() && !FUninstallString.empty();
  wrong = wrong || (!FAppNameNoVer.empty() && IsNameInMoreThanOneApp(FAppNameNoVer));
  wrong = wrong || (!FAppNameNoVerEx.empty() && FAppNameNoVerEx != FAppNameNoVer &&
                    IsNameInMoreThanOneApp(FAppNameNoVerEx));
  wrong = wrong || (!FMainAppDir.empty() && (!FPackageName1.empty() || !FPackageName2.empty()) &&
                    !DirHasNoExe(FMainAppDir));
  if (!wrong) {
    // A pump may start a new scan that empties the store: this program and the
    // others stay alive until the loop ends, which it does once that happened.
    const std::shared_ptr<TApp> self = weak_from_this().lock();
    const uint64_t generation = GLOB_AppListGeneration;
    for (const std::shared_ptr<TApp>& other : AppListSnapshot()) {
      ProcessMessagesThrottled(u"FinalizeData_AutoFix_WrongLeftOverDetection");
      if (GLOB_AppListGeneration != generation) return;
      if (other.get() == this || other->FAppID == FAppID || other->FAppType_Special_MS) continue;
      if ((!other->FAppNameNoVer.empty() && FastStartsText(other->FAppNameNoVer, FAppName)) ||
          (!FAppPublisherEx.empty() && FastSameText(FAppPublisherEx, other->FAppPublisherEx)) ||
          (!FMainAppDir.empty() && !other->FMainAppDir.empty() &&
           (FastStartsText(FMainAppDir, other->FMainAppDir) || FastStartsText(other->FMainAppDir, FMainAppDir)))) {
        wrong = true;
        break;
      }
    }
  }
  if (!wrong) return;
  FAppType = TAppType::appNormal;
  FAppTypeForced = TAppType::appNormal;
  FinalizeData_DetectAppType(true);
  if (FAppType == TAppType::appLeftover) {
    FAppType = TAppType::appNormal;
    FAppTypeForced = TAppType::appNormal;
  }
  FAppType_Special_FL = true;
  FAppTypeSetID = u"FinalizeData_AutoFix_WrongLeftOverDetection";
}
