// The best version among the program's sources, and an install date where none was recorded.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/discovery/helpers/RegistryProperties.h"
#include "engine/knowledge/facts/FileVersionFacts.h"
#include "engine/knowledge/facts/RegistryReader.h"
#include "engine/knowledge/facts/SubKeyListing.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/finalisation/FileDateTime.h"
#include "engine/model/finalisation/NameKeyedTables.h"
#include "engine/model/record/App.h"
#include "engine/model/store/AppxModelIDData.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/VersionText.h"

namespace {

// A date up to this value counts as not recorded, so the methods below test for greater and not
// for zero.
constexpr TDateTime kUnsetDate = 10;
constexpr int32_t kImplausibleLeadingNumber = 300;
constexpr TextView kFamilies =
    u"SOFTWARE\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\Repository\\Families\\";

// Rates how believable a version is, from -6 to 7. An ordinary "5.2.1" gets 1 + 2 + 2 + 2 = 7; a
// leading number above 300, as in "2019.1", costs four points, since it looks more like a year or
// build.
int32_t VersionScore(TextView version) {
  int32_t score = Length(version) > 2 ? 1 : 0;
  score += IsPlaceholderVersion(version) ? -2 : 2;
  score += GetLeadingVersionNumber(version) > kImplausibleLeadingNumber ? -2 : 2;
  score += version == u"1.0.0.0" ? -2 : 2;
  return score;
}

}  // namespace

// Pools the versions from all sources and lets the score decide, not the source. The recorded
// FVersion is one candidate among them, so a better one can replace it.
void TApp::FinalizeData_DetectVersion() {
  TStringList candidates;
  // The sorted list drops repeats and fixes the order in which equal scores are settled.
  candidates.SetSorted(true);
  candidates.SetDuplicates(TDuplicates::dupIgnore);
  auto add = [&](const Text& version) {
    if (!version.empty()) candidates.Add(version);
  };
  add(CleanVersionString(FVersion));
  add(CleanVersionString(
      GetAppxModelIDData(u"GLOB_AppxModelIDToVer", PackageNameList())));
  for (const Text* name : {&FAppName, &FAppNameNoVer, &FAppNameNoVerEx}) {
    Text version;
    if (TryGetByName(*GLOB_WMIC_DATA_AppnameToVersion, *name, version)) add(version);
  }
  // The executable is read only when the cheaper sources gave nothing. Files in the installer's
  // cache folders are left out, as their version need not be the program's.
  if (candidates.Empty() && !FMainExeFile.empty() && !FastStartsText(u"c:\\windows\\installer\\{", FMainExeFile))
    add(CleanVersionString(GetProductVersionCached(FMainExeFile)));

  const Text* best = nullptr;
  int32_t bestScore = 0;
  for (const Text& candidate : candidates) {
    if (!IsLikelyVersion(candidate)) continue;
    const int32_t score = VersionScore(candidate);
    // Scores can be negative, so the first likely candidate is taken by the null test and not by
    // comparison with 0. On a tie the earlier one stays. The pointer into the list holds because
    // nothing is added any more.
    if (best == nullptr || score > bestScore) {
      best = &candidate;
      bestScore = score;
    }
  }
  if (best != nullptr) SetVersion(*best, u"TApp.FinalizeData_DetectVersion");
}

// The order is the priority: each step does nothing once FInstallDate is above kUnsetDate, and the
// file dates are the last resort.
void TApp::FinalizeData_DetectInstallDate() {
  FinalizeData_DetectInstallDate_m1();
  FinalizeData_DetectInstallDate_m2();
  FinalizeData_DetectInstallDate_FailSafe();
}

void TApp::FinalizeData_DetectInstallDate_m1() {
  for (const Text* name : {&FAppName, &FAppNameNoVer, &FAppNameNoVerEx}) {
    // Tested before each name, so a table date too small to count does not stop the next name from
    // being tried.
    if (FInstallDate > kUnsetDate) return;
    if (const TDateTime* date = FindByName(*GLOB_WMIC_DATA_AppnameToInstallDate, *name))
      SetInstallDate(*date, u"FinalizeData_DetectInstallDate_m1");
  }
}

// Tries the program's own registry keys first, then the install times of matching package
// families.
void TApp::FinalizeData_DetectInstallDate_m2() {
  for (const Text& key : FRegKeys) {
    if (FInstallDate > kUnsetDate) return;
    if (!FastContainsText(u"\\Software\\", key)) continue;
    // Below a Microsoft branch only uninstall keys are read; other keys there may describe Windows
    // components and not this program.
    if (FastContainsText(u"\\Microsoft\\", key) && !FastContainsText(u"\\uninstal", key)) continue;
    const Text date = ReadRegDataEx(key, 5);
    if (!date.empty()) SetInstallDate(date, u"FinalizeData_DetectInstallDate_m2 x1");
  }
  if (FInstallDate > kUnsetDate) return;
  const TRegistryReader reader;
  std::vector<std::u16string> families;
  if (EnumSubKeysOncePerScan(platform::RegRoot::CurrentUser, kFamilies, families) != platform::Status::Ok) return;
  // Sorting families, and packages below, makes the first usable time the same on each run,
  // whatever order the registry lists them in.
  std::sort(families.begin(), families.end());
  for (const std::u16string& family : families) {
    // A name under six characters could turn up in unrelated family names, so it is not used for
    // matching.
    const bool matches = (!FPackageName1.empty() && FastContainsText(FPackageName1, family)) ||
                         (!FPackageName2.empty() && FastContainsText(FPackageName2, family)) ||
                         (Length(FAppNameNoVer) >= 6 && FastContainsText(FAppNameNoVer, family));
    if (!matches) continue;
    const Text familyKey = Text(kFamilies) + family;
    std::vector<std::u16string> packages;
    if (reader.EnumSubKeys(platform::RegRoot::CurrentUser, familyKey, packages) != platform::Status::Ok) continue;
    std::sort(packages.begin(), packages.end());
    for (const std::u16string& package : packages) {
      const uint64_t time = ReadRegQWord(platform::RegRoot::CurrentUser, familyKey + u"\\" + package, u"InstallTime");
      // ReadRegQWord answers 0 for a value that is absent or of another type. A number above
      // INT64_MAX would turn negative in the cast.
      if (time == 0 || time > static_cast<uint64_t>(INT64_MAX)) continue;
      const TDateTime date = FileTimeToDateTime(static_cast<int64_t>(time));
      if (date > kUnsetDate) SetInstallDate(date, u"FinalizeData_DetectInstallDate_m2 x2");
      if (FInstallDate > kUnsetDate) return;
    }
  }
}

void TApp::FinalizeData_DetectInstallDate_FailSafe() {
  if (FInstallDate > kUnsetDate) return;
  TDateTime earliest = 0;
  for (const Text& file : FFiles) {
    const TDateTime date = GetFileDateTime(file);
    // The first date is taken whatever it is, and one below kUnsetDate gives way to the next. For
    // 0, 45000, 44000, 0 the result goes 0, 45000, 44000 and stays, as the last 0 is no real date.
    if (earliest < kUnsetDate || (date > kUnsetDate && date < earliest)) earliest = date;
  }
  if (earliest > kUnsetDate) SetInstallDate(earliest, u"FinalizeData_DetectInstallDate_FailSafe");
}
