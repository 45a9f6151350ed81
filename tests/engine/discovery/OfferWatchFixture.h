#pragma once
// Registry pass tests that watch every offer of an item: each is noted as
// "<item> <CallerID>", followed by " taken" when an owner took it.
#include <algorithm>

#include "engine/discovery/PassFixture.h"
#include "engine/discovery/registry/RegistryPass.h"

class OfferWatchTest : public PassTest {
 protected:
  void SetUp() override {
    PassTest::SetUp();
    WatchRegOffers([this](TextView item, TextView callerID, bool taken) {
      FOffered.emplace_back(Text(item) + u" <" + Text(callerID) + u">" + (taken ? u" taken" : u""));
    });
  }
  void TearDown() override {
    WatchRegOffers(nullptr);
    PassTest::TearDown();
  }
  bool Offered(TextView part) const {
    return std::any_of(FOffered.begin(), FOffered.end(), [part](const Text& o) { return FastContainsText(part, o); });
  }
  // The program most cases give their items to, with its folder and executable.
  TApp* AddQuartzline() {
    m.fs.AddFile(u"C:\\Program Files\\Quartzline\\quartzline.exe", "MZ");
    return AddProgramWithDir(u"Quartzline", u"C:\\Program Files\\Quartzline\\");
  }
  std::vector<Text> FOffered;
};
