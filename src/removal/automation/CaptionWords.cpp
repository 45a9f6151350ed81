/*
 * Sorts captions into proceeding, refusing, finishing and restart or feedback prompts by searching
 * them with four prebuilt pattern engines. Automation_InitSearchEngines merges the built-in word
 * lists into these engines and has to run before the caption questions can answer true.
 * AutomateWnd then puts the questions to the controls of a window and chooses its clicks from the
 * answers.
 */
#include "removal/automation/CaptionWords.h"

#include <string>
#include <vector>

#include "data/lists/AutomationWords_CloseQuit.h"
#include "data/lists/AutomationWords_CompleteFinish.h"
#include "data/lists/AutomationWords_NextOK.h"
#include "data/lists/AutomationWords_No.h"
#include "data/lists/AutomationWords_Restart.h"
#include "data/lists/AutomationWords_Shutdown.h"
#include "data/lists/AutomationWords_TellWhy.h"
#include "data/lists/AutomationWords_Uninstall.h"
#include "data/lists/AutomationWords_Yes.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "removal/automation/Automator.h"

std::unique_ptr<TFastStringSearch> GLOB_FSS_Proceed;
std::unique_ptr<TFastStringSearch> GLOB_FSS_No;
std::unique_ptr<TFastStringSearch> GLOB_FSS_Finish;
std::unique_ptr<TFastStringSearch> GLOB_FSS_CancelTrigger;

namespace {

std::vector<Text> CaptionWordList(TBuiltinTexts list) { return std::vector<Text>(list.begin(), list.end()); }

// The label and the count are widened into Text one char at a time, which is right for ASCII only,
// so labels must stay ASCII.
std::unique_ptr<TFastStringSearch> CaptionEngine(const TStringList& patterns, const char* countLabel) {
  auto engine = std::make_unique<TFastStringSearch>(patterns);
  const std::string count = std::to_string(engine->PatternCount());
  AutomationLog(Text(countLabel, countLabel + std::char_traits<char>::length(countLabel)) + Text(count.begin(), count.end()));
  return engine;
}

// An engine that is not built and an empty caption both give false before any search, so a control
// without text never matches.
bool CaptionMatches(const std::unique_ptr<TFastStringSearch>& engine, TextView caption) {
  return engine && !caption.empty() && engine->HasMatch(caption);
}

}  // namespace

void Automation_InitSearchEngines() {
  AutomationLog(u"Automation_InitSearchEngines Start");
  // These three lists share one engine because AutomateWnd treats their words alike: a match puts
  // a usable button, radio button or check box on its click list.
  GLOB_FSS_Proceed = CaptionEngine(PatternListFromThreeArrays(CaptionWordList(BuiltinList_AutomationWords_Uninstall()),
                                                       CaptionWordList(BuiltinList_AutomationWords_Yes()),
                                                       CaptionWordList(BuiltinList_AutomationWords_NextOK())),
                            "Count1: ");
  // AutomateWnd asks this engine only after a cancel trigger was found; in other windows a no word
  // changes nothing.
  GLOB_FSS_No = CaptionEngine(PatternListFromArray(CaptionWordList(BuiltinList_AutomationWords_No())), "Count2: ");
  GLOB_FSS_Finish = CaptionEngine(PatternListFromTwoArrays(CaptionWordList(BuiltinList_AutomationWords_CloseQuit()),
                                                    CaptionWordList(BuiltinList_AutomationWords_CompleteFinish())),
                           "Count3: ");
  // One match on a control of any kind turns the whole window to declining, so a word added here
  // also stops the proceed clicks in a window that shows it.
  GLOB_FSS_CancelTrigger = CaptionEngine(PatternListFromThreeArrays(CaptionWordList(BuiltinList_AutomationWords_Shutdown()),
                                                             CaptionWordList(BuiltinList_AutomationWords_Restart()),
                                                             CaptionWordList(BuiltinList_AutomationWords_TellWhy())),
                                  "Count4: ");
  AutomationLog(u"Automation_InitSearchEngines Done");
}

bool IsProceedWord(TextView Caption) { return CaptionMatches(GLOB_FSS_Proceed, Caption); }
bool IsNoWord(TextView Caption) { return CaptionMatches(GLOB_FSS_No, Caption); }
bool IsFinishWord(TextView Caption) { return CaptionMatches(GLOB_FSS_Finish, Caption); }
bool IsCancelTriggerWord(TextView Caption) { return CaptionMatches(GLOB_FSS_CancelTrigger, Caption); }
