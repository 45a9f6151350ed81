#pragma once
// The app model as the knowledge tests need it: a few program names the scan
// "found" and the Store publishers of a few packages. Installed for its
// lifetime; not safe across threads.
#include <map>
#include <vector>

#include "engine/knowledge/globals/AppModelQueries.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

class AppModelFake : public engine::TAppModelQueries {
 public:
  AppModelFake() : FPrevious(engine::SetAppModelQueries(this)) {}
  ~AppModelFake() override { engine::SetAppModelQueries(FPrevious); }
  AppModelFake(const AppModelFake&) = delete;
  AppModelFake& operator=(const AppModelFake&) = delete;

  bool HasKnownAppName(TextView text, bool useElemsAndPubs, bool) override {
    ++FNameQueries;
    for (const Text& name : FKnownNames) {
      if (FastPosText(name, text) > 0) return true;
    }
    if (useElemsAndPubs) {
      for (const Text& pub : FKnownPublishers) {
        if (FastPosText(pub, text) > 0) return true;
      }
    }
    return false;
  }
  Text AppxModelIDPublisher(TextView modelId) override {
    const auto found = FStorePublishers.find(FastLowerCase(modelId));
    return found == FStorePublishers.end() ? Text() : found->second;
  }

  std::vector<Text> FKnownNames;
  std::vector<Text> FKnownPublishers;
  std::map<Text, Text> FStorePublishers;  // by lower-case model id
  int FNameQueries = 0;

 private:
  engine::TAppModelQueries* FPrevious;
};
