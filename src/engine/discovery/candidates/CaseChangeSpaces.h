#pragma once
// Word breaks at case changes ("AdobeReader" -> "Adobe Reader"). Stateless.
#include "foundation/text/Text.h"

// A blank before every upper-case letter when the result built so far holds a
// letter or number at the input's previous position (so "ABCDEF" gives
// "ABC D EF" and "Fix2Pro" "Fix2 Pro");
// a blank at the second position of a result longer than 3 characters is
// removed; with `beforeNumbers`, also a blank before a number that follows a
// letter ("Fix 2 Pro").
Text InsertSpacesAtCaseChanges(TextView text, bool beforeNumbers);
