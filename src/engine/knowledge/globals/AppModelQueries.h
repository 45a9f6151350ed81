#pragma once
// What the engine's knowledge asks of the app model: whether a text names a
// program the scan knows, and the publisher the Store tables record for a
// package. The app model installs its answers at start-up; until then every
// answer is "unknown" (no program, no publisher). Used on the user-interface
// thread only; the installed instance is not locked.
#include "foundation/text/Text.h"

namespace engine {

class TAppModelQueries {
 public:
  virtual ~TAppModelQueries() = default;
  // Whether `text` contains the name of a program the scan found;
  // `useElemsAndPubs` widens the search to fuzzy terms and publishers.
  virtual bool HasKnownAppName(TextView text, bool useElemsAndPubs, bool noRebuild) = 0;
  // The publisher the Store tables hold for a package name or model id; empty when none.
  virtual Text AppxModelIDPublisher(TextView modelId) = 0;
};

// The caller keeps `queries` alive while installed; nullptr restores "unknown".
// Answers the previously installed instance (nullptr for the default).
TAppModelQueries* SetAppModelQueries(TAppModelQueries* queries);
TAppModelQueries& AppModelQueries();

}  // namespace engine
