#pragma once
// The discrepancy fixer's reasoning: what a program's uninstall key tells
// Windows against what the scan found (version, size, uninstall command), the
// editable report of the differences, and the writes of the recommendations
// the user left standing in it. User-interface thread only.
#include <cstdint>
#include <vector>

#include "foundation/containers/FastStringStringDictionary.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"
#include "platform/Status.h"

enum TFixDataType { fdtVersion, fdtSize, fdtUninstaller };

// One recommended change; plain data.
struct TFixData {
  Text AppName;
  Text RegKey;
  Text NewData;
  uint64_t iVal = 0;
  TFixDataType DataType = fdtVersion;
  Text SearchTerm;
};

// What one command found: the names with discrepancies (sorted, ignoring
// case), each name's report text and the changes in the order found.
// Not safe across threads.
struct TFixIssues {
  TFixIssues();
  TStringList IssueAppNames;
  TFastStringStringDictionary AppNameToIssues;
  std::vector<TFixData> IssuesList;
};

// What the scan settled for one program with an uninstall key.
struct TFixAppFacts {
  Text Name;
  Text UninstallKey;
  Text Version;
  Text UninstallCommand;
  uint64_t SizeKB = 0;
};

// Windows reads "EstimatedSize" in KiB; the scan measures bytes.
inline uint64_t FixInfo_SizeKB(uint64_t bytes) { return bytes / 1024; }

// False when the registry's version text says the same as the scan's, in the
// lax sense the fixer wants: 1.2.0 = 1.2, 10.0 = 1, 3.2 within 3.2.1.
bool Version_Differs(TextView RegVersion, TextView AppVersion);

// Reads the program's key and, when anything differs, appends its report and
// changes to `issues`. False when the key cannot be opened or all is right.
bool FixInfo_Examine(const TFixAppFacts& app, TFixIssues& issues);

// Every program in order; a name already reported (ignoring case) is not examined again.
void FixInfo_ExamineAll(const std::vector<TFixAppFacts>& apps, TFixIssues& issues);

// The report section's first line for a program.
Text FixInfo_SectionHeader(TextView appName);

// Whether the report still holds `SearchTerm` in the section of `AppName`: from
// its header line to the next empty line.
bool IsFixStillListed(const std::vector<Text>& lines, TextView AppName, TextView SearchTerm);

// How many lines precede the section of `appName` (the line count when there is none).
int32_t FixInfo_SectionLine(const std::vector<Text>& lines, TextView appName);

// Writes one change into its key (never created). A key that is gone answers
// Ok without a write; a failed version write is ignored; a failed size or
// uninstaller write answers its status.
platform::Status FixInfo_Write(const TFixData& fix);
