#include "engine/knowledge/packages/MicrosoftPackageName.h"

#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/packages/PackageNameCleaning.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

const Text kMicrosoftPackageStarts[] = {u"Microsoft", u"MSEdge", u"MSPaint", u"SkypeApp", u"Nuget", u"Winget", u"Clipchamp"};

bool IsBuiltinMicrosoftName(TextView name) { return TreeHolds(GLOB_BuiltinMSPackageNames, name); }

}  // namespace

bool IsMicrosoftPackageName(TextView name) {
  ProcessMessagesThrottled(u"IsMicrosoftPackageName");
  if (FastStartsWithAnyText(kMicrosoftPackageStarts, name) || FastEndsText(u"_8wekyb3d8bbwe", name)) return true;
  Text t = RemovePrefix(name, u"microsoft.");
  if (IsBuiltinMicrosoftName(t)) return true;
  t = CleanPackageName(t, false);
  if (IsBuiltinMicrosoftName(t)) return true;
  t = CleanPackageName(t, true);
  if (IsBuiltinMicrosoftName(t)) return true;
  const size_t underscore = t.find(u'_');
  return underscore != Text::npos && IsBuiltinMicrosoftName(TextView(t).substr(0, underscore));
}
