// The app model's answers to the engine's knowledge: known program names and
// the Store tables' publishers.
#include <gtest/gtest.h>

#include "engine/knowledge/globals/AppModelQueries.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/NameElems.h"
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

// The scan's end frees the searches' engines; the next question builds them
// again from the same texts and gets the same answers, with or without rebuilds.
TEST_F(KnownAppNamesTest, ReleasedEnginesAnswerAsBeforeFromTheSameTexts) {
  MakeApp(u"Contoso Photo Studio", u"Fabrikam Labs")->GetFuzzyNameSearchElems(false);
  RebuildKnownAppNameSearches();
  const TFastStringSearch* names = GLOB_KnownAppNamesSearch;
  for (const bool noRebuild : {true, false}) {
    SCOPED_TRACE(noRebuild);
    ReleaseKnownAppNameLookups();
    EXPECT_TRUE(HasKnownAppName(u"c:\\data\\contoso photo studio\\x", false, noRebuild));
    EXPECT_FALSE(HasKnownAppName(u"c:\\data\\fabrikam labs\\x", false, noRebuild));
    EXPECT_TRUE(HasKnownAppName(u"c:\\data\\fabrikam labs\\x", true, noRebuild));
    EXPECT_EQ(GLOB_KnownAppNamesSearch, names);
  }
}

// Released with the engines, the look-up of the element list's texts is built
// again by the next append: a text the list holds is not appended twice, even
// one that was appended twice before the look-up first existed.
TEST_F(KnownAppNamesTest, TheElementListTakesEachTextOnceAfterItsLookUpWasReleased) {
  GLOB_AllFuzzyElemsAndPubs->Add(u"contoso");
  GLOB_AllFuzzyElemsAndPubs->Add(u"contoso");
  AddFuzzyElemOrPub(u"fabrikam");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ReleaseKnownAppNameLookups();
    for (const TextView text : {u"contoso", u"fabrikam", u"Fabrikam", u"northwind"}) AddFuzzyElemOrPub(text);
    EXPECT_EQ(GLOB_AllFuzzyElemsAndPubs->Strings(),
              (std::vector<Text>{u"contoso", u"contoso", u"fabrikam", u"Fabrikam", u"northwind"}));
  }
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

// A search is rebuilt only when its list changed; a list emptied by the next
// scan and refilled to the same size with other names has changed.
TEST_F(KnownAppNamesTest, SearchesFollowTheirListsEvenAtTheSameSize) {
  MakeApp(u"Contoso Photo Studio", u"Fabrikam Labs")->GetFuzzyNameSearchElems(false);
  RebuildKnownAppNameSearches();
  const int32_t names = GLOB_AllFoundAppNamesNonMS->Count(), elems = GLOB_AllFuzzyElemsAndPubs->Count();
  EXPECT_TRUE(HasKnownAppName(u"contoso photo studio", false, true));
  RebuildKnownAppNameSearches();  // nothing changed: the same answers
  EXPECT_TRUE(HasKnownAppName(u"contoso photo studio", false, true));
  EXPECT_TRUE(HasKnownAppName(u"fabrikam labs", true, true));

  engine::EmptyForScanStart();  // the lists start again; the searches stay until rebuilt
  GLOB_AppList->clear();
  MakeApp(u"Northwind Paint Studio", u"Tailspin Toys")->GetFuzzyNameSearchElems(false);
  ASSERT_EQ(GLOB_AllFoundAppNamesNonMS->Count(), names);
  ASSERT_EQ(GLOB_AllFuzzyElemsAndPubs->Count(), elems);
  RebuildKnownAppNameSearches();
  EXPECT_FALSE(HasKnownAppName(u"contoso photo studio", false, true));
  EXPECT_TRUE(HasKnownAppName(u"northwind paint studio", false, true));
  EXPECT_FALSE(HasKnownAppName(u"fabrikam labs", true, true));
  EXPECT_TRUE(HasKnownAppName(u"tailspin toys", true, true));

  // An element alone: only the search that holds elements learns it.
  AddFuzzyElemOrPub(u"Wingtip");
  RebuildKnownAppNameSearches();
  EXPECT_TRUE(HasKnownAppName(u"wingtip", true, true));
  EXPECT_FALSE(HasKnownAppName(u"wingtip", false, true));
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
