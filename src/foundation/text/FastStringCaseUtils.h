#pragma once
// The three 65,536-entry fold tables and the small folding routines built on them.
#include <cstdint>

#include "foundation/text/Text.h"

extern char16_t GLOB_UpperCaseTable[65536];
extern char16_t GLOB_LowerCaseTable[65536];
extern char16_t GLOB_LowerCaseTable2[65536];

void InitCaseTables();

bool IsAllUpperCase(TextView text);
bool IsAllLowerCase(TextView text);
Text FastLowerCase(TextView text, int32_t count = -1);
Text FastUpperCase(TextView text, int32_t count = -1);
Text FastTrimLowerCase(TextView text);
Text FastTrimUpperCase(TextView text);

inline char16_t FoldLower(char16_t c) { return GLOB_LowerCaseTable[c]; }
