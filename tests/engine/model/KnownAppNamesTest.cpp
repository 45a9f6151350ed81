// The app model's answers to the engine's knowledge: known program names and
// the Store tables' publishers.
#include <gtest/gtest.h>

#include "engine/knowledge/globals/AppModelQueries.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/index/AppIndex.h"
#include "ModelFixture.h"

namespace {

class KnownAppNamesTest : public ModelTest {};

TEST_F(KnownAppNamesTest, NamesAndElementsOfTheProgramsFoundSoFar) {
  MakeApp(u"Contoso Photo Studio", u"Fabrikam Labs")->GetFuzzyNameSearchElems(false);
  RebuildKnownAppNameSearches();
  EXPECT_TRUE(HasKnownAppName(u"c:\\data\\contoso photo studio\\x", false, false));
  EXPECT_FALSE(HasKnownAppName(u"c:\\data\\fabrikam labs\\x", false, false));
  EXPECT_TRUE(HasKnownAppName(u"c:\\data\\fabrikam labs\\x", true, false));
}

TEST_F(KnownAppNamesTest, TheCallThatNoticesANewNameStillAnswersFromTheOldSearch) {
  RebuildKnownAppNameSearches();
  MakeApp(u"Contoso Photo Studio");
  // Rebuilding forbidden: the old searches answer.
  EXPECT_FALSE(HasKnownAppName(u"contoso photo studio", false, true));
  // Allowed: this call rebuilds but answers from the old ones; the next sees the name.
  EXPECT_FALSE(HasKnownAppName(u"contoso photo studio", false, false));
  EXPECT_TRUE(HasKnownAppName(u"contoso photo studio", false, false));
}

// The register holds all the searches keep: once it forgets them, the next
// scan's searches follow its names as a fresh run's do, even when the new
// list reaches the size the forgotten searches were built at.
TEST_F(KnownAppNamesTest, SearchesForgottenWithTheRunFollowTheNextScansNamesAsAFreshRunDoes) {
  MakeApp(u"Contoso Photo Studio");
  RebuildKnownAppNameSearches();
  ForgetWhatTheRunKept();
  EXPECT_FALSE(HasKnownAppName(u"fabrikam sketchpad", false, false));  // built over no names
  MakeApp(u"Fabrikam Sketchpad")->GetFuzzyNameSearchElems(false);
  (void)HasKnownAppName(u"fabrikam sketchpad", false, false);  // notices the new name
  EXPECT_TRUE(HasKnownAppName(u"fabrikam sketchpad", false, false));
  EXPECT_TRUE(HasKnownAppName(u"fabrikam sketchpad", true, false));
}

TEST_F(KnownAppNamesTest, TheInstalledQueriesAnswerThroughTheModel) {
  MakeApp(u"Contoso Photo Studio", u"Fabrikam Labs")->GetFuzzyNameSearchElems(false);
  RebuildKnownAppNameSearches();
  // The knowledge asks with both widening options: elements and publishers, no rebuild.
  EXPECT_TRUE(engine::AppModelQueries().HasKnownAppName(u"Fabrikam Labs Updater", true, true));
  GLOB_AppxModelIDToPub->AddValue(u"Fabrikam.PhotoStudio_8wekyb3d8bbwe", u"Fabrikam Labs");
  EXPECT_EQ(engine::AppModelQueries().AppxModelIDPublisher(u"Fabrikam.PhotoStudio_8wekyb3d8bbwe"), u"Fabrikam Labs");
  EXPECT_EQ(engine::AppModelQueries().AppxModelIDPublisher(u"Microsoft.WindowsCalculator_8wekyb3d8bbwe"),
            u"Microsoft Corporation");
  EXPECT_EQ(engine::AppModelQueries().AppxModelIDPublisher(u"Contoso.Unknown_8wekyb3d8bbwe"), u"");
}

}  // namespace
