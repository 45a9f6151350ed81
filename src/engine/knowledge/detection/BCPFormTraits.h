#pragma once
// What the validation learns of an item's normalised form in one pass.
#include "foundation/text/Text.h"

struct TBCPFormTraits {
  bool lower = true;     // as IsAllLowerCase
  bool bracket = false;  // holds "(": bitness marks open one
};

TBCPFormTraits BCP_FormTraits(TextView text);
