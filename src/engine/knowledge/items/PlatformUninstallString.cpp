#include "engine/knowledge/items/PlatformUninstallString.h"

#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMinCommandLength = 5;

struct TPlatformMarks {
  TextList starts;
  TextList contains;
};

const Text kSteamStarts[] = {u"steam"};
const Text kSteamContains[] = {u"\\Steam\\", u"\\Steam App"};
const Text kChocolateyStarts[] = {u"chocolatey"};
const Text kChocolateyContains[] = {u"\\chocolatey"};
const Text kNugetStarts[] = {u"nuget"};
const Text kNugetContains[] = {u"\\nuget\\", u"nuget.exe"};
const Text kBigFishStarts[] = {u"bigfish"};
const Text kBigFishContains[] = {u"\\bfgclient\\", u"bfgclient.exe", u"\\BigFishCache\\", u"\\CurrentVersion\\Uninstall\\BFG"};

const TPlatformMarks kPlatforms[] = {
    {kSteamStarts, kSteamContains},
    {kChocolateyStarts, kChocolateyContains},
    {kNugetStarts, kNugetContains},
    {kBigFishStarts, kBigFishContains},
};

}  // namespace

bool IsPlatformUninstallString(TextView command) {
  Text cmd = TrimCharsFromEnds(command, u" \"", false, false);
  if (!cmd.empty() && cmd[0] == u'%') cmd = TrimCharsFromEnds(ExpandEnvVars(cmd), u" \"%", false, false);
  if (Length(cmd) < kMinCommandLength) return false;
  for (const TPlatformMarks& p : kPlatforms)
    if (FastStartsWithAnyText(p.starts, cmd) || FastContainsAnyText(p.contains, cmd)) return true;
  return false;
}
