// Finding a program by a Store model, package or "appx..." class id.
#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/PublisherSimilarity.h"
#include "engine/knowledge/packages/PackageNameVariants.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppStoreLookup.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

// Counted after trimming: " abcde " leaves five units and finds nothing.
constexpr int32_t kShortestId = 6;

// An unknown publisher on either side fits; only two known, dissimilar ones rule a program out.
bool PublisherFits(const TApp& app, TextView publisher) {
  return publisher.empty() || app.Publisher().empty() || IsSimilarPublisher(app.Publisher(), publisher);
}

}  // namespace

TApp* FindApp_ByAppxID(TextView id, TextView publisher) {
  const Text t = FastTrimLowerCase(id);
  if (Length(t) < kShortestId) return nullptr;
  // Such an id is looked up whole: it gets no name variants and no BCP check, only the publisher
  // test.
  if (FastStartsText(u"appx", t)) {
    TApp* app = AppOfIndex(*GLOB_AddedData_ModelID, t);
    return app != nullptr && PublisherFits(*app, publisher) ? app : nullptr;
  }
  auto accepted = [&](TextView key) -> TApp* {
    TApp* app = AppOfIndex(*GLOB_AddedData_ModelID, key);
    return app != nullptr && BCP_IsValidDetectionForApp(id, app) && PublisherFits(*app, publisher) ? app : nullptr;
  };
  // A program that fails the checks does not end the search, since a later variant may lead to one
  // that passes.
  if (TApp* app = accepted(t)) return app;
  for (const Text& variant : GetPackageNameVariants(t))
    if (TApp* app = accepted(variant)) return app;
  return nullptr;
}

bool IsAppxIDAdded(TextView id) {
  // Asks GLOB_AddedData_AppxOnly, while FindApp_ByAppxID reads GLOB_AddedData_ModelID for these
  // ids, so the two answers can differ.
  if (FastStartsText(u"appx", id)) return GLOB_AddedData_AppxOnly->Exists(id);
  for (const Text& variant : GetPackageNameVariants(id))
    if (GLOB_AddedData_ModelID->Exists(variant)) return true;
  return false;
}
