#pragma once
// The four caption word engines of the wizard automation: does a control's
// caption hold a word of proceeding, of refusal, of finishing, or of a restart
// or feedback prompt, in any of the built-in languages. Built once, at the
// first automation run, and kept for the life of the process.
// User-interface thread only.
#include <memory>

#include "foundation/search/FastStringSearch.h"
#include "foundation/text/Text.h"

extern std::unique_ptr<TFastStringSearch> GLOB_FSS_Proceed;
extern std::unique_ptr<TFastStringSearch> GLOB_FSS_No;
extern std::unique_ptr<TFastStringSearch> GLOB_FSS_Finish;
extern std::unique_ptr<TFastStringSearch> GLOB_FSS_CancelTrigger;

void Automation_InitSearchEngines();
// False while the engines are not built.
bool IsProceedWord(TextView Caption);
bool IsNoWord(TextView Caption);
bool IsFinishWord(TextView Caption);
bool IsCancelTriggerWord(TextView Caption);
