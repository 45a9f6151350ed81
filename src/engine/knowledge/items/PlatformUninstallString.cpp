#include "engine/knowledge/items/PlatformUninstallString.h"

#include <iterator>
#include <span>

#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMinLength = 5;

// Every platform's marks inside a text, one platform after another. Each holds
// a backslash or a dot: a text is walked at those units only, once for all.
constexpr TUnitSet<2> kMarkAnchors({u'\\', u'.'});
constexpr TUnitPattern kMarks[] = {
    u"\\Steam\\",      u"\\Steam App",                                     // Steam
    u"\\chocolatey",                                                       // Chocolatey
    u"\\nuget\\",      u"nuget.exe",                                       // NuGet
    // Big Fish; only the games' keys ("BFG-<game>"): other entries may begin with the letters BFG too.
    u"\\bfgclient\\",  u"bfgclient.exe", u"\\BigFishCache\\", u"\\CurrentVersion\\Uninstall\\BFG-"};
static_assert(AnchoredOn(kMarks, kMarkAnchors));

// A platform's first word and its marks, a stretch of kMarks.
struct TPlatformMarks {
  TextView start;
  size_t first;
  size_t count;
};
constexpr TPlatformMarks kSteam{u"steam", 0, 2};
constexpr TPlatformMarks kChocolatey{u"chocolatey", 2, 1};
constexpr TPlatformMarks kNuget{u"nuget", 3, 2};
constexpr TPlatformMarks kBigFish{u"bigfish", 5, 4};
constexpr TPlatformMarks kPlatforms[] = {kSteam, kChocolatey, kNuget, kBigFish};
static_assert(kBigFish.first + kBigFish.count == std::size(kMarks));

bool StartsOrHoldsMark(const TPlatformMarks& platform, TextView text) {
  return FastStartsText(platform.start, text) ||
         ContainsAnyByUnits(std::span(kMarks).subspan(platform.first, platform.count), kMarkAnchors, text);
}

}  // namespace

bool IsSteamUninstallString(TextView text) { return StartsOrHoldsMark(kSteam, text); }

bool IsChocolateyUninstallString(TextView text) { return StartsOrHoldsMark(kChocolatey, text); }

bool IsNugetUninstallString(TextView text) { return StartsOrHoldsMark(kNuget, text); }

bool IsBigFishUninstallString(TextView text) { return StartsOrHoldsMark(kBigFish, text); }

bool IsPlatformUninstallString(TextView text) {
  if (Length(text) < kMinLength) return false;
  TextView s = text[0] == u'"' ? TrimmedCharsFromEnds(text, u" \"", false, false) : text;
  if (Length(s) < kMinLength) return false;
  if (s[0] == u'%') {
    s = TrimmedCharsFromEnds(text, u" \"%", false, false);
    if (Length(s) < kMinLength) return false;
  }
  for (const TPlatformMarks& platform : kPlatforms)
    if (FastStartsText(platform.start, s)) return true;
  return ContainsAnyByUnits(kMarks, kMarkAnchors, s);
}
