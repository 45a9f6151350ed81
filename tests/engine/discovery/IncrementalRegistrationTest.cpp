// A program's registration keeps what it derived from the program's texts and
// derives again only the groups whose texts changed: after every setter, what
// it kept equals what a registration from scratch derives, so the index is the
// one a full registration gives. Likewise the fuzzy name search elements, kept
// in parts: every generation gives what a whole generation gives; and the
// publisher index: every look-up gives the programs a walk of all gives.
#include "engine/discovery/GoldenCorpusFile.h"
#include "engine/discovery/PassFixture.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/model/fuzzy/FuzzyGenerationMemo.h"
#include "engine/model/index/AppRegistrationMemo.h"
#include "engine/model/index/PublisherIndex.h"
#include "foundation/paths/PathElements.h"
#include "support/EngineStart.h"

namespace {

// Native only: the checked registrations take minutes under Wine. The
// thousand-program machine's scan is checked in the optimised build
// (scale/ThousandProgramRegistrationTest.cpp).
#if !defined(_WIN32)
// Checks every registration, fuzzy generation and publisher look-up of the test against a fresh derivation.
class IncrementalRegistration : public PassTest {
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

// The golden corpus's first programs, each made and then given its anchors one
// setter at a time; with `forgetFuzzyMemo` each program's fuzzy generation memo
// goes after its first setter, as the finishing lets it go. Every registration
// and generation equals a derivation from scratch.
void ExpectGoldenProgramsCurrentSetterBySetter(bool forgetFuzzyMemo) {
  const golden::Corpus corpus = ReadGoldenCorpusFile();
  ASSERT_GT(corpus.apps.size(), 1000u);

  constexpr size_t kPrograms = 1500;  // each setter is checked; the whole corpus would take minutes
  size_t made = 0;
  for (size_t i = 0; i < kPrograms; ++i) {
    const golden::CorpusApp& program = corpus.apps[i];
    const TAppReferenceStrings s = program.ReferenceStrings();
    TApp* app = FindApp_AddOrGetApp(s[0], s[2], 1, TStringList(), u"test", TAppType::appNotSet);
    if (app == nullptr) continue;
    ++made;
    app->SetMainAppDir(s[5], u"test", true);
    if (forgetFuzzyMemo) ForgetFuzzyGenerationMemo(*app);
    app->SetMainExeFile(s[6], u"test", true);
    app->SetMainShortcut(u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\" + s[7], u"test");
    app->SetPublisher(s[3], u"test");
    app->SetMainAppDir(ExtractParentPath(s[5]), u"test", true);
  }
  EXPECT_GT(made, 500u) << made;
  EXPECT_EQ(AppRegistrationMismatches(), 0);
  EXPECT_EQ(FuzzyGenerationMismatches(), 0);
}

TEST_F(IncrementalRegistration, GoldenProgramsKeepEveryGroupCurrentThroughTheirSetters) {
  ExpectGoldenProgramsCurrentSetterBySetter(false);
}

// A program whose fuzzy generation memo went derives every part afresh, with the same elements.
TEST_F(IncrementalRegistration, GoldenProgramsWhoseFuzzyMemoWentStayCurrentThroughTheirSetters) {
  ExpectGoldenProgramsCurrentSetterBySetter(true);
}
#endif

}  // namespace
