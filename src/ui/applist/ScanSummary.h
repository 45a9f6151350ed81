#pragma once
// The summary shown after a scan: totals of size, files, folders, registry
// keys and entries over the listed programs, and the sentence on how the
// analysis ran. User-interface thread only.
#include <cstdint>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

enum class TSummaryScanMode { smNormal, smFast, smFaster };

// Counts each data item once, however many programs own it.
class TScanSummaryTotals {
 public:
  TScanSummaryTotals();
  void AddSize(uint64_t bytes);
  // An item of a program's data: drive or "\" paths are folders (ending in "\")
  // or files, "hkey_" paths keys (ending in "\" without "\ :") or entries.
  void AddItem(TextView item);

  uint64_t SizeBytes() const { return FAppSum_Size; }
  int64_t Files() const { return FFiles.Count(); }
  int64_t Dirs() const { return FDirs.Count(); }
  int64_t Keys() const { return FKeys.Count(); }
  int64_t Entries() const { return FEntries.Count(); }

 private:
  uint64_t FAppSum_Size = 0;
  TStringList FFiles, FDirs, FKeys, FEntries;
};

// The whole summary text.
Text Scan_SummaryText(const TScanSummaryTotals& totals, int64_t appCount, int32_t scanTimeSec, bool minimalAnalysis,
                      TSummaryScanMode scanMode);

// When the summary is to be rebuilt: a scan time is known, some program was
// finalised since the last rebuild, and the last one is more than 5 s ago.
class TScanSummaryGate {
 public:
  void Reset() {
    FAppStatsLastDone = 0;
    FAppStatsLastDoneQueue = INT64_MAX;
  }
  bool Due(uint64_t nowTick, int64_t queueCount, int32_t scanTimeSec) const;
  void Done(uint64_t nowTick, int64_t queueCount) {
    FAppStatsLastDone = nowTick;
    FAppStatsLastDoneQueue = queueCount;
  }

 private:
  uint64_t FAppStatsLastDone = 0;
  int64_t FAppStatsLastDoneQueue = INT64_MAX;
};
