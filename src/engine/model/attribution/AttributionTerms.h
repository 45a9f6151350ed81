#pragma once
// The search term of a found item's owner text, whether a joined capitalised
// term deserves a second try with blanks, and where the blanks go. Pure text
// functions.
#include "foundation/text/Text.h"

// The program part of a command line, path, Prefetch or icon-cache file name,
// "open with" text, doubled name or doubled extension; empty when the text
// yields no term.
Text GetAppNameFromData(TextView data);
// As above, into `term`, whose room is reused; `data` must not view it.
void GetAppNameFromDataInto(TextView data, Text& term);
// Whether a term is written in joined capitalised words ('AdobeReader',
// 'myApp'), not a path, key, Store id or Microsoft name.
bool IsCamelCaseTerm(TextView term);
// A blank before every upper-case letter when the result built so far holds a
// letter or number at the input's previous position ("ABCDEF" gives
// "ABC D EF", "Fix2Pro" "Fix2 Pro"); a blank at the second position of a
// result longer than 3 characters is removed; with `beforeNumbers`, also a
// blank before a number that follows a letter ("Fix 2 Pro").
Text InsertSpacesAtCaseChanges(TextView text, bool beforeNumbers);
// The same into `result`, whose room is kept.
void InsertSpacesAtCaseChangesInto(TextView text, bool beforeNumbers, Text& result);
