#pragma once
// What the validation learns of an item's normalised form in one pass.
#include "foundation/text/Text.h"

struct TBCPTextSurvey {
  bool lower = true;     // as IsAllLowerCase
  bool bracket = false;  // holds "(": bitness marks open one
};

TBCPTextSurvey BCP_SurveyText(TextView text);
