// The installed Windows updates, from the servicing store's package list:
// one entry per KB code with its install date.
#include <cstdio>

#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/system/SystemPasses.h"
#include "engine/knowledge/facts/DateTime.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"

namespace {

using platform::RegRoot;

constexpr TextView kPackages = u"Software\\Microsoft\\Windows\\CurrentVersion\\Component Based Servicing\\Packages\\";
const Text kUpdateWords[] = {u"patch", u"fix", u"update", u"kb"};
// The least number of characters that must follow in the name from "KB" on, those two letters
// included.
constexpr int32_t kCodeTail = 8;
constexpr size_t kCodeLength = 32;
constexpr int32_t kShortestCode = 6;
// Earlier install dates are junk: 10,000 days after the date origin is 18 May 1927.
constexpr TDateTime kEarliestInstall = 10000;

bool IsUpdatePackage(TextView name) {
  return FastStartsText(u"Microsoft-Windows", name) || FastContainsAnyText(kUpdateWords, name);
}

// "KB5012170" from "Package_for_KB5012170~31bf...", empty when the name holds no such code.
Text KBCode(TextView installName) {
  const int32_t at = FastPosText(u"KB", installName);
  // The position is counted from 1. In "Package_for_KB5012170~31bf" it is 13 of 26 characters, so
  // 26 - 13 + 1 = 14 remain, enough for a code. The test also keeps the digit lookup below within
  // the text.
  if (at == 0 || Length(installName) - at + 1 < kCodeTail) return Text();
  const size_t start = static_cast<size_t>(at - 1);
  // Only the first "KB" in the name is looked at; when no digit follows it, the package has no
  // code.
  if (!IsAsciiDigit(installName[start + 2])) return Text();
  Text code = FastUpperCase(Trim(installName.substr(start, kCodeLength)));
  // Counting starts past "KB" and ends at the first character that is no digit, so
  // "KB5012170~31BF" is cut to "KB5012170". With four digits as the least, "KB976" gives an empty
  // code.
  size_t end = 2;
  while (end < code.size() && IsAsciiDigit(code[end])) ++end;
  code.resize(end);
  return Length(code) >= kShortestCode ? code : Text();
}

// Builds keys such as "2022-08-09 - KB5012170". The year comes first and the parts are padded with
// zeros, so sorting the keys as text puts them in date order.
Text DateKey(TDateTime date, TextView code) {
  int32_t year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(year), static_cast<int>(month),
                static_cast<int>(day));
  Text key;
  for (const char* c = text; *c; ++c) key += static_cast<char16_t>(*c);
  return key + u" - " + Text(code);
}

// The package's install time in local time; false when it has none or it is not believable.
bool PackageInstallDate(TextView key, TDateTime& date) {
  const uint64_t high = ReadKeyNumber(RegRoot::LocalMachine, key, u"InstallTimeHigh").value_or(0);
  const uint64_t low = ReadKeyNumber(RegRoot::LocalMachine, key, u"InstallTimeLow").value_or(0);
  // A missing half reads as 0, so either half being absent or zero means that there is no install
  // time.
  if (high == 0 || low == 0) return false;
  // Joins two 32-bit halves into one file time: high 0x01D8AB00 and low 0x5 give
  // 0x01D8AB0000000005. The masks keep stray upper bits of one half out of the other.
  const uint64_t fileTime = ((high & 0xFFFFFFFFull) << 32) | (low & 0xFFFFFFFFull);
  return platform::Current().clock().FileTimeToLocal(fileTime, date) && date >= kEarliestInstall;
}

}  // namespace

void FindOther_Installed_Windows_Updates() { FindOther_Installed_Windows_Updates_Main(); }

void FindOther_Installed_Windows_Updates_Main() {
  if (!IsNormalScanMode()) return;
  // Holds the codes already listed in this run, as several packages can carry the same one.
  TStringList taken;
  taken.SetSorted(true);
  taken.SetDuplicates(TDuplicates::dupIgnore);
  for (const Text& package : KeySubKeyNames(RegRoot::LocalMachine, kPackages)) {
    ProcessMessagesThrottled(u"FindOther_Installed_Windows_Updates_Main");
    if (!IsUpdatePackage(package)) continue;
    const Text key = Text(kPackages) + package + u"\\";
    if (!FastContainsText(u"update", CleanRegValuePath(ReadKeyText(RegRoot::LocalMachine, key, u"InstallClient")))) continue;
    const Text code = KBCode(CleanRegValuePath(ReadKeyText(RegRoot::LocalMachine, key, u"InstallName")));
    int32_t index = 0;
    if (code.empty() || taken.Find(code, index)) continue;
    TDateTime date = 0;
    if (!PackageInstallDate(key, date)) continue;
    // The code is noted only once its date has been accepted, so a package without a believable
    // date does not keep a later package of the same update from being listed. The first one with
    // such a date wins.
    taken.Add(code);
    const Text dateKey = DateKey(date, code);
    // The key list, the table and the code list are filled together: each key in the list has its
    // entry in the table under the same text.
    GLOB_WindowsUpdateKeys->Add(dateKey);
    (*GLOB_WindowsUpdates)[dateKey] = TWindowsUpdate{date, code};
    GLOB_WindowsUpdateCodes->Add(code);
  }
}
