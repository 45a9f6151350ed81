// Whether a folder, file or key name could name a program found so far.
#include "engine/discovery/candidates/CandidateSteps.h"
#include "engine/knowledge/globals/AppModelQueries.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

const Text kSystemNamePrefixes[] = {u"ms", u"windows", u"C@@", u"shell.", u"text/", u"image/", u"video/", u"system.",
                                    u"windows."};
const Text kBrowserDataMarkers[] = {u"microsoft\\edge\\user data\\", u"Google\\Chrome\\user data\\",
                                    u"\\user data\\default\\indexeddb\\", u"publishers\\8wekyb3d8bbwe\\", u".exe_url_"};

}  // namespace

TPotentialNameVerdict PotentialSoftwareNameVerdict(TextView name) {
  using enum TPotentialNameVerdict;
  // Names of one or two characters are turned away at once. Those of three or four rest on the
  // common-name table alone, so they are never looked up among the programs found.
  if (name.size() <= 2) return kNo;
  if (name.size() <= 4) return IsCommonAppName(name, false, false) ? kYes : kNo;
  // The short prefixes cut widely: "msbuild" is longer than four characters and begins with "ms",
  // so it ends as kNo before the invalid-term test.
  if (FastContainsText(u"microsoft", name) || FastStartsWithAnyText(kSystemNamePrefixes, name) ||
      FastEndsText(u"-ms", name) || FastContainsText(u"}.", name) || FastStartsText(u"ncsiuwpapp_", name) ||
      (FastStartsText(u"lib", name) && FastEndsText(u".dll", name)))
    return kNo;
  return IsInvalidSearchElem(name) ? kNo : kIfKnownName;
}

bool IsPotentialSoftwareName(TextView name) {
  const TPotentialNameVerdict verdict = PotentialSoftwareNameVerdict(name);
  // Only kIfKnownName needs the look-up among the programs found; the other two verdicts are
  // final.
  if (verdict != TPotentialNameVerdict::kIfKnownName) return verdict == TPotentialNameVerdict::kYes;
  return engine::AppModelQueries().HasKnownAppName(name, true, false);
}

bool IsOutsideBrowserData(TextView path) {
  // This buffer must live until the search is done, because the view that GenericPathView returns
  // may point into it.
  Text room;
  return !FastContainsAnyText(kBrowserDataMarkers, GenericPathView(path, room));
}
