#pragma once
// The list's search texts as term lists, and whether a row matches them.
// Pure functions: safe across threads.
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"
#include "ui/applist/AppListItem.h"

// Cut at the first of "|" or ";" that occurs (else at ","); a text without a
// separator, or of one character, is the only term, untrimmed. Sorted, exact
// duplicates dropped.
TStringList ParseFilterTerms(TextView text);

// Any term in the name, description or size text, ignoring case; in the path
// and the type text too while those are shown.
bool ItemMatchesTerms(const TAppListItem& item, const TStringList& terms, bool showPaths, bool showAppTypes);
