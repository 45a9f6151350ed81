#pragma once
// Tidying a string list in place: duplicates, order, case, short entries, and
// entries that contain or begin with other entries (a parent folder removes
// its sub-folders). Indexes are 0-based.
#include <cstdint>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

void StringList_RemoveDuplicates(TStringList& list);
void StringList_SortUnique(TStringList& list);
void StringList_Normalize(TStringList& list, int32_t minLen, bool trimFirst);
void StringList_DeleteShorterThan(TStringList& list, int32_t minLen);
void StringList_DeleteText(TStringList& list, TextView text);
void StringList_DeleteStartingWith(TStringList& list, TextView text);
// A sorted list keeps its order: it cannot hold another one.
void StringList_SortByLengthDesc(TStringList& list);
void StringList_RemoveContainingOthers(TStringList& list);
void StringList_RemoveStartingWithOthers(TStringList& list);

// A new sorted list that ignores duplicates and case.
TStringList SortedUniqueList();
