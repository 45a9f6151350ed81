/*
 * Routes every question to the installed instance or, while none is installed, to a stateless
 * fallback object, so callers get a reference and need no null test.
 */
#include "engine/knowledge/globals/AppModelQueries.h"

namespace engine {

namespace {

class TUnknownAppModel : public TAppModelQueries {
 public:
  bool HasKnownAppName(TextView, bool, bool) override { return false; }
  Text AppxModelIDPublisher(TextView) override { return Text(); }
};

TUnknownAppModel gUnknown;
TAppModelQueries* gInstalled = nullptr;

}  // namespace

TAppModelQueries* SetAppModelQueries(TAppModelQueries* queries) {
  TAppModelQueries* previous = gInstalled;
  // The pointer is stored without taking ownership.
  gInstalled = queries;
  return previous;
}

TAppModelQueries& AppModelQueries() { return gInstalled ? *gInstalled : gUnknown; }

}  // namespace engine
