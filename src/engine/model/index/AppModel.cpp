/*
 * Engine questions about app names and model IDs arrive through an interface and pass straight on
 * to free functions.
 */
#include "engine/model/index/AppModel.h"

#include "engine/knowledge/globals/AppModelQueries.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/PublisherIndex.h"
#include "engine/model/store/AppxModelIDData.h"

namespace {

// Holds no state of its own; user-interface thread only, like the indexes it asks.
class TAppModelAnswers : public engine::TAppModelQueries {
 public:
  bool HasKnownAppName(TextView text, bool useElemsAndPubs, bool noRebuild) override {
    // Without the leading :: this method would call itself endlessly.
    return ::HasKnownAppName(text, useElemsAndPubs, noRebuild);
  }
  Text AppxModelIDPublisher(TextView modelId) override {
    // The look-up takes a list, even for one ID.
    TStringList ids;
    ids.Add(Text(modelId));
    return GetAppxModelIDData(u"GLOB_AppxModelIDToPub", ids);
  }
};

}  // namespace

void InitAppModel() {
  // Static, so the pointer handed over stays valid after this returns.
  static TAppModelAnswers answers;
  engine::SetAppModelQueries(&answers);
  RegisterPublisherIndex();
  RegisterKnownAppNameSearches();
}
