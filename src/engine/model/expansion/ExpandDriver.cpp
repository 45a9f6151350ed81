// The data expansion of a program: when it runs, the order of its passes,
// its cycles over the confirmed data and its time budget.
#include <exception>

#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/expansion/ExpansionSteps.h"
#include "engine/model/record/App.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

namespace {

constexpr int32_t kDrvMaxCycles = 32;
constexpr uint64_t kDrvBudgetMs = 5000;
constexpr int32_t kDrvMinParentLength = 5;
constexpr int32_t kDrvParentSteps = 5;
constexpr int32_t kDrvMinWalkLength = 3;

uint64_t DrvNow() { return platform::Current().clock().TickCount64(); }

bool DrvInNormalScan() { return GLOB_ScanMode == TScanMode::smNormal; }

int64_t DrvDataCount(const TItemList& a, const TItemList& b, const TItemList& c, const TItemList& d) {
  return int64_t{a.Count()} + b.Count() + c.Count() + d.Count();
}

}  // namespace

// Returns true the first time a tag and item meet and false afterwards, so a pass skips what it
// has handled in an earlier cycle. The tag keeps passes apart: the same path may be marked once
// under "edd1" and once under "edd4". Case and outer spaces make no difference.
bool TApp::ExpandMark(TextView tag, TextView item) {
  return ExpansionMemos().expandedAlready.TryAdd(Text(tag) + u':' + FastTrimLowerCase(item));
}

bool TApp::IsOwnItem(TextView item) const { return HasDataExact(FastTrimLowerCase(item)); }

void TApp::AddDataIfExists(TextView item, TPathType kind, TextView callerID) {
  const bool exists = FastStartsText(u"hkey_", item) ? RegPathExistsCached(item) : FileOrDirExists(item);
  if (exists) AddDataNoBypass(item, kind, callerID);
}

// Processes pending messages first, so the scan mode may change during the call and is read
// afterwards. Running out of time is latched in FExpandAborted: with a budget of 5000 ms, 5000
// still passes, 5001 fails, and later calls fail at once. An attached debugger suspends the clock
// but does not undo an abort.
bool TApp::ExpandData_HasTimeLeft() {
  ProcessMessagesThrottled(u"TApp.ExpandData_HasTimeLeft");
  if (!DrvInNormalScan() || FExpandAborted) return false;
  if (platform::Current().debugger().IsAttached()) return true;
  if (DrvNow() - FExpandStarted <= kDrvBudgetMs) return true;
  FExpandAborted = true;
  return false;
}

void TApp::ExpandData() {
  if (FNoExpand || FExpandAlreadyDone) return;
  // Set before the mode is checked, so a call outside the normal scan also uses up the program's
  // single expansion.
  FExpandAlreadyDone = true;
  if (!DrvInNormalScan()) return;

  BuildAllFuzzyNameAndPubElemsFSS();
  // The clock starts after the name search has been built, so that work is not charged to the
  // budget.
  FExpandStarted = DrvNow();

  if (!FAppType_Special_MS) {
    try {
      DetectAppxPackage();
      ExpandData_via_AppX();
      ExpandData_Files_Shortcuts();
      ExpandData_Files_Shortcut_Targets();
      ExpandData_via_SoftKeys();
      ExpandData_via_RegEntries();
      ExpandData_via_ExeFiles();
      ExpandData_via_PotentiallyMissedData();
      ExpandData_via_TempPaths();
      ExpandData_via_AllSafePaths_Main();
      ExpandData_Misc();
      ExpandData_Reg_FileExts();
      ExpandData_Reg_ByMainExe();
    } catch (const std::exception&) {
      // One failing pass ends the opening passes only.
    }
  }

  try {
    ExpandData_Cycles();
  } catch (const std::exception&) {
  }
  // Leaving the normal scan ends the expansion, closing passes included.
  if (!DrvInNormalScan()) return;

  if (!FAppType_Special_MS) {
    try {
      ExpandData_Files_Shortcuts();
      ExpandData_via_RegEntries();
      ExpandData_via_ExeFiles();
      ExpandData_Misc();
      // The closing passes above still see the earlier marks and handle only what is new. The
      // potential-data passes start with an empty memo, so items marked during the confirmed
      // expansion can be taken up again.
      ExpansionMemos().expandedAlready.Clear();
      ExpandData_PotData_m1();
      ExpandData_PotData_m2();
    } catch (const std::exception&) {
    }
  }
}

// Repeats the steps until a round leaves the total of the four lists unchanged, since each
// addition may lead to further ones. The cycle limit and the time budget end a chain that keeps
// growing.
void TApp::ExpandData_Cycles() {
  for (int32_t cycle = 1; cycle <= kDrvMaxCycles; ++cycle) {
    ProcessMessagesThrottled(u"TApp.ExpandData");
    if (!DrvInNormalScan() || FAppType == TAppType::appBuiltinSimpleApp) return;
    const int64_t before = DrvDataCount(FFiles, FDirs, FRegEntries, FRegKeys);
    // The first round starts even when the opening passes have spent the budget; later rounds need
    // time left.
    if (cycle > 1 && !ExpandData_HasTimeLeft()) return;

    // The order matters: a step reads its source list when its turn comes, so it also sees what
    // earlier steps of the same round added. The last two run one method over keys and then
    // entries, and both yield keys.
    const TExpansionStep steps[] = {
        {&TApp::ExpandData_Dirs, &FDirs, TPathType::ptDir, u"TApp.ExpandData-1"},
        {&TApp::ExpandData_Files, &FFiles, TPathType::ptFile, u"TApp.ExpandData-2"},
        {&TApp::ExpandData_RegKeys, &FRegKeys, TPathType::ptRegKey, u"TApp.ExpandData-3"},
        {&TApp::ExpandData_RegEntries, &FRegEntries, TPathType::ptRegEntry, u"TApp.ExpandData-4"},
        {&TApp::ExpandData_RegKeys_Classes, &FRegKeys, TPathType::ptRegKey, u"TApp.ExpandData-5a"},
        {&TApp::ExpandData_RegKeys_Classes, &FRegEntries, TPathType::ptRegKey, u"TApp.ExpandData-5b"},
    };
    RunExpansionSteps(*this, steps, false);
    if (DrvDataCount(FFiles, FDirs, FRegEntries, FRegKeys) == before) return;
  }
}

bool TApp::HasParentData(TextView path) {
  if (!IsValidFilePath(path, false, false) || !IsPathOfApp(path)) return false;
  if (HasData(path, 0)) return true;
  Text dir = ExpandPathDir(path);
  if (Length(dir) < kDrvMinParentLength) return false;
  const bool useMain = !FMainAppDir.empty() && !IsCommonSharedDataPath(FMainAppDir);
  // The main folder counts by prefix, so any folder below it is owned even when it is not itself
  // data. A main folder that is a common shared one is left out, or it would claim its neighbours
  // too.
  auto owns = [&](TextView d) { return HasData(d, 0) || (useMain && FastStartsText(FMainAppDir, d)); };
  if (!IsCommonSharedDataPath(dir) && owns(dir)) return true;
  for (int32_t i = 0; i < kDrvParentSteps; ++i) {
    dir = TrimIncludeTrailingBackslash(ExtractParentPath(dir));
    // The shared test comes before the ownership test, so a shared folder ends the climb even if
    // it is among the program's data. Length 3 is a drive root such as "c:\".
    if (Length(dir) <= kDrvMinWalkLength || IsCommonSharedDataPath(dir)) return false;
    if (owns(dir)) return true;
  }
  return false;
}
