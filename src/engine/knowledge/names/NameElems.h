#pragma once
// Whether, and how many, well-known program names a text holds, and the text
// without the words that name no program. GLOB_ValidNameElemCache remembers
// the answers of HasValidNameElem (user-interface thread only).
#include <cstdint>

#include "engine/knowledge/detection/BCPAppView.h"
#include "foundation/search/FastStringSearch.h"
#include "foundation/text/Text.h"

// The search over the names of the programs found so far; the app index keeps
// it. Null until the app index creates it.
extern TFastStringSearch* GLOB_KnownAppNamesSearch;

bool HasValidNameElem(TextView text);
int32_t CountValidNameElems(TextView text);
// The item's program part without generic words; for a program that cannot
// clash with others (`app` set and no potential conflict) only the program part.
Text RemoveGenericWords(TextView text, const TBCPAppView* app);
// The same for no program in particular: the program part, without the generic words when `dropGenericWords`.
Text ReduceItemForNames(TextView text, bool dropGenericWords);
// As RemoveGenericWords for no program, read in place: the answer views `text`,
// the installed reducer's own room, `reduced` or `removed`, until the next reduction.
TextView RemoveGenericWordsView(TextView text, Text& reduced, Text& removed);
