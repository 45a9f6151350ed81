#pragma once
// Prefixes of terms and registry class names that belong to Windows or to no
// program at all. Both searches are built once and never change; user-interface
// thread only while they are built, read-only afterwards.
#include <vector>

#include "foundation/search/FastStringBeginSearch.h"
#include "foundation/text/Text.h"

// Null until the first IsInvalidSearchElem (or CreateBadTermPrefixes) builds it.
extern TFastStringBeginSearch* GLOB_BadTermPrefixes;

// Builds GLOB_BadTermPrefixes unless it exists.
void CreateBadTermPrefixes();

// The bad-term prefixes as they stand, in table order.
const std::vector<Text>& BadTermPrefixList();
// The class-name prefixes derived from them (GLOB_SystemClassPrefixes' terms).
std::vector<Text> SystemClassPrefixList();
