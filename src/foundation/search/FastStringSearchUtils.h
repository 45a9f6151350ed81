#pragma once
// Case-insensitive text tests (through GLOB_LowerCaseTable) and pattern lists.
#include <cstdint>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

bool FastSameText(TextView a, TextView b);
bool FastSameTextFrom(TextView a, TextView b, int32_t pos);
bool FastSameTextAny(TextView text, TextList subs);
bool FastStartsText(TextView sub, TextView text);
bool FastEndsText(TextView sub, TextView text);
bool FastStartsWithAnyText(TextList subs, TextView text);
bool FastEndsWithAnyText(TextList subs, TextView text);
bool FastAnyStartsWithText(TextView sub, TextList subs);
bool FastAnyTextAt(TextView text, int32_t pos, TextList subs);
bool FastAnyTextEndsAt(TextView text, int32_t pos, TextList subs);
bool FastSameOrPrefix(TextView a, TextView b);
bool FastSameOrPrefixAny(TextView text, TextList subs);
bool FastStartsOrEndsWithOther(TextView a, TextView b);

int32_t FastCountChar(char16_t ch, TextView text);
bool FastContainsText(TextView sub, TextView text, int32_t startPos = 1);
bool FastContainsAnyText(TextList subs, TextView text);
int32_t FastPosText(TextView sub, TextView text, int32_t startPos = 1, int32_t skip = 0);
int32_t FastLastPosText(TextView sub, TextView text, int32_t minPos = 1);
bool FastContainsWord(TextView word, TextView text);

TStringList PatternListFromPipeText(TextView text);
TStringList PatternListFromArray(TextList a);
TStringList PatternListFromTwoArrays(TextList a, TextList b);
TStringList PatternListFromThreeArrays(TextList a, TextList b, TextList c);
void ReducePatternList(TStringList& list);
