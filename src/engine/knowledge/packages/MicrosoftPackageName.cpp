/*
 * Tests a name in widening steps and stops at the first hit: fixed beginnings and one publisher
 * ending, then the built-in list, asked with the name as given, cleaned, and stripped of its
 * identity parts.
 */
#include "engine/knowledge/packages/MicrosoftPackageName.h"

#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/packages/PackageNameCleaning.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

const Text kMicrosoftPackageStarts[] = {u"Microsoft", u"MSEdge", u"MSPaint", u"SkypeApp", u"Nuget", u"Winget", u"Clipchamp"};

bool IsBuiltinMicrosoftName(TextView name) { return TreeHolds(GLOB_BuiltinMSPackageNames, name); }

}  // namespace

bool IsMicrosoftPackageName(TextView name) {
  ProcessMessagesThrottled(u"IsMicrosoftPackageName");
  if (FastStartsWithAnyText(kMicrosoftPackageStarts, name) || FastEndsText(u"_8wekyb3d8bbwe", name)) return true;
  // A name that begins with "microsoft." has been answered above: no prefix to drop.
  if (IsBuiltinMicrosoftName(name)) return true;
  Text t = CleanPackageName(name, false);
  if (IsBuiltinMicrosoftName(t)) return true;
  t = CleanPackageName(t, true);
  if (IsBuiltinMicrosoftName(t)) return true;
  // A version can survive the cleaning: "Contoso.App_1.2.3_x64__abc" comes out as
  // "Contoso.App_1.2.3", and the cut at the first underscore leaves "Contoso.App" for the list.
  const size_t underscore = t.find(u'_');
  return underscore != Text::npos && IsBuiltinMicrosoftName(TextView(t).substr(0, underscore));
}
