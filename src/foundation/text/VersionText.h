#pragma once
// Recognising, cleaning and comparing version texts. A version is a sequence
// of parts separated by "."; a part compares as a signed 32-bit integer, and a
// part that is not one counts as 0.
#include <cstdint>

#include "foundation/text/Text.h"

bool IsLikelyVersion(TextView text);
int32_t GetLeadingVersionNumber(TextView version);
// Also true for "10.0", "100" and "0.1": only "1" and zeros survive the strip.
bool IsPlaceholderVersion(TextView version);
Text CleanVersionString(TextView version);
bool IsVersionGreater(TextView a, TextView b);
// Splits a program title into its name and the version-like rest.
void SplitNameAndVersion(TextView text, Text& name, Text& rest);
