// The thousand-program machine's whole scan with every registration, fuzzy
// generation and publisher look-up checked against a fresh derivation. It runs
// in the optimised build: under the sanitizers it takes minutes, and the
// sanitizers see the same routines in the smaller scans of the other tests.
#include "engine/discovery/PassFixture.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/model/fuzzy/FuzzyGenerationMemo.h"
#include "engine/model/index/AppRegistrationMemo.h"
#include "engine/model/index/PublisherIndex.h"
#include "support/EngineStart.h"
#include "support/SyntheticMachine.h"

namespace {

class ThousandProgramRegistration : public PassTest {
 protected:
  void SetUp() override {
    PassTest::SetUp();
    SetAppRegistrationCheck(true);
    SetFuzzyGenerationCheck(true);
    SetPublisherIndexCheck(true);
  }
  void TearDown() override {
    SetPublisherIndexCheck(false);
    SetFuzzyGenerationCheck(false);
    SetAppRegistrationCheck(false);
    PassTest::TearDown();
  }
};

TEST_F(ThousandProgramRegistration, TheScanKeepsEveryKeptGroupCurrent) {
  StartEngineAsTheProgramDoes();
  testsupport::BuildSyntheticMachine(m, {1000, 1, 4});
  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  EXPECT_GE(GLOB_AppList->size(), 1000u);
  EXPECT_EQ(AppRegistrationMismatches(), 0);
  EXPECT_EQ(FuzzyGenerationMismatches(), 0);
  EXPECT_GT(PublisherIndexLookups(), 0);
  EXPECT_EQ(PublisherIndexMismatches(), 0);
}

}  // namespace
