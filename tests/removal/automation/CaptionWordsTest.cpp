#include <gtest/gtest.h>

#include "removal/automation/CaptionWords.h"

namespace {

class CaptionWords : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!GLOB_FSS_Proceed) Automation_InitSearchEngines();
  }
};

struct CaptionCase {
  Text caption;
  bool proceed, no, finish, cancelTrigger;
};

TEST_F(CaptionWords, EachEngineAnswersForTheCaptionsOfCommonWizards) {
  const CaptionCase cases[] = {
      // English wizard buttons: "ne", "ba" and "cancel" are no words, none proceeds or finishes.
      {u"< &Back", false, true, false, false},
      {u"&Next >", false, true, false, false},
      {u"Cancel", false, true, false, false},
      {u"Uninstall", true, false, false, false},
      {u"&Uninstall", true, false, false, false},
      {u"Unin&stall", false, false, false, false},  // the mark inside the word breaks it
      {u"Yes", true, false, false, false},
      {u"OK", true, false, false, false},
      {u"I agree", true, false, false, false},  // through "ee"
      {u"Remove", false, false, false, false},
      {u"Remove software", true, false, false, false},
      {u"remove program", true, false, false, false},
      {u"Finish", false, false, true, false},
      {u"&Close", false, false, true, false},
      // Restart prompts and feedback questions trigger the cancel mode.
      {u"Restart now", true, true, false, true},  // "start" proceeds, "no" refuses
      {u"Reboot now", true, true, false, true},  // "oo" (yes) and "no"
      {u"Shutdown", false, false, false, true},
      {u"Please tell us why you uninstall", true, true, false, true},
      {u"", false, false, false, false},
      // Other languages, as their systems caption the buttons; the two-letter
      // words match inside many of them.
      {u"Weiter >", true, true, false, false},  // "ei" is a no word too
      {u"Deinstallieren", true, true, false, false},
      {u"Abbrechen", false, true, false, false},  // "che"
      {u"Fertig stellen", false, true, true, false},  // "le"
      {u"Suivant >", true, false, false, false},
      {u"Annuler", false, true, false, false},
      {u"Далее >", true, false, false, false},
      {u"次へ(N) >", true, false, false, false},
      {u"下一步(N) >", true, false, false, false},  // the stored word's trailing blank
      {u"Neustart", true, true, false, true},
      {u"再起動", false, false, false, true},
      {u"Zrušiť", false, true, false, false},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "caption " << ::testing::PrintToString(c.caption));
    EXPECT_EQ(IsProceedWord(c.caption), c.proceed);
    EXPECT_EQ(IsNoWord(c.caption), c.no);
    EXPECT_EQ(IsFinishWord(c.caption), c.finish);
    EXPECT_EQ(IsCancelTriggerWord(c.caption), c.cancelTrigger);
  }
}

TEST_F(CaptionWords, EnginesHoldTheListsWithoutWordsThatContainOthers) {
  // Built once: a second build is never needed, but would give the same engines.
  const int32_t proceed = GLOB_FSS_Proceed->PatternCount();
  EXPECT_GT(proceed, 100);
  EXPECT_LT(proceed, 282 + 151 + 51);
  for (const Text& p : GLOB_FSS_Proceed->Patterns().Strings())
    EXPECT_TRUE(p == u"ee" || p.find(u"ee") == Text::npos) << "kept a word holding \"ee\"";
}

}  // namespace
