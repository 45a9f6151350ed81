#pragma once
// Registry pass tests: a pass fixture that watches every offer of an item and
// its answer, and tells which items went to which program.
#include <algorithm>
#include <vector>

#include "engine/discovery/PassFixture.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/record/App.h"

class RegistryPassTestBase : public PassTest {
 protected:
  static constexpr TextView kMachineRoot = u"HKEY_LOCAL_MACHINE\\";
  static constexpr TextView kUserRoot = u"HKEY_CURRENT_USER\\";
  struct TOffer {
    Text FItem;
    Text FCallerID;
    bool FTaken;
  };
  void SetUp() override {
    PassTest::SetUp();
    WatchRegOffers([this](TextView item, TextView callerID, bool taken) {
      FOffers.push_back({Text(item), Text(callerID), taken});
      if (FOnOffer) FOnOffer();
    });
  }
  void TearDown() override {
    WatchRegOffers(nullptr);
    PassTest::TearDown();
  }
  TApp* AddApp(TextView name, TextView publisher, TextView folder) {
    TApp* app = FindApp_AddOrGetApp(name, publisher, 1, TStringList(), u"test", TAppType::appNotSet);
    EXPECT_NE(app, nullptr) << TextToUtf8(name);
    if (app && !folder.empty()) app->AddData(folder, TPathType::ptDir, u"test", true);
    return app;
  }
  // The caller that an owner took the item from; empty when none took it.
  Text TakenBy(TextView item) const {
    for (const TOffer& offer : FOffers)
      if (offer.FTaken && FastSameText(offer.FItem, item)) return offer.FCallerID;
    return Text();
  }
  bool Offered(TextView item) const {
    return std::any_of(FOffers.begin(), FOffers.end(),
                       [item](const TOffer& offer) { return FastSameText(offer.FItem, item); });
  }
  std::vector<TOffer> FOffers;
  std::function<void()> FOnOffer;
};

// Two programs under Program Files, each with its folder and main executable.
class TwoProgramsPassTest : public RegistryPassTestBase {
 protected:
  void SetUp() override {
    RegistryPassTestBase::SetUp();
    m.fs.AddFile(u"C:\\Program Files\\Harborlight\\hsync.exe", "MZ");
    m.fs.AddFile(u"C:\\Program Files\\Acme\\Writer\\acmewriter.exe", "MZ");
    FHarbor = AddApp(u"Harborlight Sync", u"Harborlight", u"C:\\Program Files\\Harborlight\\");
    FAcme = AddApp(u"Acme Writer", u"Acme Software", u"C:\\Program Files\\Acme\\Writer\\");
    FHarbor->SetMainExeFile(u"C:\\Program Files\\Harborlight\\hsync.exe", u"test", true);
    FAcme->SetMainExeFile(u"C:\\Program Files\\Acme\\Writer\\acmewriter.exe", u"test", true);
  }
  // The item went to `owner` through `callerID` and to no other program; to nobody when `owner` is null.
  void ExpectOwner(TextView item, TApp* owner, TextView callerID) {
    SCOPED_TRACE(TextToUtf8(item));
    EXPECT_EQ(TakenBy(item), Text(owner ? callerID : TextView()));
    for (TApp* app : {FHarbor, FAcme}) EXPECT_EQ(app->HasData(item, 0), app == owner) << TextToUtf8(app->Name());
  }
  // An owner took the item through `callerID`, but it lies where the removal never deletes: no program holds it.
  void ExpectReached(TextView item, TextView callerID) {
    SCOPED_TRACE(TextToUtf8(item));
    EXPECT_EQ(TakenBy(item), Text(callerID));
    for (TApp* app : {FHarbor, FAcme}) EXPECT_FALSE(app->HasData(item, 0)) << TextToUtf8(app->Name());
  }
  TApp* FHarbor = nullptr;
  TApp* FAcme = nullptr;
};

