// The bytes a program takes on disk, counted once within a time budget: its
// outermost folders and loose files first, temporary locations last, and the
// size its uninstall entry records when nothing could be measured.
#include "engine/discovery/helpers/FolderSizes.h"
#include "engine/discovery/helpers/RegistryProperties.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/PathRoots.h"
#include "engine/model/record/App.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

namespace {

constexpr float kBytesPerMB = 1048576.0f;
// Checked before each folder or file, so a measurement already begun can run past it.
constexpr uint64_t kTotalBudgetSec = 5;
// Not a share of time for temporary items, but the latest moment at which measuring them may
// begin.
constexpr uint64_t kTempBudgetSec = 2;
constexpr int64_t kFolderBudgetMsMicrosoft = 100;
constexpr int64_t kFolderBudgetMs = 500;
constexpr uint64_t kMinMeasuredBytes = 10;
constexpr uint8_t kInstallSizeKind = 6;

uint64_t Now() { return platform::Current().clock().TickCount64(); }

// A size of zero or below counts as 0; casting a negative one would give an enormous unsigned
// number.
uint64_t FileBytes(TextView path) {
  const int64_t size = GetFileSizeCached(path);
  return size > 0 ? static_cast<uint64_t>(size) : 0;
}

}  // namespace

// Zero stands for "not measured yet"; the call below fills FInstallSizeB.
uint64_t TApp::GetInstallSizeB() {
  if (FInstallSizeB == 0) GetInstallSizeMB();
  return FInstallSizeB;
}

float TApp::GetInstallSizeMB() {
  if (FInstallSizeB != 0) return static_cast<float>(FInstallSizeB) / kBytesPerMB;
  TStringList outer;
  for (const Text& dir : FDirs) outer.Add(FastLowerCase(TrimIncludeTrailingBackslash(dir)));
  // Nested folders must go, or their bytes would be counted again with the outer folder.
  StringList_RemoveContainingOthers(outer);
  // Filled before the loop, so it also holds folders that are skipped, postponed or not reached in
  // time; files below those are not added singly either.
  TFastStringCache measuredDirs(u"GetInstallSizeMB.DirsAD", 200);
  measuredDirs.Add(outer);

  const uint64_t start = Now();
  // Whole seconds: 4999 ms still gives 4, and the budget ends at 5000.
  auto secondsPassed = [start] { return (Now() - start) / 1000; };
  const int64_t folderBudget = FAppType_Special_MS ? kFolderBudgetMsMicrosoft : kFolderBudgetMs;
  uint64_t total = 0;
  std::vector<Text> tempDirs;
  std::vector<Text> tempFiles;
  for (const Text& dir : outer) {
    if (secondsPassed() >= kTotalBudgetSec) break;
    if (Length(dir) <= 2 || IsCommonSharedDataPath(dir)) continue;
    if (IsTempPath(dir))
      tempDirs.push_back(dir);
    else
      total += GetDirSize(dir, folderBudget);
  }
  for (const Text& file : FFiles) {
    if (secondsPassed() >= kTotalBudgetSec) break;
    if (HasAncestorInCache(ExtractParentPath(file), measuredDirs)) continue;
    if (IsTempPath(file))
      tempFiles.push_back(file);
    else
      total += FileBytes(file);
  }
  // If folders and loose files took 2000 ms or more, temporary items are left out entirely.
  if (secondsPassed() < kTempBudgetSec) {
    for (const Text& dir : tempDirs) {
      if (secondsPassed() >= kTotalBudgetSec) break;
      total += GetDirSize(dir, folderBudget);
    }
    for (const Text& file : tempFiles) {
      if (secondsPassed() >= kTotalBudgetSec) break;
      total += FileBytes(file);
    }
  }
  // The first key under "\software\" with a positive number wins. The value is in kilobytes: 2048
  // becomes 2097152 bytes, returned as 2.0 MB. Unreadable text counts as 0 and the search goes on.
  if (total < kMinMeasuredBytes)
    for (const Text& key : FRegKeys) {
      if (!FastContainsText(u"\\software\\", key)) continue;
      const int64_t kilobytes = StrToInt64Def(ReadRegDataEx(key, kInstallSizeKind), 0);
      if (kilobytes > 0) {
        total = static_cast<uint64_t>(kilobytes) * 1024;
        break;
      }
    }
  FInstallSizeB = total;
  return static_cast<float>(total) / kBytesPerMB;
}
