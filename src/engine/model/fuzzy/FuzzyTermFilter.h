#pragma once
// The filter of fuzzy terms for a name that holds "+" or ".": a term must keep
// the mark (or spell it "plus", "dot"), or read as the name once its blanks,
// hyphens and underscores become dots. Short terms and invalid search
// elements always go; the rest are lower-cased, sorted and unique.
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

void FilterFuzzyTermsPlusDot(TStringList& list, TextView name);
// What the filter leaves of one entry: its trimmed lower-case form, or empty when it goes.
Text PlusDotSurvivor(TextView entry, TextView name);
// As above, written over `survivor` (its room kept) when the entry stays; false when it goes.
bool PlusDotSurvivorInto(TextView entry, TextView name, Text& survivor);
