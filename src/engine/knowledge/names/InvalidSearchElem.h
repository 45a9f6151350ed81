#pragma once
// Whether a word or phrase may be used to search for a program's data. Answers
// are remembered in GLOB_InvalidSearchElemCache by the term's core, so every
// text with one core gets one answer (user-interface thread only).
#include "foundation/containers/FastStringCache.h"
#include "foundation/search/FastStringSearch.h"
#include "foundation/text/Text.h"

bool IsInvalidSearchElem(TextView elem);
// The rule body, without the prefix search, the core and the cache.
bool IsInvalidSearchElem_Rules(TextView elem);
// The lower-case core word of a term (at least four characters from its first
// letter, or digit that may begin a common name, to its last letter); empty
// when the term has none.
Text GetSearchElemCore(TextView elem);
// Enters a found program's name that is not Microsoft's: GLOB_AllFoundAppNamesNonMS
// and the set the rules ask whether a name begins a term.
void AddFoundNonMSName(TextView name);
