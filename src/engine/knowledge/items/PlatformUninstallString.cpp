#include "engine/knowledge/items/PlatformUninstallString.h"

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMinLength = 5;

const Text kSteamStarts[] = {u"steam"};
const Text kSteamContains[] = {u"\\Steam\\", u"\\Steam App"};
const Text kChocolateyStarts[] = {u"chocolatey"};
const Text kChocolateyContains[] = {u"\\chocolatey"};
const Text kNugetStarts[] = {u"nuget"};
const Text kNugetContains[] = {u"\\nuget\\", u"nuget.exe"};
const Text kBigFishStarts[] = {u"bigfish"};
// Only the games' keys ("BFG-<game>"): other entries may begin with the letters BFG too.
const Text kBigFishContains[] = {u"\\bfgclient\\", u"bfgclient.exe", u"\\BigFishCache\\",
                                 u"\\CurrentVersion\\Uninstall\\BFG-"};

bool StartsOrContains(TextList starts, TextList contains, TextView text) {
  return FastStartsWithAnyText(starts, text) || FastContainsAnyText(contains, text);
}

}  // namespace

bool IsSteamUninstallString(TextView text) { return StartsOrContains(kSteamStarts, kSteamContains, text); }

bool IsChocolateyUninstallString(TextView text) {
  return StartsOrContains(kChocolateyStarts, kChocolateyContains, text);
}

bool IsNugetUninstallString(TextView text) { return StartsOrContains(kNugetStarts, kNugetContains, text); }

bool IsBigFishUninstallString(TextView text) { return StartsOrContains(kBigFishStarts, kBigFishContains, text); }

bool IsPlatformUninstallString(TextView text) {
  if (Length(text) < kMinLength) return false;
  Text s = !text.empty() && text[0] == u'"' ? TrimCharsFromEnds(text, u" \"", false, false) : Text(text);
  if (Length(s) < kMinLength) return false;
  if (s[0] == u'%') {
    s = TrimCharsFromEnds(text, u" \"%", false, false);
    if (Length(s) < kMinLength) return false;
  }
  return IsSteamUninstallString(s) || IsChocolateyUninstallString(s) || IsNugetUninstallString(s) ||
         IsBigFishUninstallString(s);
}
